// The automation script: one command a line, run on a headless device, the game on
// the device's program thread and this runner as its controller. Each line returns
// once the game waits for input again, so every line sees the effect of the ones
// before it.
#pragma once

#include <string>

#include "platform/control.h"

namespace host {

// Exit statuses of a run besides the game's own.
constexpr int kStatusFailed = 1;       // a screenshot or dump could not be written, or the game failed
constexpr int kStatusMalformed = 2;    // a line (or the command line) the runner cannot take
constexpr int kStatusBoxWaiting = 3;   // a box or file dialog opened with no answer queued

// Runs the script on a device made from profile (its device lines may change it);
// returns the status the process ends with.
int RunScript(const std::string& scriptPath, const device::Profile& profile);
// The same with another program started in the game's place (a test's own).
int RunScript(const std::string& scriptPath, const device::Profile& profile, device::Program program);
// The same on a script's text (its lines as a file would hold them).
int RunScriptText(const std::string& text, const device::Profile& profile);

}  // namespace host
