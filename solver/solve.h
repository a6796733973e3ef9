// The single entry to the logic solver for a whole puzzle, and its full logic pass.
// Results: 0 when the cells grid was completed, 1 otherwise.
#pragma once

#include "solver/candidates.h"

namespace keza {

int SolvePuzzle(int searchLevel, int fullLogic);
void RunFullLogicPass();

// The same on a view (solver/candidates.h), which it reads and changes instead.
void RunFullLogicPass(CandidateView& view);

}  // namespace keza
