// Pair eliminations. ApplyNakedPairs: two cells of a row or column whose candidates
// are the same two digits take those digits from the line's other cells.
// ApplyBoxPairs: two open cells of a box that alone share a pair of digits act as a
// naked pair (nothing else in them) or a hidden pair (the digits nowhere else).
// Both write only the candidates cube; scans run column outer, row inner. They read
// it through a CandidateView (candidates.h).
#include "solver/pairs.h"

#include <bit>
#include <utility>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

// Clears digits a and b from cell (x, y); true when it held either.
bool ClearPair(CandidateView& view, int x, int y, int a, int b) {
    const unsigned digits = 1u << a | 1u << b;
    const int slot = CellPosition{x, y}.Slot();
    const bool held = (view.bits[slot] & digits) != 0;
    view.bits[slot] &= ~digits;
    return held;
}

// Cells of a view by their slot (board/cell_position.h), the bit of two words: bit
// order is scan order (column outer, row inner).
struct ViewPlaces {
    uint64_t words[2];
};

// The cells, filled or open, whose candidates are exactly two digits, four at a time
// and without branches: which cells they are follows no pattern a processor could
// predict.
ViewPlaces CellsWithTwoCandidates(const CandidateView& view) {
    const ViewLanes zero = {0, 0, 0, 0};
    unsigned __int128 places = 0;
#pragma GCC unroll 9
    for (int x = 1; x <= 9; ++x) {
        const unsigned column = ColumnCellsWhere(view, x, [zero](ViewLanes bits, ViewLanes) {
            const ViewLanes digits = bits & 0x3FF;
            const ViewLanes rest = digits & (digits - 1);  // without the lowest
            return (rest != zero) & ((rest & (rest - 1)) == zero);
        });
        places |= static_cast<unsigned __int128>(column) << CellPosition{x, 1}.Slot();
    }
    return {{static_cast<uint64_t>(places), static_cast<uint64_t>(places >> 64)}};
}

// The first member at place from or after, or -1.
int FirstPlaceFrom(const ViewPlaces& places, int from) {
    for (int w = from / 64; w < 2; ++w) {
        const uint64_t bits = places.words[w] & (w == from / 64 ? ~uint64_t{0} << (from % 64) : ~uint64_t{0});
        if (bits != 0) return 64 * w + std::countr_zero(bits);
    }
    return -1;
}

// The open cells of box (bx, by) that can take each digit: bit 3*(i-1) + (j-1) of
// positions[d] stands for the box cell at (i, j), so bit order is scan order.
void ReadBoxPositions(const CandidateView& view, unsigned positions[10], int bx, int by) {
    // The bit matrix turned over without a branch for every candidate (how many a cell
    // has follows no pattern): the candidates of each of the box's first eight cells
    // as one byte of a word (digit d at bit d - 1), so that one multiplication gathers
    // a digit's bit from all eight bytes; digit 9 and the ninth cell one by one.
    constexpr uint64_t kByteLows = 0x0101010101010101ull;
    constexpr uint64_t kGather = 0x0102040810204080ull;  // byte i's low bit to bit 56 + i
    uint64_t bytes = 0;
    unsigned nines = 0;
    unsigned last = 0;
#pragma GCC unroll 9
    for (int position = 0; position < 9; ++position) {
        const unsigned bits = OpenBits(view, CellPosition{3 * bx + position / 3 + 1, 3 * by + position % 3 + 1}.Slot());
        if (position < 8) {
            bytes |= static_cast<uint64_t>(bits >> 1 & 0xFF) << (8 * position);
            nines |= (bits >> 9 & 1) << position;
        } else {
            last = bits;
        }
    }
#pragma GCC unroll 8
    for (int d = 1; d <= 8; ++d) {
        positions[d] = static_cast<unsigned>(((bytes >> (d - 1) & kByteLows) * kGather) >> 56) |
                       (last >> d & 1) << 8;
    }
    positions[9] = nines | (last >> 9 & 1) << 8;
}

// The digits that two or more open cells of box (bx, by) can take.
unsigned DigitsInTwoOrMoreCells(const CandidateView& view, int bx, int by) {
    unsigned once = 0;
    unsigned more = 0;
    for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
        for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) {
            const unsigned bits = OpenBits(view, CellPosition{x, y}.Slot());
            more |= once & bits;
            once |= bits;
        }
    }
    return more;
}

