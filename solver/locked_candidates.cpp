// The box-line technique. For each box (box column outer, box row inner) and each
// digit missing from it, the four band neighbours rule out box rows and columns;
// one free position left places the digit, free positions confined to one box
// column or row clear the digit from the rest of that line.
// Box positions (i, j) are 1..3 (cell column 3*bx + i, row 3*by + j); in bit maps,
// position (i, j) is bit 3*(i-1) + (j-1). Digits are worked on all nine at once, as
// bit sets: only those whose free positions share a line can act.
#include "solver/locked_candidates.h"

#include <bit>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

constexpr unsigned kAllDigitBits = 0x3FE;

// What the technique reads of one box, as bit sets of digits or of positions.
// Re-read whenever the call has changed the board.
struct BoxView {
    unsigned placed;               // digits standing in the box
    unsigned placedInRow[4];       // digits standing in box row j
    unsigned placedInColumn[4];    // digits standing in box column i
    unsigned possibleInRow[4];     // digits an open cell of box row j can take
    unsigned possibleInColumn[4];  // digits an open cell of box column i can take
    unsigned filledPositions;
};

void ReadBox(const CandidateView& candidates, BoxView& view, int bx, int by) {
    // Gathered in locals and without branches: which cells are filled follows no
    // pattern. The grids and the view both hold a cell at its slot, so the box's cells
    // are at fixed offsets from its first.
    const int first = CellPosition{3 * bx + 1, 3 * by + 1}.Slot();
    const int32_t* cells = &board.cells[0][0] + first;
    const unsigned* bits = candidates.bits + first;
    const unsigned* open = candidates.open + first;
    unsigned placedInRow[3] = {};
    unsigned placedInColumn[3] = {};
    unsigned possibleInRow[3] = {};
    unsigned possibleInColumn[3] = {};
    unsigned filled = 0;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            const int offset = CellPosition::SlotOffset(i, j);
            const unsigned value = static_cast<unsigned>(cells[offset]);
            const unsigned possible = bits[offset] & open[offset];
            // 1 << value for a digit, 0 for an open cell or a value that is no digit.
            const unsigned placed = (1u << (value & 31)) & kAllDigitBits & (0u - (value <= 9));
            possibleInRow[j] |= possible;
            possibleInColumn[i] |= possible;
            placedInRow[j] |= placed;
            placedInColumn[i] |= placed;
            filled |= static_cast<unsigned>(value != 0) << (3 * i + j);
        }
    }
    view.placed = placedInRow[0] | placedInRow[1] | placedInRow[2];
    view.filledPositions = filled;
    for (int k = 0; k < 3; ++k) {
        view.placedInRow[k + 1] = placedInRow[k];
        view.placedInColumn[k + 1] = placedInColumn[k];
        view.possibleInRow[k + 1] = possibleInRow[k];
        view.possibleInColumn[k + 1] = possibleInColumn[k];
    }
}

// The digits for which a neighbour rules out each of its box lines: those it holds
// in the line, and those its open cells can take in that line alone. [line], 1..3;
// box rows for a neighbour beside the box, box columns for one above or below it.
void AddLinesClaimed(const unsigned placedInLine[4], const unsigned possibleInLine[4],
                     unsigned claimed[4]) {
    const unsigned a = possibleInLine[1];
    const unsigned b = possibleInLine[2];
    const unsigned c = possibleInLine[3];
    claimed[1] |= placedInLine[1] | (a & ~(b | c));
    claimed[2] |= placedInLine[2] | (b & ~(a | c));
    claimed[3] |= placedInLine[3] | (c & ~(a | b));
}

// The digits present in exactly one of three sets.
unsigned InExactlyOne(unsigned a, unsigned b, unsigned c) {
    return (a ^ b ^ c) & ~((a & b) | (a & c) | (b & c));
}

// For every digit missing from box (bx, by) at once, where it can still go once the
// neighbours have ruled lines out: the digits for which each box column (row) keeps a
// free position, and the digits whose free positions lie in one column or one row.
struct FreeDigits {
    unsigned inColumn[4];
    unsigned inRow[4];
    unsigned oneColumn;
    unsigned oneRow;
};

void ReadFreeDigits(const BoxView views[3][3], int bx, int by, FreeDigits& free) {
    unsigned ruledOutRows[4] = {};
    unsigned ruledOutColumns[4] = {};
    for (int other = 0; other < 3; ++other) {
        if (other != bx) {
            AddLinesClaimed(views[other][by].placedInRow, views[other][by].possibleInRow,
                            ruledOutRows);
        }
        if (other != by) {
            AddLinesClaimed(views[bx][other].placedInColumn, views[bx][other].possibleInColumn,
                            ruledOutColumns);
        }
    }
    const BoxView& box = views[bx][by];
    const unsigned missing = kAllDigitBits & ~box.placed;
    free = {};
    // Without branches: which positions are filled follows no pattern.
#pragma GCC unroll 3
    for (int i = 1; i <= 3; ++i) {
#pragma GCC unroll 3
        for (int j = 1; j <= 3; ++j) {
            const unsigned open = (box.filledPositions >> (3 * (i - 1) + (j - 1)) & 1) - 1u;  // all ones if open
            const unsigned digits = open & missing & ~(ruledOutColumns[i] | ruledOutRows[j]);
            free.inColumn[i] |= digits;
            free.inRow[j] |= digits;
        }
    }
    free.oneColumn = InExactlyOne(free.inColumn[1], free.inColumn[2], free.inColumn[3]);
    free.oneRow = InExactlyOne(free.inRow[1], free.inRow[2], free.inRow[3]);
}

