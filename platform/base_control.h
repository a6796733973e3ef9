// The device's base as a program without a screen drives it (keza-puzzles, the tests
// of the game's core): the profile a device is made from, and the base made anew from
// it. The base is the runtime and the system part (rand, wide text files, clock, local
// time, locale, the root and its files, mutexes); windows, drawing, the shell, boxes
// and dialogs are the rest of the device (platform/control.h), which builds on it.
#pragma once

#include <string>

#include "platform/types.h"

namespace device {

enum class Locale { English, Japanese };

struct Profile {
    int width = 240;
    int height = 320;
    int dpi = 0;  // LOGPIXELSX; 0 gives 96 * scale
    Locale locale = Locale::English;
    DWORD ticks = 0;          // GetTickCount when the device starts
    bool hostTicks = false;   // start at HostTicks() instead: a device that has been on since the host booted
    bool hasTime = false;     // false: local time comes from the host
    SYSTEMTIME time{};        // local time when the device starts
    std::string root;         // host folder of the device root; empty: DefaultRoot()
    std::string exeName = "keza";  // the module is "\Program Files\Keza\" + exeName + ".exe"
    bool realTime = false;    // the clock follows the host's (desktop); else it moves only by Advance
};

// The host machine's milliseconds since it booted (time asleep included), modulo
// 2^32 as the handheld's tick count wraps.
DWORD HostTicks();

// Locale from LC_ALL, LC_MESSAGES or LANG, the first one set: Japanese when it starts with "ja".
Locale LocaleFromEnvironment();
// $XDG_DATA_HOME/keza/device, or ~/.local/share/keza/device.
std::string DefaultRoot();

// The base made anew from the profile: handles and mutexes let go of, the profile and
// the clock, the root and its folders, the records, this process's published windows
// withdrawn. A program on the base alone starts the device with this; Reset
// (platform/control.h) does it too, after ending the program, and then the rest.
void ResetSystem(const Profile& profile);

}  // namespace device
