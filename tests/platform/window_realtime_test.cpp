// The device on a clock that follows the host's, as the desktop host drives it: input
// arrives without waiting for the program, frames are published for the host to take,
// and the host's close request ends the program through the window's own close path.
#include <chrono>
#include <thread>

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

}  // namespace
}  // namespace window_test
