// Starting a game: a fresh puzzle of a level, or the current one played again.
#pragma once

namespace keza {

// Generates a puzzle of level 0 or 1 until an attempt succeeds, starts play on it
// and paints the board.
void NewGame(int level);
// restart 0: the solved cells grid becomes the answer; 1: the answer stays. Both
// leave only the clues in cells, clear notes and candidates and restart the clock.
void ResetPlay(int restart);

}  // namespace keza
