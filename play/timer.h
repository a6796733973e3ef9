// The play clock: the label in the window's top-left corner, the tick that advances
// it and keeps the device awake, and pausing and resuming it. timerRunning is 1 while
// the clock counts; any other value (a loaded game may bring one) counts as paused.
#pragma once

#include "platform/device.h"

namespace keza {

constexpr UINT kPlayTimerId = 32613;    // the main window's one timer
constexpr UINT kPlayTimerPeriod = 998;  // milliseconds, a little under a second
constexpr int kMaxElapsedSeconds = 9999;

// The "STATIC" label showing "*", a child of board.mainWindow; sets timerLabel and
// timerFont.
void CreateTimerLabel(HINSTANCE instance);
// One tick of the main window's timer: counts a second, shows it and feeds the
// device two mouse events while the game is in front. Does nothing while paused.
void TimerTick();
// timerRunning 0 becomes 1, any other value 0. Repaints nothing.
void ToggleTimer();

}  // namespace keza
