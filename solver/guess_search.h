// The trial-and-error search over open cells with exactly two candidates. Results:
// kSolved when the cells grid was completed; kUnsolved when the search failed, gave
// up at its bound of placements or ran out of stack.
#pragma once

#include <cstdint>

#include "solver/candidates.h"
#include "solver/results.h"

namespace keza {

// Placements one search may make outside the diagnostic mode before it gives up.
constexpr int kGuessPlacementBound = 50000;
// Placements after which the diagnostic mode abandons a search with its message.
constexpr int kDiagnosticPlacementLimit = 10000;
// What CollectGuesses returns when the alternatives would not fit on the stack.
constexpr int kGuessStackFull = -1;

SolveResult GuessSearch(int level);
int CollectGuesses(int top);
// The same on a view (solver/candidates.h).
int CollectGuesses(const CandidateView& view, int top);

// The search's steps on board.guessStack, for GuessSearch and its tests.
// The entry to try after the top entry failed: the one below when it has the same
// depth, else the same rule for the failed parent; 0 when no entry is left.
int BacktrackEntry(int top);
// The top entry after a deepening: at levels 2 and up, once a group deeper than
// level * level is collected, the next depth-1 alternative (or, with one depth-1
// entry left, the next depth-2 one); otherwise top itself.
int LimitDepth(int level, int top);
// The board before any guess (snapshot, [x - 1][y - 1]) with the chain of guesses
// under top written in, and its candidates computed afresh into the view.
void RebuildBoard(const int32_t snapshot[9][9], int top, CandidateView& view);

}  // namespace keza
