// The handheld shell's calls: the soft-key menu bar, the soft input panel and DIB
// loading.
#pragma once

#include "platform/types.h"

// The menu bar's creation record. cbSize is the handheld's (36), a version mark only.
struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;     // the RCDATA record (and through it the menu) to build from
    HINSTANCE hInstRes;  // where the record and the menu are looked up
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;         // set to the menu bar's window on success
    COLORREF clrBk;
};

// Asks the menu bar for the popup behind a button: wParam 0, lParam the button's
// command; the result is the HMENU, or 0 for a button without one.
#define SHCMBM_GETSUBMENU (WM_USER + 401)

// Record values the menu bar reads.
#define I_IMAGENONE 0xFFFE
#define NOMENU 0xFFFF
#define TBSTATE_ENABLED 0x04
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10

// Builds the menu bar of info->hwndParent from the RCDATA record info->nToolBarId
// and the menu it names, and shows it at the foot of the screen. FALSE (hwndMB null)
// when the record or its menu is missing or malformed.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);

BOOL SipShowIM(DWORD flags);

// Loads a BMP file from a device path; nullptr when it is missing, outside the
// device root, or does not decode.
HBITMAP SHLoadDIBitmap(LPCWSTR path);
