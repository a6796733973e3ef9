// The play clock on a running game: ticks of the 998 ms timer count seconds into the
// label and send the two keep-awake mouse events; the count stops at 9999; a paused
// clock, keepAwake 0 and an open box each hold back what they should; the label
// draws its text in gridColour on white, its top rows above the client area.
#include <climits>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "play/timer.h"
#include "resources/resource.h"
#include "tests/app/game_fixture.h"

namespace {

using app_test::GameTest;
using keza::board;

constexpr DWORD kTick = keza::kPlayTimerPeriod;
constexpr UINT kHintCommand = 32779;

void ExpectKeepAwakePairs(const std::vector<device::MouseEventRecord>& events, size_t pairs) {
    ASSERT_EQ(events.size(), 2 * pairs);
    for (size_t i = 0; i < events.size(); i += 2) {
        EXPECT_EQ(events[i].flags, static_cast<DWORD>(MOUSEEVENTF_ABSOLUTE));
        EXPECT_EQ(events[i].dx, 0u);
        EXPECT_EQ(events[i].dy, 0u);
        EXPECT_EQ(events[i].data, 0u);
        EXPECT_EQ(events[i + 1].flags, static_cast<DWORD>(MOUSEEVENTF_MOVE));
        EXPECT_EQ(events[i + 1].dx, 480u);
        EXPECT_EQ(events[i + 1].dy, 800u);
        EXPECT_EQ(events[i + 1].data, 0u);
    }
}

TEST_F(GameTest, EachTickCountsShowsAndKeepsTheDeviceAwake) {
    StartGame();
    device::Advance(kTick - 1);
    EXPECT_EQ(board.elapsedSeconds, 0) << "no tick before the period is over";
    EXPECT_EQ(device::WindowText(board.timerLabel), L"*");
    EXPECT_TRUE(device::MouseEvents().empty());

    device::Advance(1 + 2 * kTick);
    EXPECT_EQ(board.elapsedSeconds, 3);
    EXPECT_EQ(device::WindowText(board.timerLabel), L"3");
    ExpectKeepAwakePairs(device::MouseEvents(), 3);
}

struct CapCase {
    int32_t before;
    int32_t after;
};

TEST_F(GameTest, CountStopsAtTheCap) {
    StartGame();
    for (const CapCase& c : {CapCase{9998, 9999}, CapCase{9999, 9999}, CapCase{INT32_MAX, 9999},
                             CapCase{12, 13}}) {
        board.elapsedSeconds = c.before;
        device::Advance(kTick);
        EXPECT_EQ(board.elapsedSeconds, c.after) << "from " << c.before;
        EXPECT_EQ(device::WindowText(board.timerLabel), std::to_wstring(c.after)) << "from " << c.before;
    }
}

TEST_F(GameTest, PausedClockLeavesTheLabelAndSendsNothing) {
    StartGame();
    device::Advance(kTick);
    ASSERT_EQ(device::WindowText(board.timerLabel), L"1");
    const size_t events = device::MouseEvents().size();
    // Paused by its command, or by a value other than 1 (as a loaded game may bring).
    for (int32_t paused : {0, 2, -1}) {
        board.timerRunning = paused;
        device::Advance(3 * kTick);
        EXPECT_EQ(board.elapsedSeconds, 1) << "timerRunning " << paused;
        EXPECT_EQ(board.timerRunning, paused);
        EXPECT_EQ(device::WindowText(board.timerLabel), L"1");
        EXPECT_EQ(device::MouseEvents().size(), events);
    }
    board.timerRunning = 1;
    device::Advance(kTick);
    EXPECT_EQ(board.elapsedSeconds, 2);
}

TEST_F(GameTest, ToggleCommandPausesWithoutTouchingTheLabel) {
    StartGame();
    device::Advance(kTick);
    device::Command(IDC_TIMER_LABEL);
    EXPECT_EQ(board.timerRunning, 0);
    device::Advance(2 * kTick);
    EXPECT_EQ(board.elapsedSeconds, 1);
    EXPECT_EQ(device::WindowText(board.timerLabel), L"1");
}

TEST_F(GameTest, KeepAwakeOffStillCountsButSendsNoEvents) {
    StartGame();
    board.keepAwake = 0;
    device::Advance(2 * kTick);
    EXPECT_EQ(board.elapsedSeconds, 2);
    EXPECT_EQ(device::WindowText(board.timerLabel), L"2");
    EXPECT_TRUE(device::MouseEvents().empty());
    // Only exactly 1 sends them.
    board.keepAwake = 2;
    device::Advance(kTick);
    EXPECT_TRUE(device::MouseEvents().empty());
}

TEST_F(GameTest, ClockCountsWhileABoxIsOpenButSendsNoEvents) {
    StartGame();
    // A board filled with its answer has no hint to give, so the hint shows its box;
    // the box stays open for five and a half timer periods of device time, which the
    // device lets pass before the command returns.
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) board.cells[x][y] = board.answer[x][y];
    }
    device::QueueAnswer(IDOK, 5 * kTick + kTick / 2);
    device::Command(kHintCommand);
    ASSERT_EQ(device::Boxes().size(), 1u);
    EXPECT_EQ(device::Boxes()[0].answer, IDOK) << "the box has closed";
    EXPECT_EQ(board.elapsedSeconds, 5) << "the clock counts during the box";
    EXPECT_TRUE(device::MouseEvents().empty()) << "but the box, not the game, is in front";

    device::Advance(kTick);
    EXPECT_EQ(board.elapsedSeconds, 6);
    ExpectKeepAwakePairs(device::MouseEvents(), 1);
}

struct LabelCase {
    int width;
    int height;
};

class ClockLabelPixels : public GameTest, public ::testing::WithParamInterface<LabelCase> {};

// The label's pixels are its text drawn right-aligned in gridColour on white in a
// box of 27 x (17 - scale) units, shown from its row 2 * scale on: rows above the
// client area are cut off.
TEST_P(ClockLabelPixels, TextInGridColourOnWhiteWithTheTopRowsClipped) {
    profile.width = GetParam().width;
    profile.height = GetParam().height;
    StartGame();
    const int s = board.scale;
    const COLORREF ink = RGB(0, 160, 0);
    board.gridColour = ink;
    board.elapsedSeconds = 41;
    device::Advance(kTick);
    ASSERT_EQ(device::WindowText(board.timerLabel), L"42");

    device::Surface expected;
    expected.Resize(27 * s, (17 - s) * s, RGB(255, 255, 255));
    device::DrawTextLine(expected, {0, 0, expected.width, expected.height}, L"42", 13 * s, ink,
                         device::Align::Right);
    int inked = 0;
    int mismatches = 0;
    for (int y = 2 * s; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const COLORREF want = expected.Get(x, y);
            if (want != RGB(255, 255, 255)) ++inked;
            if (ClientPixel(x, y - 2 * s) != want) ++mismatches;
        }
    }
    EXPECT_GT(inked, 10 * s) << "the text shows below the cut";
    EXPECT_EQ(mismatches, 0);
    // Its own rectangle starts above the client area.
    RECT label{};
    ASSERT_TRUE(GetWindowRect(board.timerLabel, &label));
    EXPECT_EQ(label.left, 0);
    EXPECT_EQ(label.top, NavigationBar() - 2 * s);
}

INSTANTIATE_TEST_SUITE_P(Scales, ClockLabelPixels,
                         ::testing::Values(LabelCase{240, 320}, LabelCase{480, 640}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
