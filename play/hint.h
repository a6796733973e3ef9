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
// ClearNotes's reach: the selected cell, or every cell (any value but kWholeBoard
// counts as the selected cell).
constexpr int kSelectedCell = 0;
constexpr int kWholeBoard = 1;
void ClearNotes(int reach);

// CheckCompletion's results.
constexpr int kNotCompleted = 0;
constexpr int kCompleted = 1;  // the clock is stopped, the boxes flashed, "Good job!" shown
// kCompleted when the board has just been completed, else kNotCompleted.
int CheckCompletion();

}  // namespace keza
