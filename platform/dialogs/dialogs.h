// Modal boxes drawn on the device screen. While one is open the device still
// delivers timer and paint messages to the program's windows; input goes to the box.
#pragma once

#include "platform/types.h"

// MB_OK or MB_YESNO; returns IDOK, IDYES or IDNO.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
