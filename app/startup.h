// The program's entry point: the facts taken from the executable's own path, the
// single-instance check, the drawing scale, the main window and the message loop.
// Path buffers hold 127 characters and a terminator; a longer module path is refused.
#pragma once

#include "platform/device.h"

namespace keza {

constexpr int kModulePathLength = 128;

// The running executable's full path, as the device reports it; empty when refused.
extern wchar_t modulePath[kModulePathLength];

// StartUp's results.
constexpr int kStartedUp = 0;
constexpr int kModulePathRefused = 1;  // it does not fit modulePath; nothing else is written
// Sets the screen front end (app/front_end.h) and fills modulePath, board.settingsPath
// and board.diagnosticMode.
int StartUp();
// Runs the program to its end and returns 0. The command line is not read.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

}  // namespace keza
