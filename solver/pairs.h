// Naked pairs in rows and columns; naked and hidden pairs inside boxes.
#pragma once

#include "solver/candidates.h"

namespace keza {

void ApplyNakedPairs();
void ApplyBoxPairs();

// The same on a view that is equal to the cube (solver/candidates.h); they keep it so.
void ApplyNakedPairs(CandidateView& view);
void ApplyBoxPairs(CandidateView& view);

}  // namespace keza
