// The solve driver: candidates from the cells grid, then naked singles alone or the
// full logic pass, then (for searchLevel 1 or more) the guess search.
// Results: 0 when the cells grid was completed, 1 otherwise.
#include "solver/solve.h"

#include "solver/candidates.h"
#include "solver/guess_search.h"
#include "solver/locked_candidates.h"
#include "solver/pairs.h"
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
        ApplyNakedSingles(view, 0);
        // Locked candidates run only in a round where hidden singles placed nothing.
        if (ApplyHiddenSingles(view, 0) == 1) continue;
        if (ApplyLockedCandidates(view, 0) == 1) continue;
        return;
    }
}

int SolvePuzzle(int searchLevel, int fullLogic) {
    CandidateView view;
    ComputeCandidates(view);
    if (fullLogic != 0) {
        RunFullLogicPass(view);
    } else {
        ApplyNakedSingles(view, 0);
    }
    WriteCandidateView(view);

    if (FindCellByCandidateCount(view, 0) == 1) return 1;
    if (HasEmptyCell() == 1) {
        if (searchLevel == 0) return 1;
        return GuessSearch(searchLevel) != 0 ? 1 : 0;
    }
    return 0;
}

}  // namespace keza
