// Colour schemes and the custom skin. One table holds the built-in schemes; Custom
// starts from its Standard row and lays the skin files from the executable's folder
// over it. Paths are built in 64-character buffers: a module path or skin path that
// does not fit leaves the skin unread rather than cut, so Custom then stays Standard.
#include "ui/colours.h"

#include <cwchar>

#include "board/board_state.h"
#include "platform/device.h"
#include "resources/resource.h"
#include "ui/paint.h"

namespace keza {

namespace {

struct ColourScheme {
    int number;
    UINT menuItem;
    COLORREF background;
    COLORREF grid;
    COLORREF highlight;
    WORD clueBitmap;
    WORD playerBitmap;  // also the note strip, loaded a second time
};

// Row 0 is Standard, which every number outside 1..4 selects.
constexpr ColourScheme kSchemes[] = {
    {kSchemeStandard, IDM_COLOUR_STANDARD, kStandardBackground, kStandardGrid, kStandardHighlight,
     IDB_STANDARD_CLUES, IDB_STANDARD_PLAYER},
    {kSchemeRed, IDM_COLOUR_RED, 0x00C0C0FF, 0x000000FF, 0x00FF0000, IDB_RED_CLUES, IDB_RED_PLAYER},
    {kSchemeBlue, IDM_COLOUR_BLUE, 0x00FFFF00, 0x00800000, 0x0000FF00, IDB_BLUE_CLUES, IDB_BLUE_PLAYER},
    {kSchemeGreen, IDM_COLOUR_GREEN, 0x0080FF80, 0x00808000, 0x000000FF, IDB_GREEN_CLUES,
     IDB_GREEN_PLAYER},
    {kSchemeGray, IDM_COLOUR_GRAY, 0x00C0C0C0, 0x00000000, 0x0000FF00, IDB_GRAY_CLUES, IDB_GRAY_PLAYER},
};
constexpr UINT kCustomMenuItem = IDM_COLOUR_CUSTOM;
constexpr int kCustomLayoutRule = 4;

constexpr int kPathLength = 64;       // characters, terminator included
constexpr int kSkinLineLength = 31;   // characters read per line of the text file
constexpr int kSkinLineCount = 4;     // layout switch, background, grid, highlight

constexpr int kSkinBitmapCount = 3;
// In the order of their slots: clue, player and note strips.
const wchar_t* const kSkinBitmapFiles[kSkinBitmapCount] = {L"KEZBMP1.bmp", L"KEZBMP2.bmp",
                                                           L"KEZBMP3.bmp"};
const wchar_t kSkinTextFile[] = L"KEZCOL1.ini";

// A slot changes only for a bitmap that loaded; the one it held is deleted.
bool ReplaceBitmap(HBITMAP* slot, HBITMAP bitmap) {
    if (bitmap == nullptr) return false;
    if (*slot != nullptr) DeleteObject(*slot);
    *slot = bitmap;
    return true;
}

HBITMAP LoadStrip(WORD resource) {
    return LoadBitmapW(board.instanceHandle, MAKEINTRESOURCEW(resource));
}

void MarkMenuItem(UINT item, bool checked) {
    CheckMenuItem(board.menuHandle, item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The folder of the executable, without its last backslash; false when the module
// path does not fit the buffer or names no folder.
bool ExecutableFolder(wchar_t (&folder)[kPathLength]) {
    DWORD length = GetModuleFileNameW(nullptr, folder, kPathLength);
    if (length == 0 || length >= static_cast<DWORD>(kPathLength)) return false;
    wchar_t* lastBackslash = wcsrchr(folder, L'\\');
    if (lastBackslash == nullptr) return false;
    *lastBackslash = L'\0';
    return true;
}

// "<folder>\<name>"; false when it would not fit, checked before formatting.
bool SkinPath(const wchar_t* folder, const wchar_t* name, wchar_t (&path)[kPathLength]) {
    if (wcslen(folder) + 1 + wcslen(name) >= static_cast<size_t>(kPathLength)) return false;
    wsprintfW(path, L"%s\\%s", folder, name);
    return true;
}

bool FileExists(const wchar_t* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Each bitmap file that exists makes the scheme Custom; one that decodes takes its
// slot, one that does not leaves the Standard strip in it.
bool LoadSkinBitmaps(const wchar_t* folder) {
    HBITMAP* const slots[kSkinBitmapCount] = {&board.givenDigitsBitmap, &board.entryDigitsBitmap,
                                              &board.noteDigitsBitmap};
    bool found = false;
    for (int index = 0; index < kSkinBitmapCount; ++index) {
        wchar_t path[kPathLength];
        if (!SkinPath(folder, kSkinBitmapFiles[index], path) || !FileExists(path)) continue;
        ReplaceBitmap(slots[index], SHLoadDIBitmap(path));
        found = true;
    }
    return found;
}

// Reads up to four lines; a missing line keeps the value already in place, which is
// the Standard one (layout rule 0). Every character counts as the device reads it: a
// byte order mark is characters that are not digits, so its line reads as 0.
bool LoadSkinColours(const wchar_t* folder) {
    wchar_t path[kPathLength];
    if (!SkinPath(folder, kSkinTextFile, path) || !FileExists(path)) return false;
    FILE* file = _wfopen(path, L"r");
    if (file == nullptr) return false;
    long values[kSkinLineCount] = {0, static_cast<long>(board.backgroundColour),
                                   static_cast<long>(board.gridColour),
                                   static_cast<long>(board.highlightColour)};
    for (int line = 0; line < kSkinLineCount; ++line) {
        wchar_t text[kSkinLineLength + 1];
        if (fgetws(text, kSkinLineLength + 1, file) == nullptr) break;
        values[line] = _wtol(text);
    }
    fclose(file);
    board.customLayout = values[0] == kCustomLayoutRule ? kCustomLayoutRule : 0;
    board.backgroundColour = static_cast<COLORREF>(values[1]);
    board.gridColour = static_cast<COLORREF>(values[2]);
    board.highlightColour = static_cast<COLORREF>(values[3]);
    return true;
}

}  // namespace

void ApplyColourScheme(int n) {
    for (const ColourScheme& scheme : kSchemes) MarkMenuItem(scheme.menuItem, false);
    MarkMenuItem(kCustomMenuItem, false);
    const ColourScheme* row = &kSchemes[0];
    for (const ColourScheme& scheme : kSchemes) {
        if (scheme.number == n) row = &scheme;
    }
    MarkMenuItem(row->menuItem, true);
    board.backgroundColour = row->background;
    board.gridColour = row->grid;
    board.highlightColour = row->highlight;
    ReplaceBitmap(&board.givenDigitsBitmap, LoadStrip(row->clueBitmap));
    ReplaceBitmap(&board.entryDigitsBitmap, LoadStrip(row->playerBitmap));
    ReplaceBitmap(&board.noteDigitsBitmap, LoadStrip(row->playerBitmap));
    board.colourScheme = row->number;
    if (n == kSchemeCustom) LoadCustomSkin();
    InvalidateRect(board.mainWindow, nullptr, TRUE);
    PaintBoard(kPaintFull);
}

void LoadCustomSkin() {
    board.colourScheme = kSchemeStandard;
    wchar_t folder[kPathLength];
    if (!ExecutableFolder(folder)) return;
    bool bitmapsFound = LoadSkinBitmaps(folder);
    bool coloursLoaded = LoadSkinColours(folder);
    if (!bitmapsFound && !coloursLoaded) return;
    board.colourScheme = kSchemeCustom;
    MarkMenuItem(kSchemes[0].menuItem, false);
    MarkMenuItem(kCustomMenuItem, true);
}

}  // namespace keza
