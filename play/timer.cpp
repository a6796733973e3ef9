// The play clock: its label, its tick with the keep-awake mouse events, and its pause
// and resume switch, shared by the label's command and the F8 and apostrophe keys.
// Label sizes are for a 240-pixel-wide screen, times board.scale; the label starts
// above the client area, so its top rows are clipped away.
#include "play/timer.h"

#include "board/board_state.h"
#include "resources/resource.h"

namespace keza {

namespace {

constexpr DWORD kTimerLabelStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_RIGHT;
constexpr int kLabelTopUnits = -2;
constexpr int kLabelWidthUnits = 27;
constexpr int kLabelHeightBase = 17;  // the height is (17 - scale) * scale
constexpr int kFontHeightUnits = 13;
// The pointer position of the second keep-awake event.
constexpr DWORD kKeepAwakeX = 480;
constexpr DWORD kKeepAwakeY = 800;
// Enough for any 32-bit number with its sign.
constexpr int kClockTextLength = 16;

// Every field but the height stays 0: the system's default face and style.
LOGFONTW timerLogFont;

}  // namespace

void CreateTimerLabel(HINSTANCE instance) {
    const int s = board.scale;
    board.timerLabel = CreateWindowExW(
        0, L"STATIC", L"*", kTimerLabelStyle, 0, kLabelTopUnits * s, kLabelWidthUnits * s,
        (kLabelHeightBase - s) * s, board.mainWindow,
        reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDC_TIMER_LABEL)), instance, nullptr);
    timerLogFont.lfHeight = kFontHeightUnits * s;
    board.timerFont = CreateFontIndirectW(&timerLogFont);
    SendMessageW(board.timerLabel, WM_SETFONT, reinterpret_cast<WPARAM>(board.timerFont), TRUE);
}

void TimerTick() {
    if (board.timerRunning != 1) return;
    // A loaded game may bring any count; compared first so that nothing overflows.
    board.elapsedSeconds =
        board.elapsedSeconds >= kMaxElapsedSeconds ? kMaxElapsedSeconds : board.elapsedSeconds + 1;
    wchar_t text[kClockTextLength];
    wsprintfW(text, L"%d", board.elapsedSeconds);
    SetWindowTextW(board.timerLabel, text);
    // Not while a box or dialog is in front, nor while another program is.
    if (board.keepAwake == 1 && GetActiveWindow() == board.mainWindow) {
        mouse_event(MOUSEEVENTF_ABSOLUTE, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_MOVE, kKeepAwakeX, kKeepAwakeY, 0, 0);
    }
}

void ToggleTimer() { board.timerRunning = board.timerRunning == 0 ? 1 : 0; }

}  // namespace keza
