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
// written is said on standard error and the game starts all the same), calls
// beforeStart when given (a script queues its answers there), then starts the program;
// it returns once the program first waits for input. What the program throws before
// then reaches the caller (device::Start).
void StartGame(const device::Profile& profile, const device::Program& program = RunGame,
               const std::function<void()>& beforeStart = nullptr);

}  // namespace host
