// The desktop host's run: the program's own status when it ends, the window's close
// request going through the program's window, and the failures that end the run
// with a message and status 1 and never leave the program thread behind (a program
// that throws at once or later, one that ignores the close request, a window that
// cannot take the turned screen). The zoom and screen are saved at the end, the
// program's mouse events hold the screen saver off, and the game itself takes keys
// sent from another thread and ends with 0 at the window's close. A root whose lock
// cannot be taken ends the run with 4 before the program starts.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "board/board_state.h"
#include "host/desktop/desktop_settings.h"
#include "host/start.h"
#include "tests/desktop/desktop_fixture.h"

namespace desktop_test {
namespace {

using window_test::Count;
using window_test::Record;
using window_test::TestProgram;

TEST_F(DesktopTest, AProgramThatEndsGivesItsStatusAndTheWindowIsKept) {
    options.zoom = 2;
    const Outcome outcome = Run([](HINSTANCE) { return 7; });
    EXPECT_EQ(outcome.status, 7);
    EXPECT_EQ(outcome.HostMessages(), "") << outcome.errors;
    EXPECT_FALSE(device::Started());
    const host::DesktopSettings saved = host::ReadDesktopSettings(options.settingsPath);
    EXPECT_EQ(saved.width, 240);
    EXPECT_EQ(saved.height, 320);
    EXPECT_EQ(saved.zoom, 2);
}

TEST_F(DesktopTest, ARootWhoseLockCannotBeTakenIsNotStartedOn) {
    std::filesystem::remove(root + "/.device/root.lock");
    std::filesystem::create_directory(root + "/.device/root.lock");
    bool ran = false;
    const Outcome outcome = Run([&ran](HINSTANCE) {
        ran = true;
        return 0;
    });
    EXPECT_EQ(outcome.status, 4);
    EXPECT_EQ(outcome.errors, "keza: the device root " + root +
                                  " cannot be used: cannot open its lock .device/root.lock: Is a directory\n");
    EXPECT_FALSE(ran);
}

TEST_F(DesktopTest, AKeptZoomIsLoweredToFitTheDesktopAGivenOneIsNot) {
    // The dummy display is 1024 x 768: a 240 x 320 screen fits it twice.
    struct Case {
        int zoom;
        int savedZoom;
        int expected;
    };
    const Case cases[] = {{0, 16, 2}, {0, 1, 1}, {0, 0, 2}, {5, 1, 5}};
    for (const Case& c : cases) {
        options.zoom = c.zoom;
        options.savedZoom = c.savedZoom;
        ASSERT_EQ(Run([](HINSTANCE) { return 0; }).status, 0);
        EXPECT_EQ(host::ReadDesktopSettings(options.settingsPath).zoom, c.expected) << c.zoom << " " << c.savedZoom;
    }
}

TEST_F(DesktopTest, ClosingTheWindowIsTheDeviceCloseRequest) {
    Record().handlers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT {
        PushClose();
        return 0;
    };
    const Outcome outcome = Run(TestProgram);
    // WM_CLOSE reached the window, whose default handling destroyed it and quit.
    EXPECT_EQ(outcome.status, window_test::kReturnOffset) << outcome.errors;
    EXPECT_EQ(Count(WM_CLOSE), 1u);
    EXPECT_EQ(Count(WM_DESTROY), 1u);
    EXPECT_EQ(outcome.HostMessages(), "") << outcome.errors;
}

TEST_F(DesktopTest, AProgramThatThrowsEndsTheRunWithItsMessage) {
    // At start, before the program first waits, and later, on a timer tick.
    for (const UINT when : {UINT{WM_CREATE}, UINT{WM_TIMER}}) {
        Record() = window_test::Recorder{};
        Record().handlers[when] = [](HWND, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("broken board"); };
        if (when == WM_TIMER) {
            Record().handlers[WM_CREATE] = [](HWND window, WPARAM, LPARAM) -> LRESULT {
                SetTimer(window, 1, 30, nullptr);
                return 0;
            };
        }
        const Outcome outcome = Run(TestProgram);
        EXPECT_EQ(outcome.status, 1) << when;
        EXPECT_NE(outcome.errors.find("keza: the game failed: broken board"), std::string::npos) << outcome.errors;
        EXPECT_FALSE(device::Started()) << "the program thread was joined";
    }
}

TEST_F(DesktopTest, AProgramThatIgnoresTheCloseRequestIsStopped) {
    options.closeGrace = 100;
    Record().handlers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT {
        PushClose();
        return 0;
    };
    Record().handlers[WM_CLOSE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    const Outcome outcome = Run(TestProgram);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("did not end within 100 ms of the close request"), std::string::npos)
        << outcome.errors;
    EXPECT_EQ(Count(WM_CLOSE), 1u);
    EXPECT_EQ(Count(WM_DESTROY), 0u);
    EXPECT_FALSE(device::Started());
    EXPECT_FALSE(device::Exited()) << "stopped, not ended by itself";
}

TEST_F(DesktopTest, AWindowThatCannotTakeTheTurnedScreenEndsTheRun) {
    options.textureLimit = 300;  // 240 x 320 turned is 320 wide
    Record().handlers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT {
        SDL_Event turn{};
        turn.type = SDL_KEYDOWN;
        turn.key.keysym.sym = SDLK_r;
        turn.key.keysym.mod = KMOD_LCTRL;
        Push(turn);
        return 0;
    };
    const Outcome outcome = Run(TestProgram);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("the window cannot take the screen's new size"), std::string::npos)
        << outcome.errors;
    EXPECT_NE(outcome.errors.find("300"), std::string::npos) << outcome.errors;
    EXPECT_EQ(Count(WM_SIZE), 2u) << "the device did turn";
    EXPECT_FALSE(device::Started());
}

TEST_F(DesktopTest, MouseEventsHoldTheScreenSaverOffWhileTheyArrive) {
    // The program looks at SDL's screen saver state on its timer ticks: before its
    // first mouse event, and while it sends one on every tick.
    static std::atomic<bool> enabledBefore{false};
    static std::atomic<bool> heldOff{false};
    enabledBefore = false;
    heldOff = false;
    Record().handlers[WM_CREATE] = [](HWND window, WPARAM, LPARAM) -> LRESULT {
        SetTimer(window, 1, 20, nullptr);
        return 0;
    };
    Record().handlers[WM_TIMER] = [](HWND window, WPARAM, LPARAM) -> LRESULT {
        static int ticks = 0;
        if (++ticks == 1) {
            ticks = 1;
            enabledBefore = SDL_IsScreenSaverEnabled() == SDL_TRUE;
        } else if (SDL_IsScreenSaverEnabled() == SDL_FALSE) {
            heldOff = true;
        }
        if (heldOff || ticks > 100) {
            ticks = 0;
            DestroyWindow(window);
            return 0;
        }
        mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
        return 0;
    };
    const Outcome outcome = Run(TestProgram);
    EXPECT_EQ(outcome.status, window_test::kReturnOffset) << outcome.errors;
    EXPECT_TRUE(enabledBefore) << "the desktop may blank while no mouse events come";
    EXPECT_TRUE(heldOff) << "but not while they arrive";
}

TEST_F(DesktopTest, TheGameTakesKeysInTheWindowAndClosesWithZero) {
    // Keys as the desktop sends them, from a thread of their own once the game runs:
    // along each row from the cursor (the cursor wraps at the board's edges), a 7 into
    // every cell, then the window's close. The whole board, as the first puzzle follows
    // the host's clock: one row may hold only clues. The close's saves go to disk, which
    // a busy machine may make slow: the grace is long.
    keza::ResetBoardState();
    options.closeGrace = 60000;
    std::thread desktop([] {
        while (!device::Started()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        auto key = [](SDL_Keycode code) {
            for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
                SDL_Event event{};
                event.type = type;
                event.key.keysym.sym = code;
                Push(event);
            }
        };
        for (int y = 1; y <= 9; ++y) {
            for (int x = 1; x <= 9; ++x) {
                key(SDLK_7);
                key(SDLK_RIGHT);
            }
            key(SDLK_DOWN);
        }
        PushClose();
    });
    const Outcome outcome = Run(host::RunGame);
    desktop.join();
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.HostMessages(), "") << outcome.errors;
    int open = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (keza::board.givens[x][y] != 0) continue;
            ++open;
            EXPECT_EQ(keza::board.cells[x][y], 7) << "cell " << x << "," << y;
        }
    }
    EXPECT_GT(open, 0);
}

}  // namespace
}  // namespace desktop_test
