// Where the board, its glyphs and the number pad lie on every screen shape.
// Constants are given for a 240-pixel-wide screen and multiplied by board.scale.
#pragma once

#include "platform/device.h"

namespace keza {

// board.scale, or 1 while it is not yet set: the multiplier every length here uses.
int UnitScale();
// Writes cellSize, boardLeft and boardTop from the main window's rectangles.
void ComputeLayout(HDC dc);
// The number pad is drawn: keypadShown and the window's right edge left of its bottom.
bool KeypadDrawn();
// keypadTop in unscaled pixels, for a window whose pad is drawn.
int ComputeKeypadTop();
// The pad area in client pixels, 240 units wide from x 0, for a window whose pad is drawn.
RECT KeypadArea();
// Top-left corner of key k (0..9) of the pad; keys are 12 units square.
POINT KeyOrigin(int k);
// Side of a digit glyph: a whole multiple of 6.
int DigitSize();
// Top-left corner of the digit glyph square of cell (x, y).
POINT DigitOrigin(int x, int y);
// Top-left corner of the 4x5 (times scale) note glyph of digit d in cell (x, y).
POINT NoteOrigin(int x, int y, int d);

}  // namespace keza
