// The screen front end: what the core asks for, done with the device's calls on
// board.mainWindow. A message of the string table is read with a limit of 100
// characters.
#include "app/front_end.h"

#include "board/board_state.h"
#include "platform/device.h"
#include "ui/paint.h"

namespace keza {

namespace {

constexpr int kMessageLength = 100;

void RedrawBoard() {
    InvalidateRect(board.mainWindow, nullptr, TRUE);
    PaintBoard(kPaintFull);
}

void InvalidateBoard() { InvalidateRect(board.mainWindow, nullptr, TRUE); }

void ShowText(const wchar_t* text) { MessageBoxW(board.mainWindow, text, windowTitle, MB_OK); }

void ShowMessage(int stringId) {
    wchar_t text[kMessageLength];
    LoadStringW(board.instanceHandle, stringId + board.languageOffset, text, kMessageLength);
    ShowText(text);
}

}  // namespace

const FrontEnd screenFrontEnd = {RedrawBoard, InvalidateBoard, ShowMessage, ShowText};

}  // namespace keza
