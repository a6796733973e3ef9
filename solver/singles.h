// Single-candidate techniques and the two probes of the board.
#pragma once

#include "solver/candidates.h"

namespace keza {

int HasEmptyCell();
int FindCellByCandidateCount(int n);
void ApplyNakedSingles(int reportOnly);
int ApplyHiddenSingles(int reportOnly);

// The same on a view that is equal to the cube (solver/candidates.h); they keep it so.
int FindCellByCandidateCount(const CandidateView& view, int n);
void ApplyNakedSingles(CandidateView& view, int reportOnly);
int ApplyHiddenSingles(CandidateView& view, int reportOnly);

}  // namespace keza
