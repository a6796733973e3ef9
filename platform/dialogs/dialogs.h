// Modal boxes and file dialogs drawn on the device screen. While one is open the device still
// delivers timer and paint messages to the program's windows; input goes to the box.
#pragma once

#include "platform/types.h"

// MB_OK or MB_YESNO; returns IDOK, IDYES or IDNO.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The file dialogs' record. lStructSize is the handheld's (76), a version mark only.
struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;  // pairs of description and pattern, each 0-ended, then a 0
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;   // 1-based pair of lpstrFilter in use
    LPWSTR lpstrFile;     // in: the proposed name; out: the chosen full device path
    DWORD nMaxFile;       // capacity of lpstrFile in characters, terminator included
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;  // null: the default folder, \My Documents
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;  // appended, after a dot, to a chosen name without extension
    LPARAM lCustData;
    LPVOID lpfnHook;
    LPCWSTR lpTemplateName;
};

#define OFN_HIDEREADONLY 0x00000004
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000

// Full-screen modal dialogs: the folder, the files matching the filter, a name field
// holding the proposed name, OK and Cancel. Nonzero when a name was chosen (then in
// lpstrFile); 0 when cancelled, or when the chosen path does not fit nMaxFile.
// OFN_FILEMUSTEXIST is honoured by the open dialog only.
BOOL GetOpenFileNameW(OPENFILENAMEW* record);
BOOL GetSaveFileNameW(OPENFILENAMEW* record);
