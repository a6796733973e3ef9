// What each command identifier does. The colour schemes come from one table; the
// other commands each call the one operation that carries them out. New game,
// harder game, replay and exit ask first, with Yes and No.
#include "app/commands.h"

#include "app/help.h"
#include "board/board_state.h"
#include "files/open_save.h"
#include "generator/lifecycle.h"
#include "play/entry.h"
#include "play/hint.h"
#include "play/timer.h"
#include "resources/resource.h"
#include "ui/colours.h"
#include "ui/paint.h"

namespace keza {

namespace {

constexpr int kTextLength = 100;                   // characters of a loaded text
constexpr const wchar_t* kVersionFormat = L"Ver.7.00\n\n%s";
// Room for the format's own 10 characters ("Ver.7.00" and two line feeds), a question of at most
// 99 and the terminator: 110 of the 116. A longer version text must stay within the spare 6.
constexpr int kVersionTextLength = kTextLength + 16;

struct SchemeCommand {
    int id;
    int scheme;
};
constexpr SchemeCommand kSchemeCommands[] = {
    {IDM_COLOUR_STANDARD, kSchemeStandard}, {IDM_COLOUR_RED, kSchemeRed},
    {IDM_COLOUR_BLUE, kSchemeBlue},         {IDM_COLOUR_GREEN, kSchemeGreen},
    {IDM_COLOUR_GRAY, kSchemeGray},         {IDM_COLOUR_CUSTOM, kSchemeCustom},
};

// The array reference ties the buffer's size to kTextLength at compile time; LoadStringW cuts a
// longer string to 99 characters and terminates it. Offset 0 selects the Japanese string, so
// callers pass the Japanese number.
void LoadText(UINT id, wchar_t (&text)[kTextLength]) {
    LoadStringW(board.instanceHandle, id + board.languageOffset, text, kTextLength);
}

// Waits until the box is answered. Only Yes gives true; a box that fails to open returns 0 and so
// counts as No.
bool Ask(const wchar_t* text) {
    return MessageBoxW(board.mainWindow, text, windowTitle, MB_YESNO) == IDYES;
}

// The question of string id (Japanese number; the language's own is chosen here).
bool Confirmed(UINT id) {
    wchar_t text[kTextLength];
    LoadText(id, text);
    return Ask(text);
}

void ConfirmVersionExit() {
    wchar_t question[kTextLength];
    LoadText(IDS_CONFIRM_EXIT, question);
    wchar_t text[kVersionTextLength];
    wsprintfW(text, kVersionFormat, question);
    // Posted, not sent, so this command returns to the message loop first; MainWindowProc then
    // runs DestroyMainWindow, which saves the settings and ends the loop.
    if (Ask(text)) PostMessageW(board.mainWindow, WM_DESTROY, 0, 0);
}

// False tells HandleCommand that the identifier is no colour scheme and its switch must look at
// it.
bool ApplySchemeCommand(int id) {
    for (const SchemeCommand& command : kSchemeCommands) {
        if (command.id == id) {
            ApplyColourScheme(command.scheme);
            return true;
        }
    }
    return false;
}

}  // namespace

void ToggleKeypad() {
    if (board.keypadShown == 0) {
        RECT client;
        GetClientRect(board.mainWindow, &client);
        // Tested only when showing, so the pad can be hidden in either orientation. A client area
        // 240 wide and 188 high is refused; a square one passes.
        if (client.bottom < client.right) return;
        CheckMenuItem(board.menuHandle, IDM_NUM_PAD, MF_BYCOMMAND | MF_CHECKED);
        board.keypadShown = 1;
    } else {
        CheckMenuItem(board.menuHandle, IDM_NUM_PAD, MF_BYCOMMAND | MF_UNCHECKED);
        board.keypadShown = 0;
    }
    InvalidateRect(board.mainWindow, nullptr, TRUE);
    PaintBoard(kPaintFull);
}

void HandleCommand(int id) {
    if (ApplySchemeCommand(id)) return;
    switch (id) {
        // Only the low word of wParam arrives here, so the label's notification code plays no
        // part.
        case IDC_TIMER_LABEL:
            ToggleTimer();
            break;
        case IDM_NEW_GAME:
            if (Confirmed(IDS_CONFIRM_NEW_GAME)) NewGame(kNormalGame);
            break;
        case IDM_NEW_GAME_HARD:
            if (Confirmed(IDS_CONFIRM_NEW_GAME_HARD)) NewGame(kHarderGame);
            break;
        case IDM_REPLAY:
            if (Confirmed(IDS_CONFIRM_REPLAY)) {
                ResetPlay(kReplayPuzzle);
                // Only marks the window; the drawing comes with the next WM_PAINT, which paints
                // the full board.
                InvalidateRect(board.mainWindow, nullptr, TRUE);
            }
            break;
        case IDM_OPEN:
            OpenOrSaveAs(kOpenFile);
            break;
        case IDM_SAVE_AS:
            OpenOrSaveAs(kSaveFileAs);
            break;
        case IDM_SAVE:
            SaveCurrentFile();
            break;
        case IDM_CLEAR_INCORRECT:
            ClearIncorrect();
            break;
        case IDM_HINT:
            ShowHint();
            break;
        case IDM_NUM_PAD:
            ToggleKeypad();
            break;
        case IDM_VERSION_EXIT:
            ConfirmVersionExit();
            break;
        case IDM_NOTE:
            // The cursor is erased before the mode changes and drawn again after it, the same
            // bracket MainWindowProc puts round HandleKey.
            PaintBoard(kPaintEraseCursor);
            ToggleNoteMode();
            PaintBoard(kPaintCursor);
            break;
        case IDM_CLEAR_CELL_NOTES:
            ClearNotes(kSelectedCell);
            break;
        case IDM_CLEAR_BOARD_NOTES:
            ClearNotes(kWholeBoard);
            break;
        case IDM_ABOUT:
            OpenHelp();
            break;
        default:
            break;
    }
}

}  // namespace keza
