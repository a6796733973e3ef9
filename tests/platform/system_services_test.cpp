// The system services the program reads at start and while it runs: module path,
// locale, screen metrics and scale, the device clock and local time, and the
// default root taken from the environment.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cwchar>
#include <thread>

#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class SavedEnvironment {
public:
    // The value is copied into a string because a later setenv may invalidate what getenv
    // returned. The flag records whether the variable existed at all, so an unset variable and an
    // empty one are put back differently.
    explicit SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = getenv(name);
            saved.push_back({name, value != nullptr, value != nullptr ? value : ""});
        }
    }
    // Runs at scope end even when a fatal assertion leaves the test early, so the next test in
    // this process finds the environment as it was.
    ~SavedEnvironment() {
        for (const Saved& s : saved) {
            if (s.set) setenv(s.name, s.value.c_str(), 1);
            else unsetenv(s.name);
        }
    }
    // A null value removes the variable, which lets a case table tell "not set" (null) from "set
    // but empty" ("").
    static void Set(const char* name, const char* value) {
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    struct Saved {
        // Borrowed, not copied: the name must outlive this object, as the string literals passed
        // by the tests do.
        const char* name;
        bool set;
        std::string value;
    };
    // Filled once in the constructor and read only by the destructor. Set does not add to it, so a
    // variable changed through Set is restored only if the constructor was given its name.
    std::vector<Saved> saved;
};

// Adds nothing to the base; each test gets a fresh root, and ResetWith changes the rest of the
// profile while keeping that root.
class SystemServices : public device_test::DeviceRootTest {};

TEST_F(SystemServices, ModuleFileNameFollowsTheExecutableName) {
    wchar_t buffer[128];
    // The result counts characters without the terminator: 14 for "\Program Files", 5 for "\Keza"
    // and 9 for "\keza.exe" make 28.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 128), 28u);
    EXPECT_STREQ(buffer, L"\\Program Files\\Keza\\keza.exe");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

    device::Profile diagnostic;
    // One letter more than the default name, so the length below grows from 28 to 29; the folder
    // stays the same.
    diagnostic.exeName = "kezaA";
    ResetWith(diagnostic);
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 128), 29u);
    EXPECT_STREQ(buffer, L"\\Program Files\\Keza\\kezaA.exe");
}

// A cut path is still terminated, and the result is then the buffer size rather than the text
// length. With size 10 the buffer gets the nine characters "\Program " and a terminator, and the
// call returns 10. With size 1 only the terminator fits.
TEST_F(SystemServices, ModuleFileNameCutToASmallBuffer) {
    const wchar_t kUntouched = L'#';
    // 29 holds the 28 characters and the terminator; 28 and less must cut.
    struct Case {
        DWORD size;
        DWORD result;
        const wchar_t* text;
        DWORD error;
    } cases[] = {
        {29, 28, L"\\Program Files\\Keza\\keza.exe", ERROR_SUCCESS},
        {28, 28, L"\\Program Files\\Keza\\keza.ex", ERROR_INSUFFICIENT_BUFFER},
        {10, 10, L"\\Program ", ERROR_INSUFFICIENT_BUFFER},
        {1, 1, L"", ERROR_INSUFFICIENT_BUFFER},
    };
    for (const Case& c : cases) {
        wchar_t buffer[40];
        std::wmemset(buffer, kUntouched, 40);
        // A value that no case expects, so the check below passes only if the call itself sets the
        // last error, to ERROR_SUCCESS as well when the path fits.
        SetLastError(ERROR_INVALID_PARAMETER);
        EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, c.size), c.result) << "size " << c.size;
        EXPECT_STREQ(buffer, c.text) << "size " << c.size;
        EXPECT_EQ(GetLastError(), c.error) << "size " << c.size;
        // Everything from index size onward must still hold the filler, which shows that nothing
        // is written past the size given, even though the real array has 40 places.
        for (int i = static_cast<int>(c.size); i < 40; ++i) ASSERT_EQ(buffer[i], kUntouched) << "size " << c.size;
    }
    // Size 0 leaves no room even for a terminator: the call returns 0 and must not write through
    // the pointer.
    wchar_t untouched = kUntouched;
    EXPECT_EQ(GetModuleFileNameW(nullptr, &untouched, 0), 0u);
    EXPECT_EQ(untouched, kUntouched);
}

