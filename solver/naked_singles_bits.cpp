// Naked singles on bit sets. Each open cell's candidate count is kept as four bit
// planes (bit i of the count of every cell at once), so that a placement updates all
// its peers' counts with a few word operations, and the singles are the cells whose
// count is 1. The single to fill is chosen as FindCellByCandidateCount chooses it:
// reservoir sampling over the singles in scan order, one draw for every one after
// the first.
#include "solver/naked_singles_bits.h"

#include "board/board_state.h"

namespace keza {

namespace {

struct Counts {
    CellBits plane[4];
};

// Adds one to the count of every cell of the set.
void Increment(Counts& counts, CellBits cells) {
    CellBits carry = cells;
    for (CellBits& plane : counts.plane) {
        const CellBits next = plane & carry;
        plane = plane ^ carry;
        carry = next;
    }
}

// Takes one from the count of every cell of the set (each count is at least 1).
void Decrement(Counts& counts, CellBits cells) {
    CellBits borrow = cells;
    for (CellBits& plane : counts.plane) {
        const CellBits next = AndNot(borrow, plane);
        plane = plane ^ borrow;
        borrow = next;
    }
}

CellBits CountIsOne(const Counts& c) {
    return AndNot(c.plane[0], c.plane[1] | c.plane[2] | c.plane[3]);
}

// The single to fill: the first in scan order without a draw, then hit k (from 2)
// replaces the choice when R(k) is 0.
int ChooseSingle(CellBits singles) {
    // Most often there is one: no draw.
    if (singles[1] == 0 && (singles[0] & (singles[0] - 1)) == 0) return __builtin_ctzll(singles[0]);
    if (singles[0] == 0 && (singles[1] & (singles[1] - 1)) == 0) {
        return 64 + __builtin_ctzll(singles[1]);
    }
    int chosen = -1;
    int k = 0;
    ForEachCell(singles, [&chosen, &k](int place) {
        ++k;
        chosen = k == 1 || RandomDraw(k) == 0 ? place : chosen;
    });
    return chosen;
}

}  // namespace

void ClearPlacedDigits(PlacedDigits& position) {
    position = PlacedDigits{};
    position.open = kAllCells;
    for (int d = 1; d <= 9; ++d) position.digit[d] = kAllCells;
}

SolveResult SolveByNakedSingles(PlacedDigits& position) {
    Counts counts{};
    for (int d = 1; d <= 9; ++d) Increment(counts, position.digit[d] & position.open);
    for (;;) {
        const CellBits singles = position.open & CountIsOne(counts);
        if (!Any(singles)) break;
        const int place = ChooseSingle(singles);
        const int d = __builtin_ctz(OpenCandidates(position, place));
        // The peers that still had d lose it; the cell itself had d alone.
        const CellBits lost = kPeerBits[place] & position.digit[d] & position.open;
        counts.plane[0] = AndNot(counts.plane[0], kCellBits[place]);
        Decrement(counts, lost);
        PlaceAt(position, place, d);
    }
    // The contradiction test draws as it chooses among the open cells without a
    // candidate; the choice itself is not needed.
    const CellBits empty =
        AndNot(position.open, counts.plane[0] | counts.plane[1] | counts.plane[2] | counts.plane[3]);
    const int count = Count(empty);
    for (int k = 2; k <= count; ++k) RandomDraw(k);
    return Any(position.open) ? kUnsolved : kSolved;
}

}  // namespace keza
