// Drawing the game picture straight onto the main window: the whole picture, or the
// pair that moves the cursor (kPaintEraseCursor at the old cell, then kPaintCursor at
// the new one).
#pragma once

#include "platform/device.h"

namespace keza {

// PaintBoard's modes.
constexpr int kPaintFull = 0;         // the whole picture
constexpr int kPaintEraseCursor = 2;  // the old frame in the background colour, the old cell
constexpr int kPaintCursor = 3;       // the grid, the new frame, the selected cell

// board.paintMode: the celebration's state.
constexpr int kPaintModeNormal = 0;
constexpr int kPaintModeFlashing = 1;   // every full paint colours the boxes at random
constexpr int kPaintModeLastFlash = 2;  // one more normal paint, which returns to normal

void PaintBoard(int mode);
COLORREF RandomColour();

}  // namespace keza
