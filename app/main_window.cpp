// The main window: its creation sequence (the order matters: each step may use what
// the steps before it set), the routing of every message to the part of the game that
// handles it, and the destruction sequence that ends the message loop.
#include "app/main_window.h"

#include "app/commands.h"
#include "app/menu_bar.h"
#include "board/board_state.h"
#include "files/settings.h"
#include "generator/lifecycle.h"
#include "play/entry.h"
#include "play/timer.h"
#include "resources/resource.h"
#include "ui/colours.h"
#include "ui/paint.h"

namespace keza {

namespace {

constexpr DWORD kSeedModulus = 2000000000;

void CreateMainWindow(HWND window, const CREATESTRUCTW* creation) {
    board.currentFilePath[0] = L'\0';
    board.mainWindow = window;
    BuildMenuBar();
    SetTimer(window, kPlayTimerId, kPlayTimerPeriod, nullptr);
    CreateTimerLabel(creation != nullptr ? creation->hInstance : board.instanceHandle);
    SipShowIM(SIPF_OFF);
    srand(GetTickCount() % kSeedModulus);
    LoadSettings();
    ApplyColourScheme(board.colourScheme);
    board.keypadBitmap = LoadBitmapW(board.instanceHandle, MAKEINTRESOURCEW(IDB_KEYPAD));
    NewGame(kNormalGame);
}

void DeleteBitmap(HBITMAP* slot) {
    if (*slot != nullptr) DeleteObject(*slot);
    *slot = nullptr;
}

void DestroyMainWindow() {
    if (board.timerFont != nullptr) DeleteObject(board.timerFont);
    board.timerFont = nullptr;
    SaveSettings();
    DeleteBitmap(&board.givenDigitsBitmap);
    DeleteBitmap(&board.entryDigitsBitmap);
    DeleteBitmap(&board.noteDigitsBitmap);
    DestroyWindow(board.menuBar);
    PostQuitMessage(0);
}

// The number pad fits only under a board on a screen taller than wide. The screen's
// own size counts, not the window's.
void UpdateKeypadItem() {
    const bool wide = GetSystemMetrics(SM_CXSCREEN) >= GetSystemMetrics(SM_CYSCREEN);
    EnableMenuItem(board.menuHandle, IDM_NUM_PAD, MF_BYCOMMAND | (wide ? MF_GRAYED : MF_ENABLED));
}

}  // namespace

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateMainWindow(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
            return 0;
        case WM_DESTROY:
            DestroyMainWindow();
            return 0;
        case WM_SIZE:
            UpdateKeypadItem();
            return 0;
        case WM_PAINT:
            PaintBoard(kPaintFull);
            return 0;
        case WM_KEYDOWN:
            PaintBoard(kPaintEraseCursor);
            HandleKey(wParam, lParam);
            PaintBoard(kPaintCursor);
            return 0;
        case WM_COMMAND:
            HandleCommand(LOWORD(wParam));
            return 0;
        case WM_TIMER:
            TimerTick();
            return 0;
        case WM_CTLCOLORSTATIC:
            SetTextColor(reinterpret_cast<HDC>(wParam), board.gridColour);
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        case WM_LBUTTONDOWN:
            HandleTap(lParam);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace keza
