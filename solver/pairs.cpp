// Pair eliminations. ApplyNakedPairs: two cells of a row or column whose candidates
// are the same two digits take those digits from the line's other cells.
// ApplyBoxPairs: two open cells of a box that alone share a pair of digits act as a
// naked pair (nothing else in them) or a hidden pair (the digits nowhere else).
// Both write only the candidates cube; scans run column outer, row inner. They read
// it through a CandidateView (candidates.h), whose cells are numbered by place, in
// scan order.
#include "solver/pairs.h"

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

// The open cells of box b that can take each digit: bit 3*(i-1) + (j-1) of
// positions[d] stands for the box cell at (i, j), so bit order is scan order.
void ReadBoxPositions(const CandidateView& view, unsigned positions[10], int b) {
    const CellBits box = kBoxBits[b] & view.open;
    for (int d = 1; d <= 9; ++d) {
        const CellBits cells = view.digit[d] & box;
        // A box's column is three consecutive places; its columns are nine apart.
        const unsigned __int128 all = static_cast<unsigned __int128>(cells[1]) << 64 | cells[0];
        const int first = CellPlace(b / 3 * 3 + 1, b % 3 * 3 + 1);
        const unsigned column = static_cast<unsigned>(all >> first);
        positions[d] = (column & 7) | (column >> 6 & 0x38) | (column >> 12 & 0x1C0);
    }
}

// The place of box b's cell at position (bit) n.
int BoxPlace(int b, int n) {
    return CellPlace(b / 3 * 3 + n / 3 + 1, b % 3 * 3 + n % 3 + 1);
}

// Whether box b may hold a pair that acts: two open cells with the same two
// candidates (a naked pair), or two digits that the same two open cells alone can
// take (a hidden pair). Every pair that acts is one or the other, so a box without
// either is passed over; and a box changes only when a pair acts in it.
bool MayHoldPair(const CandidateView& view, int b) {
    const CellBits pairCells = CellsWithTwoCandidates(view) & view.open & kBoxBits[b];
    if (Count(pairCells) >= 2) {
        unsigned seen[9];
        int count = 0;
        bool same = false;
        ForEachCell(pairCells, [&](int place) {
            for (int k = 0; k < count; ++k) same = same || seen[k] == view.bits[place];
            seen[count++] = view.bits[place];
        });
        if (same) return true;
    }
    // Digits in exactly two open cells of the box: fields equal to 2 in its count.
    const int bx = b / 3;
    const int by = b % 3;
    const uint64_t count = view.segments[RowSegment(3 * by + 1, bx)] +
                           view.segments[RowSegment(3 * by + 2, bx)] +
                           view.segments[RowSegment(3 * by + 3, bx)];
    constexpr uint64_t kLow = 0x7777777777777777ull;
    const uint64_t t = count ^ (kAllDigitFields << 1);
    const uint64_t twice = ~(((t & kLow) + kLow) | t | kLow) & (kAllDigitFields << 3);
    if ((twice & (twice - 1)) == 0) return false;
    // Two of them in the same two cells.
    unsigned positions[10];
    ReadBoxPositions(view, positions, b);
    unsigned seen[9];
    int seenCount = 0;
    for (uint64_t rest = twice; rest != 0; rest &= rest - 1) {
        const unsigned where = positions[__builtin_ctzll(rest) / 4];
        for (int k = 0; k < seenCount; ++k) {
            if (seen[k] == where) return true;
        }
        seen[seenCount++] = where;
    }
    return false;
}

// The smallest digit of the set above after, or 0 when there is none.
int NextDigit(unsigned digits, int after) {
    const unsigned above = digits & ~((2u << after) - 1);
    return above != 0 ? __builtin_ctz(above) : 0;
}

// The digits that two or more open cells of the box can take.
unsigned DigitsInTwoOrMoreCells(const unsigned positions[10]) {
    unsigned digits = 0;
    for (int d = 1; d <= 9; ++d) digits |= BitCount(positions[d]) >= 2 ? 1u << d : 0;
    return digits;
}

}  // namespace