// Whether box (bx, by) may hold a pair that acts: two open cells with the same two
// candidates (a naked pair), or two digits that the same two open cells alone can
// take (a hidden pair). Every pair that acts is one or the other, so a box without
// either is passed over; and a box changes only when a pair acts in it.
bool MayHoldPair(const CandidateView& view, int bx, int by) {
    // The box's cells at fixed offsets from the slot of its first.
    const int first = CellPosition{3 * bx + 1, 3 * by + 1}.Slot();
    unsigned cells[9];
    unsigned once = 0;
    unsigned twice = 0;
    unsigned more = 0;
    unsigned pairCells[9];
    int pairCellCount = 0;
#pragma GCC unroll 9
    for (int position = 0; position < 9; ++position) {
        const int index = first + CellPosition::SlotOffset(position / 3, position % 3);
        const unsigned bits = view.bits[index] & view.open[index];
        cells[position] = bits;
        more |= twice & bits;
        twice |= once & bits;
        once |= bits;
        pairCells[pairCellCount] = bits;
        pairCellCount += BitCount(bits) == 2 ? 1 : 0;
    }
    for (int a = 0; a < pairCellCount; ++a) {
        for (int b = a + 1; b < pairCellCount; ++b) {
            if (pairCells[a] == pairCells[b]) return true;
        }
    }
    // Two digits that two open cells alone can take, both in the same two cells.
    const unsigned inTwoCells = twice & ~more;
    if (BitCount(inTwoCells) < 2) return false;
    unsigned shared[9];
    int sharedCount = 0;
    for (const unsigned cell : cells) {
        const unsigned bits = cell & inTwoCells;
        shared[sharedCount] = bits;
        sharedCount += BitCount(bits) >= 2 ? 1 : 0;
    }
    for (int a = 0; a < sharedCount; ++a) {
        for (int b = a + 1; b < sharedCount; ++b) {
            if (BitCount(shared[a] & shared[b]) >= 2) return true;
        }
    }
    return false;
}

// The smallest digit of the set above after, or 0 when there is none.
int NextDigit(unsigned digits, int after) {
    const unsigned above = digits & ~((2u << after) - 1);
    return above != 0 ? std::countr_zero(above) : 0;
}

CellPosition BoxCell(int bx, int by, int position) {
    return {3 * bx + position / 3 + 1, 3 * by + position % 3 + 1};
}

}  // namespace

void ApplyNakedPairs() {
    CandidateView view;
    ReadCandidateView(view);
    ApplyNakedPairs(view);
    WriteCandidateView(view);
}

void ApplyNakedPairs(CandidateView& view) {
    // Only cells with exactly two candidates can start a pair: they are found at once,
    // and found again whenever a pair has cleared a digit, so that each cell is judged
    // on the candidates it holds when the scan reaches it.
    ViewPlaces twos = CellsWithTwoCandidates(view);
    for (int index = FirstPlaceFrom(twos, 0); index >= 0; index = FirstPlaceFrom(twos, index + 1)) {
        const int x = CellPosition::AtSlot(index).x;
        const int y = CellPosition::AtSlot(index).y;
        // Exactly two candidates, a the smaller and b the larger; a partner has
        // exactly these two.
        const unsigned pair = view.bits[index];
        // Whether the row or the column holds a partner at all, without branches: most
        // cells have none, and which do follows no pattern.
        // A pair acts on a line only when the line holds a partner and some third cell
        // holds one of the two digits: found without branches, as most cells have
        // neither and which do follows no pattern. Pairs found again in later rounds
        // have mostly done their work.
        const ViewLanes zero = {0, 0, 0, 0};
        const ViewLanes pairLanes = zero + pair;
        const unsigned columnMatches = ColumnCellsWhere(view, x, [pairLanes](ViewLanes bits, ViewLanes) {
            return bits == pairLanes;
        });
        const unsigned columnHolders = ColumnCellsWhere(view, x, [pairLanes, zero](ViewLanes bits, ViewLanes) {
            return (bits & pairLanes) != zero;
        });
        int rowMatches = 0;
        int rowHolders = 0;
#pragma GCC unroll 9
        for (int k = 1; k <= 9; ++k) {
            rowMatches += view.bits[CellPosition{k, y}.Slot()] == pair ? 1 : 0;
            rowHolders += (view.bits[CellPosition{k, y}.Slot()] & pair) != 0 ? 1 : 0;
        }
        const bool columnActs = BitCount(columnMatches) >= 2 && BitCount(columnHolders) > 2;
        const bool rowActs = rowMatches >= 2 && rowHolders > 2;
        if (!columnActs && !rowActs) continue;
        const int a = std::countr_zero(pair);
        const int b = 31 - std::countl_zero(pair);
        bool cleared = false;
        for (int k = 1; k <= 9; ++k) {
            if (k != x && view.bits[CellPosition{k, y}.Slot()] == pair) {
                for (int m = 1; m <= 9; ++m) {
                    if (m != x && m != k) cleared = ClearPair(view, m, y, a, b) || cleared;
                }
            }
            if (k != y && view.bits[CellPosition{x, k}.Slot()] == pair) {
                for (int m = 1; m <= 9; ++m) {
                    if (m != y && m != k) cleared = ClearPair(view, x, m, a, b) || cleared;
                }
            }
        }
        if (cleared) twos = CellsWithTwoCandidates(view);
    }
}

