// The desktop host: the device screen in an SDL2 window, zoomed by a whole factor.
// The program runs on the device's program thread; this thread handles the window's
// events, so a long load never makes the desktop think the window hangs.
#pragma once

#include "platform/control.h"

namespace host {

// Runs the program on a device of the profile (its clock is made real-time) in a
// desktop window; returns the program's exit status, or 1 when no window can open.
int RunDesktop(device::Profile profile, int zoom, const device::Program& program);

}  // namespace host
