// The main window's procedure: what the window builds when it is created, where each
// message goes, and what it saves and releases when it ends.
#pragma once

#include "platform/device.h"

namespace keza {

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace keza
