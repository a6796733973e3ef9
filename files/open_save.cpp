// Open, Save and Save As: a time-stamped name proposed in the device's file dialog,
// the chosen file written or loaded, and currentFilePath kept for the next Save.
#include "files/open_save.h"

#include <cwchar>

#include "board/board_state.h"
#include "files/puzzle_file.h"
#include "resources/resource.h"

namespace keza {

namespace {

constexpr int kFormatLength = 100;
constexpr int kMessageLength = 100;
// Description, pattern, and the empty string that ends the list: 23 characters.
constexpr wchar_t kFileFilter[] = L"Kezaファイル(*.kez)\0*.kez\0";
constexpr DWORD kRecordSize = 76;  // the handheld's OPENFILENAMEW
constexpr DWORD kDialogFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
constexpr wchar_t kDefaultExtension[] = L"kez";

// A save that could not be completed is said; the old file, if any, is as it was.
void ReportFailedSave() {
    wchar_t text[kMessageLength];
    LoadStringW(board.instanceHandle, IDS_SAVE_FAILED + board.languageOffset, text, kMessageLength);
    MessageBoxW(board.mainWindow, text, windowTitle, MB_OK);
}

void RememberFile(const wchar_t* name) {
    const size_t length = wcsnlen(name, kPathCapacity - 1);
    wmemcpy(board.currentFilePath, name, length);
    board.currentFilePath[length] = L'\0';
}

}  // namespace

void FormatDefaultFileName(wchar_t* buffer) {
    wchar_t format[kFormatLength];
    LoadStringW(board.instanceHandle, IDS_DEFAULT_FILE_NAME + board.languageOffset, format,
                kFormatLength);
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (board.languageOffset == kEnglishStringOffset) {
        wsprintfW(buffer, format, now.wMonth, now.wDay, now.wYear, now.wHour, now.wMinute,
                  now.wSecond);
    } else {
        wsprintfW(buffer, format, now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                  now.wSecond);
    }
}

void FillFileDialogRecord(OPENFILENAMEW* record, wchar_t* buffer) {
    *record = OPENFILENAMEW{};
    record->lStructSize = kRecordSize;
    record->hwndOwner = board.mainWindow;
    record->hInstance = nullptr;
    record->lpstrFilter = kFileFilter;
    record->lpstrCustomFilter = nullptr;
    record->nMaxCustFilter = 0;
    record->nFilterIndex = 1;
    record->lpstrFile = buffer;
    record->nMaxFile = kPathCapacity;
    record->lpstrFileTitle = nullptr;
    record->nMaxFileTitle = 0;
    record->lpstrInitialDir = nullptr;
    record->lpstrTitle = windowTitle;
    record->Flags = kDialogFlags;
    record->nFileOffset = 0;
    record->nFileExtension = 0;
    record->lpstrDefExt = kDefaultExtension;
    record->lCustData = 0;
    record->lpfnHook = nullptr;
    record->lpTemplateName = nullptr;
}

int PromptForFileName(wchar_t* buffer, int save) {
    OPENFILENAMEW record;
    FillFileDialogRecord(&record, buffer);
    return save == kSaveFileAs ? GetSaveFileNameW(&record) : GetOpenFileNameW(&record);
}

void UseChosenFile(wchar_t* name, int save) {
    if (save == kSaveFileAs) {
        // A name that could not be written is not the game's file: the next Save asks again.
        if (SavePuzzleFile(name)) {
            RememberFile(name);
        } else {
            ReportFailedSave();
        }
        return;
    }
    if (OpenPuzzleFile(name) == kPuzzleLoaded) RememberFile(name);
}

void OpenOrSaveAs(int save) {
    wchar_t name[kPathCapacity];
    FormatDefaultFileName(name);
    if (PromptForFileName(name, save) == FALSE) return;
    UseChosenFile(name, save);
}

void SaveCurrentFile() {
    if (board.currentFilePath[0] != L'\0') {
        if (!SavePuzzleFile(board.currentFilePath)) ReportFailedSave();
    } else {
        OpenOrSaveAs(kSaveFileAs);
    }
}

}  // namespace keza
