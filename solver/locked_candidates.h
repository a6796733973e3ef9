// The box-line technique.
#pragma once

#include "solver/candidates.h"

namespace keza {

int ApplyLockedCandidates(int reportOnly);

// The same on a view that is equal to the cube (solver/candidates.h); it keeps it so.
int ApplyLockedCandidates(CandidateView& view, int reportOnly);

}  // namespace keza