// The line (1..3) that keeps a free position for the digit.
int LineOf(const unsigned inLine[4], unsigned digit) {
    // By arithmetic: which line it is follows no pattern.
    const int inFirst = (inLine[1] & digit) != 0 ? 1 : 0;
    const int inSecond = (inLine[2] & digit) != 0 ? 1 : 0;
    return 3 - inSecond - inFirst * (2 - inSecond);
}

// Clears d from column x outside box row by (or from row y outside box column bx);
// true when a flag was set.
bool ClearColumnOutside(CandidateView& candidates, int x, int by, int d) {
    unsigned held = 0;
#pragma GCC unroll 9
    for (int y = 1; y <= 9; ++y) {
        if ((y - 1) / 3 == by) continue;
        held |= candidates.bits[CellPosition{x, y}.Slot()];
        candidates.bits[CellPosition{x, y}.Slot()] &= ~(1u << d);
    }
    return (held >> d & 1) != 0;
}

bool ClearRowOutside(CandidateView& candidates, int y, int bx, int d) {
    unsigned held = 0;
#pragma GCC unroll 9
    for (int x = 1; x <= 9; ++x) {
        if ((x - 1) / 3 == bx) continue;
        held |= candidates.bits[CellPosition{x, y}.Slot()];
        candidates.bits[CellPosition{x, y}.Slot()] &= ~(1u << d);
    }
    return (held >> d & 1) != 0;
}

}  // namespace

ChangeResult ApplyLockedCandidates(ReportMode reportOnly) {
    CandidateView candidates;
    ReadCandidateView(candidates);
    const ChangeResult result = ApplyLockedCandidates(candidates, reportOnly);
    WriteCandidateView(candidates);
    return result;
}

ChangeResult ApplyLockedCandidates(CandidateView& candidates, ReportMode reportOnly) {
    // Box views are read again only when the call has changed one of their cells since:
    // a placement changes its row's band of boxes and its column's stack, a line
    // cleared outside a box the rest of the line's band or stack.
    BoxView views[3][3];
    bool fresh[3][3] = {};
    const auto refresh = [&](int vx, int vy) {
        if (!fresh[vx][vy]) ReadBox(candidates, views[vx][vy], vx, vy);
        fresh[vx][vy] = true;
    };
    const auto staleStack = [&fresh](int x) {
        for (bool& f : fresh[(x - 1) / 3]) f = false;
    };
    const auto staleBand = [&fresh](int y) {
        for (auto& column : fresh) column[(y - 1) / 3] = false;
    };
    ChangeResult result = kUnchanged;
    // Unrolled, so that every box's places are constants.
#pragma GCC unroll 3
    for (int bx = 0; bx < 3; ++bx) {
#pragma GCC unroll 3
        for (int by = 0; by < 3; ++by) {
            // Only a digit whose free positions lie in one box column or one box row
            // can place or eliminate anything; the digits are taken in ascending order,
            // each with the board as the earlier ones left it.
            FreeDigits free;
            bool stale = true;
            for (int d = 0;;) {
                if (stale) {
                    refresh(bx, by);
                    for (int other = 0; other < 3; ++other) {
                        refresh(other, by);
                        refresh(bx, other);
                    }
                    ReadFreeDigits(views, bx, by, free);
                    stale = false;
                }
                const unsigned acting = (free.oneColumn | free.oneRow) & ~((2u << d) - 1);
                if (acting == 0) break;
                d = std::countr_zero(acting);
                const unsigned digit = 1u << d;
                const bool oneColumn = (free.oneColumn & digit) != 0;
                const bool oneRow = (free.oneRow & digit) != 0;
                const int x = 3 * bx + LineOf(free.inColumn, digit);
                const int y = 3 * by + LineOf(free.inRow, digit);

                // One position left (one column and one row): the digit goes there
                // when its cell is open and still has it.
                if (oneColumn && oneRow && board.cells[x][y] == 0 &&
                    (candidates.bits[CellPosition{x, y}.Slot()] & digit) != 0) {
                    result = PlaceDigit(candidates, x, y, d, reportOnly);
                    staleStack(x);
                    staleBand(y);
                    stale = true;
                } else {
                    // The digit must land in this box's part of the line: clear the
                    // rest. These eliminations are written in report-only mode too.
                    if (oneColumn && ClearColumnOutside(candidates, x, by, d)) {
                        result = kChanged;
                        staleStack(x);
                        stale = true;
                    }
                    if (oneRow && ClearRowOutside(candidates, y, bx, d)) {
                        result = kChanged;
                        staleBand(y);
                        stale = true;
                    }
                }
            }
        }
    }
    return result;
}

}  // namespace keza
