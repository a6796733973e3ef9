// The single entry to the logic solver for a whole puzzle, and its full logic pass.
// Results: kSolved when the cells grid was completed, kUnsolved otherwise
// (solver/results.h); fullLogic is kNakedSinglesOnly or kFullLogic.
#pragma once

#include "solver/candidates.h"
#include "solver/results.h"

namespace keza {

SolveResult SolvePuzzle(int searchLevel, LogicMode fullLogic);
void RunFullLogicPass();

// The same on a view (solver/candidates.h), which it reads and changes instead.
void RunFullLogicPass(CandidateView& view);

}  // namespace keza
