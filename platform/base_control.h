// The device's base as a program without a screen drives it (keza-puzzles, the tests
// of the game's core): the profile a device is made from, the base made anew from it,
// and the base's part of what a host needs (the root, file changes, UTF-8).
// The base is the runtime and the system part (rand, wide text files, clock, local
// time, locale, the root and its files, mutexes); windows, drawing, the shell, boxes
// and dialogs are the rest of the device (platform/control.h), which builds on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Called after the device renamed or deleted one of its files, as every save of the
// game ends (a replacement renamed over the file), on the program's thread: the web
// page copies the root into the browser's storage then. nullptr removes it.
void SetFileListener(std::function<void()> listener);
// The device's wide text and the host's UTF-8.
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

// Whether the device holds its root since Reset: one program, one root. A root in use
// by another program, or one whose lock cannot be taken (a missing or read-only root
// without its lock file, a file system without locks), is not held, and then every
// file of the device is missing for the program; only the device's own folder,
// .device, is reached, so that a second program still finds the first one's window.
enum class RootStatus { Held, InUse, Unusable };
RootStatus CurrentRootStatus();
// Why the root is not held, for a message that names the root; empty when held.
std::string RootProblem();
// The root's host path (its files are reached through platform/system/root.h).
std::string Root();

// The device clock in milliseconds (GetTickCount), and the clock set to a value: a
// real-time clock runs on from it (the web page's device, resumed, counts none of the
// time it was suspended).
DWORD Now();
void SetNow(DWORD ticks);

// The profile the device was last made from, and the screen it gave.
const Profile& CurrentProfile();
// 2 when the screen was at least 480 pixels wide at Reset, else 1.
int Scale();
int ScreenWidth();
int ScreenHeight();

// Records the base keeps since the last reset.
struct MouseEventRecord {
    DWORD flags;
    DWORD dx;
    DWORD dy;
    DWORD data;
};
std::vector<MouseEventRecord> MouseEvents();
// How many mouse events there have been since Reset. Any thread.
size_t MouseEventCount();
bool SipShown();
struct ProcessRecord {
    std::wstring application;
    std::wstring commandLine;
};
std::vector<ProcessRecord> Processes();

// The base made anew from the profile: handles and mutexes let go of, the profile and
// the clock, the root and its folders, the records, this process's published windows
// withdrawn. A program on the base alone starts the device with this; Reset
// (platform/control.h) does it too, after ending the program, and then the rest.
void ResetSystem(const Profile& profile);

}  // namespace device
