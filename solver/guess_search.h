// The trial-and-error search over open cells with exactly two candidates.
#pragma once

namespace keza {

// Placements one search may make outside the diagnostic mode before it gives up.
constexpr int kGuessPlacementBound = 50000;
// Placements after which the diagnostic mode abandons a search with its message.
constexpr int kDiagnosticPlacementLimit = 10000;
// What CollectGuesses returns when the alternatives would not fit on the stack.
constexpr int kGuessStackFull = -1;

int GuessSearch(int level);
int CollectGuesses(int top);

}  // namespace keza
