// The settings file at settingsPath: number pad, keep-awake and colour scheme, one
// "%d" line each, then seven empty lines. Only a line's first character counts when
// it is read; a missing line changes nothing. Reading also applies the screen-shape
// rule: only on a 3:4 or 4:3 screen may the player switch the number pad.
#include "files/settings.h"

#include <cwchar>

#include "board/board_state.h"
#include "files/text_file.h"
#include "platform/device.h"
#include "resources/resource.h"

namespace keza {

namespace {

constexpr int kSettingsLineLength = 255;
constexpr int kEmptyLineCount = 7;
constexpr int kThreeToFour = 75;  // w * 100 / h (or h * 100 / w) of a 3:4 screen

// Outside 3:4 and 4:3 the number-pad item goes: the pad is shown under the board on
// a screen taller or wider than 3:4 and hidden on a square one.
void ApplyScreenShapeRule() {
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    if (w <= 0 || h <= 0) return;
    if (w * 100 / h == kThreeToFour || h * 100 / w == kThreeToFour) return;
    DeleteMenu(board.menuHandle, IDM_NUM_PAD, MF_BYCOMMAND);
    board.keypadShown = w != h ? 1 : 0;
}

}  // namespace

void LoadSettings() {
    FILE* file = _wfopen(board.settingsPath, L"r");
    if (file == nullptr) return;
    wchar_t line[kSettingsLineLength + 1];
    ReadTextLine(file, line, kSettingsLineLength);
    if (line[0] == L'1') {
        board.keypadShown = 1;
        CheckMenuItem(board.menuHandle, IDM_NUM_PAD, MF_BYCOMMAND | MF_CHECKED);
    }
    ReadTextLine(file, line, kSettingsLineLength);
    if (line[0] == L'0') board.keepAwake = 0;
    ReadTextLine(file, line, kSettingsLineLength);
    if (line[0] >= L'0' && line[0] <= L'9') board.colourScheme = line[0] - L'0';
    fclose(file);
    ApplyScreenShapeRule();
}

void SaveSettings() {
    ReplacementFile out;
    if (!OpenReplacement(board.settingsPath, out)) return;
    fwprintf(out.file, L"%d\n", board.keypadShown);
    fwprintf(out.file, L"%d\n", board.keepAwake);
    fwprintf(out.file, L"%d\n", board.colourScheme);
    for (int i = 0; i < kEmptyLineCount; ++i) fputws(L"\n", out.file);
    FinishReplacement(out);
}

}  // namespace keza
