// Single-candidate techniques and the two probes of the board.
#pragma once

namespace keza {

int HasEmptyCell();
int FindCellByCandidateCount(int n);
void ApplyNakedSingles(int reportOnly);
int ApplyHiddenSingles(int reportOnly);

}  // namespace keza
