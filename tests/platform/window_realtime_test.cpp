// The device on a clock that follows the host's, as the desktop host drives it: input
// arrives without waiting for the program, frames are published for the host to take,
// and the host's close request ends the program through the window's own close path.
// Every released DC reaches the host as a frame of its own, and what the program
// throws is kept for a host that never takes turns with it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

using namespace std::chrono_literals;

// Polls until the condition holds or a generous time has passed.
template <typename Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

class RealTimeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        profile.realTime = true;
        device::Reset(profile);
    }
};

TEST_F(RealTimeTest, PublishesTheScreenOnceItHasBeenDrawn) {
    device::Start(TestProgram);
    std::vector<COLORREF> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(Eventually([&] { return device::TakeFrame(pixels, width, height); }));
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 320);
    ASSERT_EQ(pixels.size(), 240u * 320u);
    // The client area is the class's white; the navigation bar is dark.
    EXPECT_EQ(pixels[160 * 240 + 120], kWhite);
    EXPECT_EQ(pixels[5 * 240 + 120], device::kBarColour);
    // Nothing was drawn since: no newer frame.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(device::TakeFrame(pixels, width, height));
    device::Stop();
}

TEST_F(RealTimeTest, CloseRequestEndsTheProgramThroughItsWindow) {
    device::Start(TestProgram);
    device::InputEvent close{device::InputEvent::Close};
    device::PostInputAsync(close);
    ASSERT_TRUE(Eventually([] { return device::Exited(); }));
    // WM_CLOSE went to DefWindowProcW, which destroyed the window; its WM_DESTROY quit.
    EXPECT_EQ(device::ExitCode(), kReturnOffset);
}

// The host side of the frame hand-over, as the desktop host runs it: woken by the
// frame listener, it takes every frame and notes the colour of one pixel in each.
class FrameTaker {
public:
    FrameTaker() {
        device::SetFrameListener([this] {
            std::lock_guard<std::mutex> hold(mutex);
            woken = true;
            wake.notify_all();
        });
        thread = std::thread([this] { Run(); });
    }
    ~FrameTaker() {
        {
            std::lock_guard<std::mutex> hold(mutex);
            done = true;
            wake.notify_all();
        }
        thread.join();
        device::SetFrameListener(nullptr);
    }
    std::vector<COLORREF> Colours() {
        std::lock_guard<std::mutex> hold(mutex);
        return colours;
    }

private:
    void Run() {
        std::vector<COLORREF> pixels;
        int width = 0;
        int height = 0;
        std::unique_lock<std::mutex> lock(mutex);
        while (!done) {
            wake.wait_for(lock, 20ms, [this] { return woken || done; });
            woken = false;
            lock.unlock();
            const bool taken = device::TakeFrame(pixels, width, height);
            lock.lock();
            if (taken) colours.push_back(pixels[160 * width + 120]);
        }
    }
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    bool done = false;
    std::vector<COLORREF> colours;
    std::thread thread;
};

TEST_F(RealTimeTest, EveryReleasedDcReachesTheHostAsAFrame) {
    // Thirty-one paints in a row, as the celebration draws them, each in its own colour.
    constexpr int kPaints = 31;
    Record().handlers[WM_COMMAND] = [](HWND window, WPARAM, LPARAM) -> LRESULT {
        for (int i = 0; i < kPaints; ++i) {
            HDC dc = GetDC(window);
            HBRUSH brush = CreateSolidBrush(RGB(i + 1, 0, 0));
            HGDIOBJ old = SelectObject(dc, brush);
            Rectangle(dc, 0, 0, 240, 294);
            SelectObject(dc, old);
            DeleteObject(brush);
            ReleaseDC(window, dc);
        }
        return 0;
    };
    FrameTaker taker;
    device::Start(TestProgram);
    device::InputEvent command{device::InputEvent::Command};
    device::PostInputAsync(command);
    auto painted = [&] {
        const std::vector<COLORREF> colours = taker.Colours();
        return !colours.empty() && colours.back() == RGB(kPaints, 0, 0);
    };
    ASSERT_TRUE(Eventually(painted));
    std::vector<COLORREF> seen;
    for (COLORREF colour : taker.Colours()) {
        if (GetGValue(colour) == 0 && GetBValue(colour) == 0 && GetRValue(colour) != 0) seen.push_back(colour);
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(kPaints)) << "each paint was presented, none skipped";
    for (int i = 0; i < kPaints; ++i) EXPECT_EQ(seen[i], RGB(i + 1, 0, 0));
}

TEST_F(RealTimeTest, WhatTheProgramThrowsLaterIsKeptForTheHost) {
    Record().handlers[WM_COMMAND] = [](HWND, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("broken"); };
    device::Start(TestProgram);
    EXPECT_EQ(device::Failure(), "");
    device::InputEvent command{device::InputEvent::Command};
    device::PostInputAsync(command);
    ASSERT_TRUE(Eventually([] { return device::Exited(); }));
    EXPECT_EQ(device::Failure(), "broken");
    device::Stop();
    EXPECT_EQ(device::Failure(), "broken") << "kept after the thread was joined";
    device::Start(TestProgram);
    EXPECT_EQ(device::Failure(), "") << "until the next program starts";
}

TEST_F(RealTimeTest, ABusyProgramShowsHowLongItHasNotAskedForAMessage) {
    // The host shows its wait indicator from this figure, read on its own thread.
    std::atomic<bool> working{false};
    Record().handlers[WM_COMMAND] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        working = true;
        std::this_thread::sleep_for(700ms);
        working = false;
        return 0;
    };
    device::Start(TestProgram);
    EXPECT_EQ(device::WaitingSince(), 0u);
    device::InputEvent command{device::InputEvent::Command};
    device::PostInputAsync(command);
    ASSERT_TRUE(Eventually([&] { return device::WaitingSince() >= 500; }));
    EXPECT_TRUE(working) << "while it is still at work";
    ASSERT_TRUE(Eventually([&] { return !working && device::WaitingSince() == 0; }));
}

}  // namespace
}  // namespace window_test
