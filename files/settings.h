// The settings file at settingsPath: number pad, keep-awake and colour scheme, one
// "%d" line each, then seven empty lines. Read at window creation, written at its
// destruction.
#pragma once

namespace keza {

// Reads the file (a missing one leaves the defaults) and applies the screen-shape
// rule, which may delete the number-pad item and fix keypadShown.
void LoadSettings();
// Writes the three settings; a file that cannot be written leaves the old one whole.
void SaveSettings();

}  // namespace keza
