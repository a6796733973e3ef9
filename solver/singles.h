// Single-candidate techniques and the two probes of the board.
#pragma once

#include "solver/candidates.h"

namespace keza {

int HasEmptyCell();
int FindCellByCandidateCount(int n);
void ApplyNakedSingles(int reportOnly);
int ApplyHiddenSingles(int reportOnly);

// The same on a view (solver/candidates.h), which they read and change instead.
int FindCellByCandidateCount(const CandidateView& view, int n);
void ApplyNakedSingles(CandidateView& view, int reportOnly);
int ApplyHiddenSingles(CandidateView& view, int reportOnly);

}  // namespace keza
