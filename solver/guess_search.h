// The trial-and-error search over open cells with exactly two candidates. Results:
// kSolved when the cells grid was completed; kUnsolved when the search failed, gave
// up at its bound of placements or ran out of stack.
#pragma once

#include <cstdint>

#include "solver/candidates.h"

namespace keza {

// Placements one search may make outside the diagnostic mode before it gives up: a
// million a level, so that a puzzle file whose searches all reach it keeps the
// program busy a few seconds (levels 2, 3 and 1 in turn), and searches of a few
// hundred thousand placements that end in an answer are not cut short. The fuzzing
// build bounds them lower (KEZA_GUESS_PLACEMENT_BOUND): its inputs must each run in
// seconds under its instrumentation.
#ifndef KEZA_GUESS_PLACEMENT_BOUND
#define KEZA_GUESS_PLACEMENT_BOUND 1000000
#endif
constexpr int kGuessPlacementBound = KEZA_GUESS_PLACEMENT_BOUND;
// Placements after which the diagnostic mode abandons a search with its message.
constexpr int kDiagnosticPlacementLimit = 10000;
// What CollectGuesses returns when the alternatives would not fit on the stack.
constexpr int kGuessStackFull = -1;

SolveResult GuessSearch(int level);
// The same with another bound of placements outside the diagnostic mode (at least 1),
// so that a test can stop the search after any placement.
SolveResult GuessSearch(int level, int placementBound);
int CollectGuesses(int top);
// The same on a view (solver/candidates.h).
int CollectGuesses(const CandidateView& view, int top);

// Placements made by every guess search so far, for the benchmarks' rates.
int64_t GuessPlacementsMade();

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
