// Shared set-up of the fuzz targets: a headless device on a root folder of its own
// (removed at exit) and, for the targets that need the running game, the main window
// made on the calling thread as WinMain makes it, so that every message, box and
// repaint runs there and each input returns once the game would wait again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The host folder of the device root, made on first use: $KEZA_FUZZ_ROOT (an
// absolute path, emptied first), else a temporary folder removed at exit.
const std::string& Root();
// A fresh device on Root() with a known clock and local time, and a fresh board.
void MakeDevice();
// MakeDevice, then the start-up facts, the window class and the main window, whose
// creation reads the settings, applies the scheme and starts a normal game.
void MakeGame();
// Writes the bytes to the file at a device path (below the root); false when the
// path leads nowhere or the file cannot be written.
bool WriteDeviceFile(const wchar_t* devicePath, const uint8_t* data, size_t size);
// Removes the file at a device path, if there is one.
void RemoveDeviceFile(const wchar_t* devicePath);
// Stops the process at once when a rule the game keeps has been broken, so the
// fuzzer keeps the input that broke it.
void Check(bool holds, const char* rule);
// The rules that hold between any two inputs: cells and answer 0..9, notes and
// candidates 0 or 1, the cursor on the board.
void CheckBoard();

}  // namespace fuzz
