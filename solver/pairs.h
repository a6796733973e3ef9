// Naked pairs in rows and columns; naked and hidden pairs inside boxes.
#pragma once

#include "solver/candidates.h"

namespace keza {

void ApplyNakedPairs();
void ApplyBoxPairs();

// The same on a view (solver/candidates.h), which they read and change instead.
void ApplyNakedPairs(CandidateView& view);
void ApplyBoxPairs(CandidateView& view);

}  // namespace keza
