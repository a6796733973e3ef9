// Cell entry and pencil notes: stylus taps, keys and the "Note/C" soft key acting on
// the selected cell (board.cursor). Entering the digit a cell shows turns it into a
// note; lastRemovedNote, one value for the whole board, remembers the digit moved last.
#pragma once

#include "platform/device.h"

namespace keza {

// WM_LBUTTONDOWN: x in bits 0..15, y in bits 16..31 of lParam (client pixels).
// Selects a cell, cycles the selected cell's digit or enters a number-pad key.
void HandleTap(LPARAM lParam);
// WM_KEYDOWN, between the window's PaintBoard(kPaintEraseCursor) and
// PaintBoard(kPaintCursor).
void HandleKey(WPARAM vk, LPARAM lParam);
// The "Note/C" soft key (IDM_NOTE) and Backspace: moves the shown digit into the notes, or on an empty
// cell clears the note of lastRemovedNote. Paints nothing; the caller repaints.
void ToggleNoteMode();
// Digit d (1..9, 0 clears) into the selected cell; other values are ignored.
void EnterDigit(int d);
// The selected cell's digit one further: 0, 1, ..., 9, 0.
void CycleDigit();

}  // namespace keza
