// The program thread: Start returns once the program waits, every input call returns
// once the program has taken the input, the program runs on its own thread and never
// at the same time as the test, and Stop or Reset end it at its wait.
#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

class Program : public WindowTest {};

TEST_F(Program, StartReturnsOnceTheProgramWaits) {
    device::Start(TestProgram);
    EXPECT_TRUE(device::Started());
    EXPECT_FALSE(device::Exited());
    // It created its window and was sized and painted before waiting.
    EXPECT_EQ(Count(WM_CREATE), 1u);
    EXPECT_EQ(Count(WM_SIZE), 1u);
    EXPECT_EQ(Count(WM_PAINT), 1u);
    EXPECT_NE(device::MainWindow(), nullptr);
    EXPECT_EQ(device::WaitingSince(), 0u);
}

TEST_F(Program, TheProgramRunsOnItsOwnThreadOneTurnAtATime) {
    std::thread::id handledOn;
    std::atomic<int> inside{0};
    bool overlapped = false;
    Record().handlers[WM_LBUTTONDOWN] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        handledOn = std::this_thread::get_id();
        ++inside;
        // Long enough that a controller running on would be caught here.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        overlapped = overlapped || inside != 1;
        --inside;
        return 0;
    };
    device::Start(TestProgram);
    for (int i = 0; i < 3; ++i) {
        device::Tap(10, Bar() + 10);
        // The tap was handled before Tap returned.
        EXPECT_EQ(Count(WM_LBUTTONDOWN), static_cast<size_t>(i + 1));
        EXPECT_EQ(inside, 0);
    }
    EXPECT_NE(handledOn, std::this_thread::get_id());
    EXPECT_FALSE(overlapped);
}

TEST_F(Program, AProgramThatEndsAtOnceHasItsResult) {
    device::Start([](HINSTANCE instance) { return instance != nullptr ? 12 : -1; });
    EXPECT_TRUE(device::Exited());
    EXPECT_EQ(device::ExitCode(), 12) << "it is given a module instance";
    device::Tap(10, 100);  // an ended program takes no input
    EXPECT_TRUE(Record().log.empty());
}

TEST_F(Program, WhatTheProgramThrowsReachesTheTest) {
    EXPECT_THROW(device::Start([](HINSTANCE) -> int { throw std::runtime_error("broken"); }), std::runtime_error);
    EXPECT_TRUE(device::Exited());
}

TEST_F(Program, StopEndsTheProgramAtItsWaitAndNothingOfItRunsAfter) {
    bool loopEnded = false;
    device::Start([&](HINSTANCE instance) {
        const int result = TestProgram(instance);
        loopEnded = true;
        return result;
    });
    SetTimer(device::MainWindow(), 1, 100, nullptr);
    device::Stop();
    EXPECT_FALSE(device::Started());
    EXPECT_FALSE(device::Exited()) << "stopped, not ended by itself";
    EXPECT_FALSE(loopEnded);
    const size_t logged = Record().log.size();
    device::Advance(1000);  // no program thread any more: runs here
    EXPECT_FALSE(loopEnded);
    EXPECT_EQ(Count(WM_TIMER), 10u);
    EXPECT_EQ(Record().log.size(), logged + 10) << "only the test's own pumping";
}

TEST_F(Program, ResetStopsAProgramThatWasLeftRunning) {
    device::Start(TestProgram);
    ASSERT_TRUE(device::Started());
    device::Reset(profile);
    EXPECT_FALSE(device::Started());
    EXPECT_EQ(device::MainWindow(), nullptr);
    device::Start(TestProgram);
    EXPECT_TRUE(device::Started());
    EXPECT_NE(device::MainWindow(), nullptr);
}

TEST_F(Program, StartingAgainStopsTheFirstProgram) {
    bool firstEnded = false;
    device::Start([&](HINSTANCE instance) {
        const int result = TestProgram(instance);
        firstEnded = true;
        return result;
    });
    device::Start([](HINSTANCE) { return 5; });
    EXPECT_FALSE(firstEnded);
    EXPECT_EQ(device::ExitCode(), 5);
}

TEST_F(Program, OnAHostClockInputPostedWithoutWaitingWakesTheProgram) {
    profile.realTime = true;
    device::Reset(profile);
    std::atomic<bool> handled{false};
    Record().handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        handled = wParam == 9;
        return 0;
    };
    device::Start(TestProgram);
    device::InputEvent command{device::InputEvent::Command};
    command.code = 9;
    device::PostInputAsync(command);
    // The program takes it on its own; the test only watches the flag.
    for (int i = 0; i < 500 && !handled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(handled);
}

}  // namespace
}  // namespace window_test
