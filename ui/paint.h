// Drawing the game picture straight onto the main window.
// mode 0: full; 2: erase the cursor frame and redraw the selected cell;
// 3: grid, cursor frame and the selected cell.
#pragma once

#include "platform/device.h"

namespace keza {

void PaintBoard(int mode);
COLORREF RandomColour();

}  // namespace keza
