// The box-line technique.
#pragma once

#include "solver/candidates.h"
#include "solver/results.h"

namespace keza {

// reportOnly: kWriteDigit or kReportOnly (solver/results.h). The result is that of
// its last placement or elimination (kChanged or kUnchanged), not whether any of them
// changed the board: an earlier change followed by a placement that changed nothing
// gives kUnchanged.
ChangeResult ApplyLockedCandidates(ReportMode reportOnly);

// The same on a view (solver/candidates.h), which it reads and changes instead.
ChangeResult ApplyLockedCandidates(CandidateView& view, ReportMode reportOnly);

}  // namespace keza
