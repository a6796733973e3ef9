// Commands of the main window: the clock label's tap, the soft keys and the menu's
// items, by command identifier (the low 16 bits of WM_COMMAND's wParam; the numbers
// are in resources/resource.h).
#pragma once

#include "platform/device.h"

namespace keza {

// Runs the command; an identifier nothing handles is ignored.
void HandleCommand(int id);
// Shows or hides the number pad under the board. Showing it is refused, with no
// check mark and no repaint, while the window is wider than tall.
void ToggleKeypad();

}  // namespace keza
