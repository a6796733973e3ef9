// The single entry to the logic solver for a whole puzzle, and its full logic pass.
// Results: 0 when the cells grid was completed, 1 otherwise.
#pragma once

#include "solver/candidates.h"

namespace keza {

int SolvePuzzle(int searchLevel, int fullLogic);
void RunFullLogicPass();

// The same on a view that is equal to the cube (solver/candidates.h); it keeps it so.
void RunFullLogicPass(CandidateView& view);

}  // namespace keza
