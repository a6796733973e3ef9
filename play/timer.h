// The play clock: pausing and resuming it. timerRunning is 1 while the clock counts;
// any other value (a loaded game may bring one) counts as paused.
#pragma once

namespace keza {

// timerRunning 0 becomes 1, any other value 0. Repaints nothing.
void ToggleTimer();

}  // namespace keza
