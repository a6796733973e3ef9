// How every host starts the game: the device made anew from the profile, the help
// pages put in its program folder, and the game's WinMain started on the device's
// program thread. The desktop window, the script runner and the web page differ only
// in the profile they give and in what they do before the program starts.
#pragma once

#include <functional>

#include "platform/control.h"

namespace host {

// The game as a device program: WinMain as the handheld's shell calls it (no command
// line, the window shown). Its status is the program's exit code.
int RunGame(HINSTANCE instance);

// Resets the device from the profile, installs the help pages (a page that cannot be
// written is said on standard error and the game starts all the same; on a root the
// device does not hold none is written), then calls beforeStart when given: the host
// looks at the root and queues a script's answers there, and false from it keeps the
// program from starting. Then starts the program and returns once it first waits for
// input. False when beforeStart kept it from starting. What the program throws before
// its first wait reaches the caller (device::Start).
bool StartGame(const device::Profile& profile, const device::Program& program = RunGame,
               const std::function<bool()>& beforeStart = nullptr);

}  // namespace host