void ApplyBoxPairs() {
    CandidateView view;
    ReadCandidateView(view);
    ApplyBoxPairs(view);
    WriteCandidateView(view);
}

void ApplyBoxPairs(CandidateView& view) {
    // Unrolled, so that every box's places are constants.
#pragma GCC unroll 3
    for (int bx = 0; bx < 3; ++bx) {
#pragma GCC unroll 3
        for (int by = 0; by < 3; ++by) {
            // Only digits held by two or more open cells can be one of a pair, and a
            // pair needs two of them.
            if (!MayHoldPair(view, bx, by)) continue;
            unsigned paired = DigitsInTwoOrMoreCells(view, bx, by);
            if (BitCount(paired) < 2) continue;
            unsigned positions[10];
            ReadBoxPositions(view, positions, bx, by);
            for (int p = NextDigit(paired, 0); p != 0; p = NextDigit(paired, p)) {
                for (int q = NextDigit(paired, p); q != 0; q = NextDigit(paired, q)) {
                    // The open cells holding both digits; the pair needs exactly two.
                    const unsigned both = positions[p] & positions[q];
                    if (BitCount(both) != 2) continue;
                    const CellPosition first = BoxCell(bx, by, std::countr_zero(both));
                    const CellPosition second = BoxCell(bx, by, 31 - std::countl_zero(both));
                    const int firstCount = BitCount(view.bits[first.Slot()]);
                    const int secondCount = BitCount(view.bits[second.Slot()]);
                    const bool naked = firstCount == 2 && secondCount == 2;
                    const bool hidden = BitCount(positions[p]) == 2 && BitCount(positions[q]) == 2;
                    if (!naked && !hidden) continue;

                    // A pair found again has mostly done its work already: the box's
                    // cells are kept to tell whether it changed anything.
                    unsigned before[9];
                    for (int position = 0; position < 9; ++position) {
                        const CellPosition cell = BoxCell(bx, by, position);
                        before[position] = view.bits[cell.Slot()];
                    }
                    for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
                        for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) ClearPair(view, x, y, p, q);
                    }
                    // A pair cell that held more than the pair keeps only the pair.
                    for (const auto& [cell, count] :
                         {std::pair{first, firstCount}, std::pair{second, secondCount}}) {
                        if (count != 2) view.bits[cell.Slot()] = 0;
                        view.bits[cell.Slot()] |= 1u << p | 1u << q;
                    }
                    unsigned changed = 0;
                    for (int position = 0; position < 9; ++position) {
                        const CellPosition cell = BoxCell(bx, by, position);
                        changed |= before[position] ^ view.bits[cell.Slot()];
                    }
                    if (changed == 0) continue;
                    // The later pairs of this box see the candidates as they are now.
                    ReadBoxPositions(view, positions, bx, by);
                    paired = DigitsInTwoOrMoreCells(view, bx, by);
                }
            }
        }
    }
}

}  // namespace keza
