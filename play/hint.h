// The player's aids and the end of a game: the hint, the erasers for wrong entries
// and for notes, and the completion check. All of them compare against board.answer.
// The aids end by invalidating the whole main window, so the next paint shows them.
#pragma once

namespace keza {

// Selects a wrong entry, or else a cell the techniques can deduce next; it never
// writes a digit. With neither, shows "There is no hint..." and keeps the cursor.
void ShowHint();
// Empties every cell whose digit differs from the answer; notes stay.
void ClearIncorrect();
// wholeBoard 1: every cell's notes; any other value: the selected cell's only.
void ClearNotes(int wholeBoard);
// 1 when the board has just been completed (the clock is stopped, the boxes flash and
// "Good job!" is shown), else 0.
int CheckCompletion();

}  // namespace keza
