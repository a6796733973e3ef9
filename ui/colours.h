// Colour schemes: the five built-in looks (three colours and three glyph strips each)
// and the custom skin read from files beside the executable. The strips in
// board.givenDigitsBitmap, entryDigitsBitmap and noteDigitsBitmap are owned by the
// board state; whatever replaces one of them deletes the bitmap it replaces.
#pragma once

namespace keza {

// The scheme numbers that colourScheme and the settings file hold.
constexpr int kSchemeStandard = 0;
constexpr int kSchemeRed = 1;
constexpr int kSchemeBlue = 2;
constexpr int kSchemeGreen = 3;
constexpr int kSchemeGray = 4;
constexpr int kSchemeCustom = 9;

// n is 0 Standard, 1 Red, 2 Blue, 3 Green, 4 Gray or 9 Custom; any other value gives
// Standard. Marks the scheme's menu item and repaints the whole window.
void ApplyColourScheme(int n);
// Lays "KEZBMP1.bmp", "KEZBMP2.bmp", "KEZBMP3.bmp" and "KEZCOL1.ini" over the
// Standard scheme; colourScheme becomes 9 when a bitmap file exists (one that does
// not decode keeps its Standard strip) or the text file was read.
void LoadCustomSkin();

}  // namespace keza
