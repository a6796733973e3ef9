// Timers on a manual clock: an Advance stops at every due time and the program takes
// each tick before the clock moves on; a program that was busy for several periods
// gets one tick, and the next one comes at the first due time after it. The clock
// wraps at 2^32: ticks, advances longer than 2^31 ms and box deadlines keep their
// order across the wrap.
#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

constexpr UINT kClockTimer = 32613;
constexpr UINT kPeriod = 998;

class Timers : public WindowTest {
protected:
    // The test program with a timer of the given period started at creation.
    void StartWithTimer(UINT period) {
        Record().handlers[WM_CREATE] = [period](HWND window, WPARAM, LPARAM) -> LRESULT {
            SetTimer(window, kClockTimer, period, nullptr);
            return 0;
        };
        device::Start(TestProgram);
        ASSERT_FALSE(device::Exited());
    }

    static std::vector<DWORD> TickTimes() {
        std::vector<DWORD> times;
        for (const Logged& tick : Messages(WM_TIMER)) times.push_back(tick.time);
        return times;
    }
};

TEST_F(Timers, TenPeriodsGiveTenTicksEachAtItsOwnTime) {
    StartWithTimer(kPeriod);
    device::Advance(10 * kPeriod);
    std::vector<DWORD> expected;
    for (DWORD k = 1; k <= 10; ++k) expected.push_back(k * kPeriod);
    EXPECT_EQ(TickTimes(), expected) << "each tick is handled at its due time, before the clock moves on";
    EXPECT_EQ(GetTickCount(), 10 * kPeriod);
    for (const Logged& tick : Messages(WM_TIMER)) EXPECT_EQ(tick.wParam, kClockTimer);
}

TEST_F(Timers, NoTickBeforeTheFirstPeriodEnds) {
    StartWithTimer(kPeriod);
    device::Advance(kPeriod - 1);
    EXPECT_EQ(Count(WM_TIMER), 0u);
    EXPECT_EQ(GetTickCount(), kPeriod - 1);
    device::Advance(1);
    EXPECT_EQ(TickTimes(), std::vector<DWORD>{kPeriod});
}

TEST_F(Timers, ABusyProgramGetsOneTickNotTen) {
    // The first tick's handler works for ten periods of device time.
    bool worked = false;
    Record().handlers[WM_TIMER] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        if (!worked) {
            worked = true;
            device::SetNow(GetTickCount() + 10 * kPeriod);
        }
        return 0;
    };
    StartWithTimer(kPeriod);
    device::Advance(kPeriod);
    // The one tick that was pending while it worked, at 11 * 998; the missed periods
    // make none of their own.
    EXPECT_EQ(TickTimes(), (std::vector<DWORD>{kPeriod, 11 * kPeriod}));
    // The next due time, counted from the start, is 12 * 998.
    device::Advance(kPeriod - 1);
    EXPECT_EQ(Count(WM_TIMER), 2u);
    device::Advance(1);
    EXPECT_EQ(TickTimes(), (std::vector<DWORD>{kPeriod, 11 * kPeriod, 12 * kPeriod}));
}

TEST_F(Timers, TwoTimersTickInTheOrderTheyAreDue) {
    Record().handlers[WM_CREATE] = [](HWND window, WPARAM, LPARAM) -> LRESULT {
        SetTimer(window, 1, 300, nullptr);
        SetTimer(window, 2, 500, nullptr);
        return 0;
    };
    device::Start(TestProgram);
    device::Advance(1000);
    std::vector<std::pair<WPARAM, DWORD>> ticks;
    for (const Logged& tick : Messages(WM_TIMER)) ticks.push_back({tick.wParam, tick.time});
    const std::vector<std::pair<WPARAM, DWORD>> expected{{1, 300}, {2, 500}, {1, 600}, {1, 900}, {2, 1000}};
    EXPECT_EQ(ticks, expected);
}

TEST_F(Timers, SettingAgainRestartsTheCountAndKillingStopsIt) {
    StartWithTimer(kPeriod);
    device::Advance(500);
    HWND window = device::MainWindow();
    SetTimer(window, kClockTimer, kPeriod, nullptr);  // restarted at 500
    device::Advance(kPeriod);
    EXPECT_EQ(TickTimes(), std::vector<DWORD>{500 + kPeriod});
    EXPECT_TRUE(KillTimer(window, kClockTimer));
    EXPECT_FALSE(KillTimer(window, kClockTimer)) << "no such timer any more";
    device::Advance(5 * kPeriod);
    EXPECT_EQ(Count(WM_TIMER), 1u);
}

TEST_F(Timers, ATimerOfAWindowThatIsGoneNeverTicks) {
    StartWithTimer(kPeriod);
    HWND window = device::MainWindow();
    Record().handlers[WM_DESTROY] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    ASSERT_TRUE(DestroyWindow(window));
    device::Advance(3 * kPeriod);
    EXPECT_EQ(Count(WM_TIMER), 0u);
    EXPECT_EQ(SetTimer(window, kClockTimer, kPeriod, nullptr), 0u) << "a destroyed window takes no timer";
}

// Just short of the wrap: 2^32 - 2500.
constexpr DWORD kNearWrap = 0xFFFFF63C;

TEST_F(Timers, TicksKeepTheirPeriodAcrossTheWrap) {
    profile.ticks = kNearWrap;
    ResetWith(profile);
    StartWithTimer(kPeriod);
    device::Advance(5 * kPeriod);
    std::vector<DWORD> expected;
    for (DWORD k = 1; k <= 5; ++k) expected.push_back(kNearWrap + k * kPeriod);  // the last three past 0
    EXPECT_EQ(TickTimes(), expected);
    EXPECT_EQ(GetTickCount(), kNearWrap + 5 * kPeriod);
    EXPECT_LT(GetTickCount(), kNearWrap) << "the clock wrapped";
}

TEST_F(Timers, AdvancesLongerThanHalfTheClockMoveItAllTheWay) {
    constexpr UINT kBillion = 1000000000;
    struct Case {
        DWORD start;
        DWORD amount;
        size_t ticks;  // of a timer with a period of a billion ms
    };
    const Case cases[] = {
        {0, 0x80000000, 2},          // 2^31: the first length a signed difference cannot order
        {kNearWrap, 3000000000, 3},  // across the wrap
        {5, 0xFFFFFFFF, 4},          // the longest, back to 4 ms before the start
    };
    for (const Case& c : cases) {
        profile.ticks = c.start;
        ResetWith(profile);
        Record() = Recorder{};
        StartWithTimer(kBillion);
        device::Advance(c.amount);
        EXPECT_EQ(GetTickCount(), static_cast<DWORD>(c.start + c.amount)) << c.amount;
        std::vector<DWORD> expected;
        for (DWORD k = 1; k <= c.ticks; ++k) expected.push_back(c.start + k * kBillion);
        EXPECT_EQ(TickTimes(), expected) << c.amount;
        device::Stop();
    }
}

TEST_F(Timers, APeriodTooLongToOrderIsCutToTheLongest) {
    StartWithTimer(0xFFFFFFFF);
    device::Advance(0x7FFFFFFE);
    EXPECT_EQ(Count(WM_TIMER), 0u);
    device::Advance(1);
    EXPECT_EQ(TickTimes(), std::vector<DWORD>{0x7FFFFFFF});
}

}  // namespace
}  // namespace window_test
