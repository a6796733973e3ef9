// The device's profile and its clock: what Reset was given, the scale and screen size
// derived from it, and the millisecond clock behind GetTickCount and the timers.
// A manual clock holds the value last set (the profile's ticks at start); a real-time
// clock adds the milliseconds of a steady host clock since Reset to the profile's ticks.
// A profile with hostTicks starts from the host's time since boot, as a handheld that
// was switched on long before the program starts; CurrentProfile().ticks then holds
// the value it started from.
#include <atomic>
#include <chrono>
#include <ctime>

#include "platform/base_internal.h"
#include "platform/system/system_state.h"

namespace device {

namespace {

// Screens at least this wide at start draw everything twice as large.
constexpr int kDoubleScaleWidth = 480;

Profile profile;
int scale = 1;
std::atomic<int> screenWidth{240};
std::atomic<int> screenHeight{320};

// Manual clock: the current value. Real-time clock: the value at realTimeStart.
std::atomic<DWORD> clockBase{0};
std::chrono::steady_clock::time_point realTimeStart;

}  // namespace

DWORD HostTicks() {
    timespec since{};
    // Where the boot clock is missing (the web page's libc), the monotonic one also
    // starts near the host's boot.
    if (clock_gettime(CLOCK_BOOTTIME, &since) != 0) clock_gettime(CLOCK_MONOTONIC, &since);
    // Unsigned arithmetic: the count wraps at 2^32 like the handheld's.
    return static_cast<DWORD>(static_cast<unsigned long long>(since.tv_sec) * 1000u +
                              static_cast<unsigned long long>(since.tv_nsec) / 1000000u);
}

void ResetProfile(const Profile& next) {
    profile = next;
    if (next.hostTicks) profile.ticks = HostTicks();
    scale = next.width >= kDoubleScaleWidth ? 2 : 1;
    screenWidth = next.width;
    screenHeight = next.height;
    clockBase = profile.ticks;
    realTimeStart = std::chrono::steady_clock::now();
}

const Profile& CurrentProfile() { return profile; }

int Scale() { return scale; }

int ScreenWidth() { return screenWidth; }

int ScreenHeight() { return screenHeight; }

void SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

bool RealTimeClock() { return profile.realTime; }

DWORD Now() {
    if (!profile.realTime) return clockBase;
    auto elapsed = std::chrono::steady_clock::now() - realTimeStart;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // The handheld's tick count wraps at 2^32 like this sum does.
    return clockBase + static_cast<DWORD>(ms);
}

void SetNow(DWORD ticks) {
    if (profile.realTime) {
        // Keep a real-time clock running from the value given.
        realTimeStart = std::chrono::steady_clock::now();
    }
    clockBase = ticks;
}

}  // namespace device
