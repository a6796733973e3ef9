// The one way the tests and the benchmarks start the game's code afresh on a headless
// device: the device made anew on a root of the test's own, the board record as the
// program starts with it and the core reporting to the screen, as after StartUp; and
// the game's main window made by the test itself in
// the calling thread (no program thread), painting the board or not painting at all.
// Free of GoogleTest, so that the benchmarks use it too (the fixture is in
// tests/support/clean_start_fixture.h).
#pragma once

#include "app/front_end.h"
#include "board/board_state.h"
#include "platform/control.h"
#include "platform/device.h"
#include "tests/support/temp_root.h"
#include "ui/paint.h"

namespace test_support {

// The device made anew from profile, the board record as the program starts with it
// and the screen front end set. False, with nothing done, when profile.root is empty:
// that would be the user's own device root.
inline bool StartCleanDevice(const device::Profile& profile) {
    if (profile.root.empty()) return false;
    device::Reset(profile);
    keza::ResetBoardState();
    keza::SetFrontEnd(keza::screenFrontEnd);
    return true;
}

// The main window's procedure of the painting tests: every WM_PAINT a full paint of
// the board, as the game's own window makes it; the rest to DefWindowProcW.
inline LRESULT PaintingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        keza::PaintBoard(keza::kPaintFull);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// What WinMain does before its message loop, done in the calling thread: board.scale
// from the screen, the game's window class with this procedure (and a white
// background unless told otherwise), and the visible main window in board.mainWindow,
// which is returned (nullptr when it could not be made).
inline HWND CreateMainWindow(WNDPROC procedure = PaintingWindowProc, bool whiteBackground = true) {
    keza::board.scale = device::Scale();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    if (whiteBackground) windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = keza::windowClassName;
    RegisterClassW(&windowClass);
    keza::board.mainWindow = CreateWindowExW(0, keza::windowClassName, keza::windowTitle, WS_VISIBLE,
                                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                             CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    return keza::board.mainWindow;
}

}  // namespace test_support
