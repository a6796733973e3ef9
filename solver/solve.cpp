// The solve driver: candidates from the cells grid, then naked singles alone or the
// full logic pass, then (for searchLevel 1 or more) the guess search.
// Results: kSolved when the cells grid was completed, kUnsolved otherwise.
#include "solver/solve.h"

#include "solver/candidates.h"
#include "solver/guess_search.h"
#include "solver/locked_candidates.h"
#include "solver/pairs.h"
#include "solver/results.h"
#include "solver/singles.h"

namespace keza {

void RunFullLogicPass() {
    CandidateView view;
    ReadCandidateView(view);
    RunFullLogicPass(view);
    WriteCandidateView(view);
}

void RunFullLogicPass(CandidateView& view) {
    for (;;) {
        ApplyNakedPairs(view);
        ApplyBoxPairs(view);
        ApplyNakedSingles(view, kWriteDigit);
        // Locked candidates run only in a round where hidden singles placed nothing.
        if (ApplyHiddenSingles(view, kWriteDigit) == kChanged) continue;
        if (ApplyLockedCandidates(view, kWriteDigit) == kChanged) continue;
        return;
    }
}

SolveResult SolvePuzzle(int searchLevel, LogicMode fullLogic) {
    CandidateView view;
    ComputeCandidates(view);
    if (fullLogic != kNakedSinglesOnly) {
        RunFullLogicPass(view);
    } else {
        ApplyNakedSingles(view, kWriteDigit);
    }
    WriteCandidateView(view);

    if (FindCellByCandidateCount(view, kNoCandidate) == kFound) return kUnsolved;
    if (HasEmptyCell() == kFound) {
        if (searchLevel == 0) return kUnsolved;
        return GuessSearch(searchLevel) != kSolved ? kUnsolved : kSolved;
    }
    return kSolved;
}

}  // namespace keza
