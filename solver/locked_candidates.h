// The box-line technique.
#pragma once

#include "solver/candidates.h"

namespace keza {

int ApplyLockedCandidates(int reportOnly);

// The same on a view (solver/candidates.h), which it reads and changes instead.
int ApplyLockedCandidates(CandidateView& view, int reportOnly);

}  // namespace keza
