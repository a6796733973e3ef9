// The desktop host: the device screen in an SDL2 window, zoomed by a whole factor.
// The program runs on the device's program thread; this thread handles the window's
// events, so a long load never makes the desktop think the window hangs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control.h"

namespace host {

struct DesktopOptions {
    int zoom = 0;              // the window's zoom; 0: the largest whole factor (up to 3) that fits the desktop
    int savedZoom = 0;         // with zoom 0: the zoom kept from the last run, lowered to fit the desktop
    std::string settingsPath;  // the screen profile and zoom are saved there at the end; empty: not saved
    uint32_t closeGrace = 5000;  // milliseconds a program may take to end after a close request
    int textureLimit = 0;        // > 0: a smaller largest screen side than the renderer's own
};

// Runs the program on a device of the profile (its clock is made real-time) in a
// desktop window. Returns the program's exit status; 1 with a message on standard
// error when no window can open, when the program throws, when it does not end
// within closeGrace of the window's close request (it is stopped), or when the
// window cannot take the screen's new size. The program thread has ended on return.
int RunDesktop(device::Profile profile, const DesktopOptions& options, const device::Program& program);

}  // namespace host
