// The clock as the program reads it: GetTickCount is the device clock, and the local
// time is the profile's start time moved on by the device clock, or the host's own
// local time when the profile names none.
#include <ctime>

#include "platform/base_internal.h"
#include "platform/system/system.h"

namespace {

// Calendar arithmetic in UTC, so that no daylight-saving jump touches device time.
void FromCalendar(const tm& calendar, int milliseconds, SYSTEMTIME* time) {
    time->wYear = static_cast<WORD>(calendar.tm_year + 1900);
    time->wMonth = static_cast<WORD>(calendar.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(calendar.tm_wday);
    time->wDay = static_cast<WORD>(calendar.tm_mday);
    time->wHour = static_cast<WORD>(calendar.tm_hour);
    time->wMinute = static_cast<WORD>(calendar.tm_min);
    time->wSecond = static_cast<WORD>(calendar.tm_sec);
    time->wMilliseconds = static_cast<WORD>(milliseconds);
}

}  // namespace

DWORD GetTickCount() { return device::Now(); }

void GetLocalTime(SYSTEMTIME* time) {
    if (time == nullptr) return;
    const device::Profile& profile = device::CurrentProfile();
    tm calendar{};
    if (profile.hasTime) {
        calendar.tm_year = profile.time.wYear - 1900;
        calendar.tm_mon = profile.time.wMonth - 1;
        calendar.tm_mday = profile.time.wDay;
        calendar.tm_hour = profile.time.wHour;
        calendar.tm_min = profile.time.wMinute;
        calendar.tm_sec = profile.time.wSecond;
        // Elapsed device time; unsigned subtraction survives the clock's wrap.
        long long milliseconds = profile.time.wMilliseconds + static_cast<long long>(
                                                                  static_cast<DWORD>(device::Now() - profile.ticks));
        time_t seconds = timegm(&calendar) + static_cast<time_t>(milliseconds / 1000);
        gmtime_r(&seconds, &calendar);
        FromCalendar(calendar, static_cast<int>(milliseconds % 1000), time);
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    localtime_r(&now.tv_sec, &calendar);
    FromCalendar(calendar, static_cast<int>(now.tv_nsec / 1000000), time);
}