TEST_F(SystemServices, LocaleIdentifierFollowsTheProfile) {
    device::Profile japanese;
    japanese.locale = device::Locale::Japanese;
    ResetWith(japanese);
    // The primary language is the low ten bits of the identifier: 0x0411 gives 0x11 for Japanese,
    // and 0x0409 below gives 0x09 for English.
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0411u);
    EXPECT_EQ(PRIMARYLANGID(GetSystemDefaultLCID()), LANG_JAPANESE);
    // A default profile must come out as English, also after a Japanese one was in force.
    ResetWith(device::Profile{});
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0409u);
    EXPECT_EQ(PRIMARYLANGID(GetSystemDefaultLCID()), LANG_ENGLISH);
}

// The first variable that is set and not empty decides alone, in the order LC_ALL, LC_MESSAGES,
// LANG. So "C" in LC_ALL gives English although LANG is Japanese. The last two cases show that
// "JA_JP" in capitals and a lone "j" do not count as Japanese.
TEST(SystemLocale, EnvironmentPicksTheFirstVariableSet) {
    SavedEnvironment saved({"LC_ALL", "LC_MESSAGES", "LANG"});
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        device::Locale expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, device::Locale::English},
        {nullptr, nullptr, "ja_JP.UTF-8", device::Locale::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", device::Locale::English},
        {"C", nullptr, "ja_JP.UTF-8", device::Locale::English},
        {"ja_JP.eucJP", nullptr, "en_US.UTF-8", device::Locale::Japanese},
        {nullptr, "ja", "en_GB", device::Locale::Japanese},
        {nullptr, "en_GB", "ja_JP", device::Locale::English},
        {"", "", "ja_JP.UTF-8", device::Locale::Japanese},  // empty counts as not set
        {nullptr, nullptr, "JA_JP", device::Locale::English},
        {nullptr, nullptr, "j", device::Locale::English},
    };
    // All three variables are written in each round, so neither the host's settings nor the
    // previous case can leak into this one.
    for (const Case& c : cases) {
        SavedEnvironment::Set("LC_ALL", c.all);
        SavedEnvironment::Set("LC_MESSAGES", c.messages);
        SavedEnvironment::Set("LANG", c.lang);
        EXPECT_EQ(device::LocaleFromEnvironment(), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(SystemDefaultRoot, FromTheDataHomeOrTheHomeFolder) {
    // Must come before the first Set, as it records the values to put back.
    SavedEnvironment saved({"XDG_DATA_HOME", "HOME"});
    SavedEnvironment::Set("HOME", "/home/player");
    SavedEnvironment::Set("XDG_DATA_HOME", "/data/share");
    EXPECT_EQ(device::DefaultRoot(), "/data/share/keza/device");
    // Without a data home the folder is built from HOME with .local/share between. The relative
    // path further down is treated as if the variable were not set, so the root does not depend on
    // the working directory.
    SavedEnvironment::Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(device::DefaultRoot(), "/home/player/.local/share/keza/device");
    SavedEnvironment::Set("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(device::DefaultRoot(), "/home/player/.local/share/keza/device");
}

// The scale is 2 from a width of 480 upward and 1 below it, hence the pair 479 and 480. Height
// plays no part: 240x400 stays at 1 and 800x480 gets 2.
TEST_F(SystemServices, ScaleIsFixedByTheWidthAtReset) {
    struct Case {
        int width;
        int height;
        int scale;
    } cases[] = {{240, 320, 1}, {479, 640, 1}, {480, 640, 2}, {240, 240, 1}, {320, 240, 1},
                 {640, 480, 2}, {240, 400, 1}, {480, 800, 2}, {800, 480, 2}};
    for (const Case& c : cases) {
        device::Profile screen;
        screen.width = c.width;
        screen.height = c.height;
        ResetWith(screen);
        EXPECT_EQ(device::Scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.width);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.height);
    }
    // Turning the device changes the metrics, never the scale.
    device::SetScreenSize(480, 320);
    EXPECT_EQ(device::ScreenWidth(), 480);
    EXPECT_EQ(device::ScreenHeight(), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
    EXPECT_EQ(device::Scale(), 2);
    // An index that is neither screen width nor height here answers 0.
    EXPECT_EQ(GetSystemMetrics(42), 0);
}

TEST_F(SystemServices, ManualClockMovesOnlyWhenSet) {
    device::Profile start;
    start.ticks = 123456;
    ResetWith(start);
    EXPECT_FALSE(device::RealTimeClock());
    EXPECT_EQ(GetTickCount(), 123456u);
    // Real time passes here, and the manual clock must not notice it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(device::Now(), 123456u);
    // SetNow takes an absolute count, not a step: 123456 + 998 = 124454. The profile keeps its
    // starting ticks, as the last check shows.
    device::SetNow(123456 + 998);
    EXPECT_EQ(GetTickCount(), 124454u);
    EXPECT_EQ(device::CurrentProfile().ticks, 123456u);
}

TEST_F(SystemServices, RealTimeClockFollowsTheHost) {
    device::Profile live;
    // This start lies 16 ticks before the 32-bit count returns to 0, so the 30 ms sleep below is
    // sure to cross the wrap.
    live.ticks = 0xFFFFFFF0u;  // wraps within the test, as the handheld's count does
    live.realTime = true;
    ResetWith(live);
    EXPECT_TRUE(device::RealTimeClock());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Unsigned subtraction stays right across the wrap: a count of 14 minus 0xFFFFFFF0 is 30.
    // Comparing the two counts directly would fail, as the later one is smaller.
    DWORD elapsed = GetTickCount() - live.ticks;
    EXPECT_GE(elapsed, 30u);
    // A wide upper bound, so that a slow or busy host does not fail the test.
    EXPECT_LT(elapsed, 60000u);
    // In real time SetNow only moves the count and the clock runs on from there, so the checks
    // accept a range instead of exactly 5000.
    device::SetNow(5000);
    EXPECT_GE(device::Now(), 5000u);
    EXPECT_LT(device::Now(), 65000u);
}

// SYSTEMTIME lists the weekday third, before the day. The starts leave it 0 and the results must
// carry the real one, so it is worked out from the date: 7 March 2024 gives 4, Thursday. Adding 15
// hours and 500 ms to 09:05:03 gives 00:05:03.500 on the 8th. The February cases cover a leap and
// a common year, the last one the turn of the year.
TEST_F(SystemServices, LocalTimeMovesWithTheDeviceClock) {
    struct Case {
        SYSTEMTIME start;
        DWORD elapsed;
        SYSTEMTIME expected;
    } cases[] = {
        {{2024, 3, 0, 7, 9, 5, 3, 0}, 0, {2024, 3, 4, 7, 9, 5, 3, 0}},
        {{2024, 3, 0, 7, 9, 5, 3, 0}, 15 * 3600 * 1000 + 500, {2024, 3, 5, 8, 0, 5, 3, 500}},
        {{2024, 2, 0, 28, 23, 59, 59, 600}, 400, {2024, 2, 4, 29, 0, 0, 0, 0}},
        {{2023, 2, 0, 28, 23, 59, 59, 0}, 1000, {2023, 3, 3, 1, 0, 0, 0, 0}},
        {{2023, 12, 0, 31, 23, 59, 59, 0}, 2000, {2024, 1, 1, 1, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        device::Profile timed;
        timed.hasTime = true;
        timed.time = c.start;
        // A start other than 0, so the time must move by the difference from the profile's ticks
        // and not by the raw count.
        timed.ticks = 1000;
        ResetWith(timed);
        device::SetNow(1000 + c.elapsed);
        SYSTEMTIME now{};
        GetLocalTime(&now);
        const SYSTEMTIME& e = c.expected;
        EXPECT_EQ(now.wYear, e.wYear);
        EXPECT_EQ(now.wMonth, e.wMonth);
        EXPECT_EQ(now.wDay, e.wDay);
        EXPECT_EQ(now.wDayOfWeek, e.wDayOfWeek);
        EXPECT_EQ(now.wHour, e.wHour);
        EXPECT_EQ(now.wMinute, e.wMinute);
        EXPECT_EQ(now.wSecond, e.wSecond);
        EXPECT_EQ(now.wMilliseconds, e.wMilliseconds);
    }
}

// time() reads a coarse clock that may lag the real-time clock by a tick, so the
// bracket reads the same clock as the device.
time_t RealTimeSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

TEST_F(SystemServices, LocalTimeWithoutAProfileTimeIsTheHosts) {
    // The two readings bracket the call, so the reported second must lie between them even if a
    // second ends in the middle.
    time_t before = RealTimeSeconds();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    time_t after = RealTimeSeconds();
    tm calendar{};
    // tm counts years from 1900 and months from 0, SYSTEMTIME from year 0 and month 1.
    calendar.tm_year = now.wYear - 1900;
    calendar.tm_mon = now.wMonth - 1;
    calendar.tm_mday = now.wDay;
    calendar.tm_hour = now.wHour;
    calendar.tm_min = now.wMinute;
    calendar.tm_sec = now.wSecond;
    // Lets mktime find out whether summer time applies; a fixed 0 would put the result an hour off
    // while it does.
    calendar.tm_isdst = -1;
    // mktime also fills in tm_wday from the date, which the weekday check below relies on.
    // Milliseconds have no place in tm and are checked by themselves.
    time_t reported = mktime(&calendar);
    EXPECT_GE(reported, before);
    EXPECT_LE(reported, after);
    EXPECT_EQ(now.wDayOfWeek, calendar.tm_wday);
    EXPECT_LT(now.wMilliseconds, 1000);
}

}  // namespace
