// The handheld shell's calls: the soft input panel and DIB loading. The menu bar
// joins them with the commands that use it.
#pragma once

#include "platform/types.h"

BOOL SipShowIM(DWORD flags);

// Loads a BMP file from a device path; nullptr when it is missing, outside the
// device root, or does not decode.
HBITMAP SHLoadDIBitmap(LPCWSTR path);
