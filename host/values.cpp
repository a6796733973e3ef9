// Value parsing for the host's options and script lines, on host/text's numbers.
#include "host/values.h"

#include <charconv>
#include <ctime>
#include <filesystem>


namespace host {

namespace {

constexpr int kMinYear = 1601;  // the handheld's calendar starts here
constexpr int kMaxYear = 9999;

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so the caller must have checked that it is 1 to 12.
int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Exactly count decimal digits at text[at].
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    // The characters are checked first because from_chars would accept a minus sign and stop
    // quietly at a stray character, reading "1-" as 1.
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    std::from_chars(text.data() + at, text.data() + at + count, value);
    return true;
}

}  // namespace

bool ParseScreen(const std::string& text, int& width, int& height) {
    // The first 'x' separates the sides, so the width cannot be hexadecimal: "0x100x200" gives a
    // width of 0 and is refused. The height can be: "240x0x140" is 240 by 320.
    const size_t by = text.find('x');
    if (by == std::string::npos) return false;
    long long w = 0;
    long long h = 0;
    if (!ParseNumber(text.substr(0, by), kMinScreenSide, kMaxScreenSide, w) ||
        !ParseNumber(text.substr(by + 1), kMinScreenSide, kMaxScreenSide, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseLocale(const std::string& text, device::Locale& locale) {
    if (text == "ja") {
        locale = device::Locale::Japanese;
    } else if (text == "en") {
        locale = device::Locale::English;
    } else {
        return false;
    }
    return true;
}

bool ParseTime(const std::string& text, SYSTEMTIME& time) {
    // YYYY-MM-DDTHH:MM:SS
    constexpr size_t kLength = 19;
    // The length is tested first, which keeps the fixed positions after it within the text.
    if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second)) {
        return false;
    }
    // The month's range is tested before DaysInMonth uses it. 2024-02-29 passes, while 2023-02-29
    // fails because 29 exceeds 28.
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    // Going to seconds and back serves only to get the weekday. Both calls work in UTC, so the
    // host's time zone cannot shift the date; 2024-02-29 gives 4, a Thursday, counting from Sunday
    // as 0.
    const time_t seconds = timegm(&calendar);
    gmtime_r(&seconds, &calendar);
    // Clearing the whole structure sets the milliseconds, which the text does not carry, to zero.
    time = SYSTEMTIME{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDayOfWeek = static_cast<WORD>(calendar.tm_wday);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return true;
}

bool MakeRootFolder(const device::Profile& profile, std::string& reason) {
    const std::filesystem::path folder = profile.root.empty() ? device::DefaultRoot() : profile.root;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::error_code unused;
    // Whether a folder is there now decides, not the result of creating it, so one that already
    // existed is accepted. The separate error code keeps this test from overwriting the creation
    // error used in the reason.
    if (std::filesystem::is_directory(folder, unused)) return true;
    reason = "cannot make the device root " + folder.string() + ": " +
             (error ? error.message() : std::string("not a folder"));
    return false;
}

std::string RootNotHeldReason() {
    return "the device root " + device::Root() + " cannot be used: " + device::RootProblem();
}

}  // namespace host
