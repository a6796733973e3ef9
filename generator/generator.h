// The puzzle generator: random half-turn-symmetric clue patterns, a random digit in
// every clue cell, then the solve driver without search must finish the grid.
// Results: kSolved when the attempt succeeded, kUnsolved when it failed.
#pragma once

#include "solver/results.h"

namespace keza {

// Empties answer, givens and cells at every cell and puts the cursor on (5, 5).
void ClearBoard();
// One attempt at a puzzle of level 0 (naked singles) or 1 (full logic pass). On
// success givens holds the clues and cells the complete solution, as SolvePuzzle
// leaves them. A failed attempt makes the same random draws as one run to its end
// and leaves the board as ClearBoard does with the clues in givens and cells; cells
// also holds the digits a level-1 solve placed, or, when the digit fill gave up, 10
// in the marked cells it did not reach. The candidates are not written.
SolveResult GeneratePuzzle(int level);

}  // namespace keza
