// Single-candidate techniques and the two probes of the board.
#pragma once

#include "solver/candidates.h"
#include "solver/results.h"

namespace keza {

// kFound when some cell is open (cells holds 0).
FindResult HasEmptyCell();
// kFound when an open cell has exactly n candidates (kNoCandidate, kOneCandidate);
// foundCell is that cell, or (0, 0) for none.
FindResult FindCellByCandidateCount(int n);
// reportOnly: kWriteDigit or kReportOnly (solver/results.h).
void ApplyNakedSingles(ReportMode reportOnly);
// The result of its last placement (kChanged or kUnchanged), not whether any of its
// placements changed the board: an earlier change followed by a last one that
// changed nothing gives kUnchanged.
ChangeResult ApplyHiddenSingles(ReportMode reportOnly);

// The same on a view (solver/candidates.h), which they read and change instead.
FindResult FindCellByCandidateCount(const CandidateView& view, int n);
void ApplyNakedSingles(CandidateView& view, ReportMode reportOnly);
ChangeResult ApplyHiddenSingles(CandidateView& view, ReportMode reportOnly);

}  // namespace keza
