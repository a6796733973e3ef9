// Commands of the main window: the clock label's tap, the soft keys and the menu's
// items, by command identifier (the low 16 bits of WM_COMMAND's wParam).
#pragma once

#include "platform/device.h"

namespace keza {

constexpr UINT kNumPadCommand = 32787;  // the menu item that switches the number pad

// Runs the command; an identifier nothing handles is ignored.
void HandleCommand(int id);

}  // namespace keza
