// The program's entry point: the facts taken from the executable's own path, the
// single-instance check, the drawing scale, the main window and the message loop.
// Path buffers hold 127 characters and a terminator; a longer module path is refused.
#pragma once

#include "platform/device.h"

namespace keza {

constexpr int kModulePathLength = 128;

// The running executable's full path, as the device reports it; empty when refused.
extern wchar_t modulePath[kModulePathLength];

// Fills modulePath, board.settingsPath and board.diagnosticMode. Returns 0, or 1 when
// the module path does not fit its buffer (nothing else is written then).
int StartUp();
// Runs the program to its end and returns 0. The command line is not read.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

}  // namespace keza