void ApplyNakedPairs() {
    CandidateView view;
    ReadCandidateView(view);
    ApplyNakedPairs(view);
    WriteCandidateView(view);
}

void ApplyNakedPairs(CandidateView& view) {
    // Cells with exactly two candidates, filled or open, in scan order; read again
    // after every change, for the cells still ahead.
    CellBits ahead = CellsWithTwoCandidates(view);
    while (Any(ahead)) {
        const int place = FirstCell(ahead);
        ahead = ahead & PlacesAfter(place);
        const int x = kPlaces[place].x;
        const int y = kPlaces[place].y;
        const CellBits lines = AndNot(kRowBits[y] | kColumnBits[x], kCellBits[place]);
        const CellBits pairCells = CellsWithTwoCandidates(view);
        if (!Any(pairCells & lines)) continue;
        // a the smaller digit and b the larger; a partner has exactly these two.
        const unsigned pair = view.bits[place];
        const int a = __builtin_ctz(pair);
        const int b = 31 - __builtin_clz(pair);
        const CellBits partners = pairCells & view.digit[a] & view.digit[b] & lines;
        bool changed = false;
        // Clearing the row touches no cell of the column and the other way round, so
        // the row's partners and the column's can be taken apart. Only the first
        // partner of a line acts: it clears the pair from any later one.
        const CellBits rowPartners = partners & kRowBits[y];
        if (Any(rowPartners)) {
            const CellBits rest = AndNot(lines & kRowBits[y], kCellBits[FirstCell(rowPartners)]);
            changed = RemoveCandidate(view, a, rest) | changed;
            changed = RemoveCandidate(view, b, rest) | changed;
        }
        const CellBits columnPartners = partners & kColumnBits[x];
        if (Any(columnPartners)) {
            const CellBits rest = AndNot(lines & kColumnBits[x], kCellBits[FirstCell(columnPartners)]);
            changed = RemoveCandidate(view, a, rest) | changed;
            changed = RemoveCandidate(view, b, rest) | changed;
        }
        if (changed) ahead = CellsWithTwoCandidates(view) & PlacesAfter(place);
    }
}

void ApplyBoxPairs() {
    CandidateView view;
    ReadCandidateView(view);
    ApplyBoxPairs(view);
    WriteCandidateView(view);
}

void ApplyBoxPairs(CandidateView& view) {
    for (int b = 0; b < 9; ++b) {
        if (!MayHoldPair(view, b)) continue;
        unsigned positions[10];
        ReadBoxPositions(view, positions, b);
        // Only digits held by two or more open cells can be one of a pair, and a pair
        // needs two of them.
        unsigned paired = DigitsInTwoOrMoreCells(positions);
        if (BitCount(paired) < 2) continue;
        for (int p = NextDigit(paired, 0); p != 0; p = NextDigit(paired, p)) {
            for (int q = NextDigit(paired, p); q != 0; q = NextDigit(paired, q)) {
                // The open cells holding both digits; the pair needs exactly two.
                const unsigned both = positions[p] & positions[q];
                if (BitCount(both) != 2) continue;
                const int first = BoxPlace(b, __builtin_ctz(both));
                const int second = BoxPlace(b, 31 - __builtin_clz(both));
                const bool naked = BitCount(view.bits[first]) == 2 && BitCount(view.bits[second]) == 2;
                const bool hidden = BitCount(positions[p]) == 2 && BitCount(positions[q]) == 2;
                if (!naked && !hidden) continue;

                // The pair leaves the box's other cells, filled or open, and the pair
                // cells keep the pair alone (a naked pair's cells already hold no more).
                const CellBits others = AndNot(kBoxBits[b], kCellBits[first] | kCellBits[second]);
                RemoveCandidate(view, p, others);
                RemoveCandidate(view, q, others);
                SetCellCandidates(view, first, 1u << p | 1u << q);
                SetCellCandidates(view, second, 1u << p | 1u << q);
                // The later pairs of this box see the candidates as they are now.
                ReadBoxPositions(view, positions, b);
                paired = DigitsInTwoOrMoreCells(positions);
            }
        }
    }
}

}  // namespace keza
