// Starting a game: a fresh puzzle of a level, or the current one played again.
#pragma once

#include <cstdint>

namespace keza {

// ResetPlay's restart: play starts on the puzzle just solved, whose cells grid becomes
// the answer, or the current puzzle is played again.
enum PlayRestart : int32_t { kStartSolvedPuzzle = 0, kReplayPuzzle = 1 };

// Generates a puzzle of level 0 or 1 until an attempt succeeds, starts play on it
// and has the board redrawn (board/front_end.h).
void NewGame(int level);
// kStartSolvedPuzzle: the solved cells grid becomes the answer; kReplayPuzzle: the
// answer stays. Both leave only the clues in cells, clear notes and candidates and
// restart the clock.
void ResetPlay(PlayRestart restart);

}  // namespace keza
