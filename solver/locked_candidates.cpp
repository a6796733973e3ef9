// The box-line technique. For each box (box column outer, box row inner) and each
// digit missing from it, the four band neighbours rule out box rows and columns;
// one free position left places the digit, free positions confined to one box
// column or row clear the digit from the rest of that line.
// Box positions (i, j) are 1..3 (cell column 3*bx + i, row 3*by + j). Digits are
// worked on all nine at once, as sets in the layout of the view's segments (digit d
// at bit 4d): only those whose free positions share a line can act.
#include "solver/locked_candidates.h"

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

// What the technique reads of one box, as digit sets by box row j and box column i
// (1..3): the digits standing in the line and those an open cell of it can take.
struct BoxLines {
    uint64_t placedInRow[4];
    uint64_t placedInColumn[4];
    uint64_t possibleInRow[4];
    uint64_t possibleInColumn[4];
};

// The digits whose field in a segment's count is not zero (at most 3).
uint64_t Possible(uint64_t count) {
    return (count | count >> 1) & kAllDigitFields;
}

void ReadBoxLines(const CandidateView& view, int bx, int by, BoxLines& lines) {
    for (int k = 1; k <= 3; ++k) {
        const int row = RowSegment(3 * by + k, bx);
        const int column = ColumnSegment(3 * bx + k, by);
        lines.placedInRow[k] = view.placed[row];
        lines.placedInColumn[k] = view.placed[column];
        lines.possibleInRow[k] = Possible(view.segments[row]);
        lines.possibleInColumn[k] = Possible(view.segments[column]);
    }
}

// The digits for which a neighbour rules out each of its box lines: those it holds
// in the line, and those its open cells can take in that line alone. [line], 1..3;
// box rows for a neighbour beside the box, box columns for one above or below it.
void AddLinesClaimed(const uint64_t placedInLine[4], const uint64_t possibleInLine[4],
                     uint64_t claimed[4]) {
    const uint64_t a = possibleInLine[1];
    const uint64_t b = possibleInLine[2];
    const uint64_t c = possibleInLine[3];
    claimed[1] |= placedInLine[1] | (a & ~(b | c));
    claimed[2] |= placedInLine[2] | (b & ~(a | c));
    claimed[3] |= placedInLine[3] | (c & ~(a | b));
}

// The digits present in exactly one of three sets.
uint64_t InExactlyOne(uint64_t a, uint64_t b, uint64_t c) {
    return (a ^ b ^ c) & ~((a & b) | (a & c) | (b & c));
}

// For every digit missing from box (bx, by) at once, where it can still go once the
// neighbours have ruled lines out: the digits for which each box column (row) keeps a
// free position, and the digits whose free positions lie in one column or one row.
struct FreeDigits {
    uint64_t inColumn[4];
    uint64_t inRow[4];
    uint64_t oneColumn;
    uint64_t oneRow;
};

void ReadFreeDigits(const CandidateView& view, const BoxLines lines[3][3], int bx, int by,
                    FreeDigits& free) {
    uint64_t ruledOutRows[4] = {};
    uint64_t ruledOutColumns[4] = {};
    for (int other = 0; other < 3; ++other) {
        if (other != bx) {
            AddLinesClaimed(lines[other][by].placedInRow, lines[other][by].possibleInRow, ruledOutRows);
        }
        if (other != by) {
            AddLinesClaimed(lines[bx][other].placedInColumn, lines[bx][other].possibleInColumn,
                            ruledOutColumns);
        }
    }
    const BoxLines& box = lines[bx][by];
    const uint64_t missing =
        kAllDigitFields & ~(box.placedInRow[1] | box.placedInRow[2] | box.placedInRow[3]);
    free = {};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const bool filled = !Has(view.open, CellPosition{3 * bx + i, 3 * by + j}.Place());
            const uint64_t digits = filled ? 0 : missing & ~(ruledOutColumns[i] | ruledOutRows[j]);
            free.inColumn[i] |= digits;
            free.inRow[j] |= digits;
        }
    }
    free.oneColumn = InExactlyOne(free.inColumn[1], free.inColumn[2], free.inColumn[3]);
    free.oneRow = InExactlyOne(free.inRow[1], free.inRow[2], free.inRow[3]);
}

// The line (1..3) that keeps a free position for the digit.
int LineOf(const uint64_t inLine[4], uint64_t digit) {
    return (inLine[1] & digit) != 0 ? 1 : (inLine[2] & digit) != 0 ? 2 : 3;
}

// The cells of column x outside band by, and of row y outside stack bx.
CellBits ColumnOutside(int x, int by) {
    return AndNot(kColumnBits[x], kBoxBits[3 * ((x - 1) / 3) + by]);
}
CellBits RowOutside(int y, int bx) {
    return AndNot(kRowBits[y], kBoxBits[3 * bx + (y - 1) / 3]);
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
    // The boxes' lines, read again whenever the call has changed the board.
    BoxLines lines[3][3];
    const auto readAll = [&] {
        for (int vx = 0; vx < 3; ++vx) {
            for (int vy = 0; vy < 3; ++vy) ReadBoxLines(candidates, vx, vy, lines[vx][vy]);
        }
    };
    readAll();
    ChangeResult result = kUnchanged;
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by) {
            // Only a digit whose free positions lie in one box column or one box row
            // can place or eliminate anything; the digits are taken in ascending order,
            // each with the board as the earlier ones left it.
            FreeDigits free;
            ReadFreeDigits(candidates, lines, bx, by, free);
            for (int d = 0;;) {
                const uint64_t acting = (free.oneColumn | free.oneRow) & ~((DigitField(d) << 1) - 1);
                if (acting == 0) break;
                d = __builtin_ctzll(acting) / 4;
                const uint64_t digit = DigitField(d);
                const bool oneColumn = (free.oneColumn & digit) != 0;
                const bool oneRow = (free.oneRow & digit) != 0;
                const int x = 3 * bx + LineOf(free.inColumn, digit);
                const int y = 3 * by + LineOf(free.inRow, digit);

                bool changed = false;
                // One position left (one column and one row): the digit goes there
                // when its cell is open and still has it.
                if (oneColumn && oneRow && board.cells[x][y] == 0 &&
                    (CellCandidates(candidates, x, y) >> d & 1) != 0) {
                    result = PlaceDigit(candidates, x, y, d, reportOnly);
                    changed = true;
                } else {
                    // The digit must land in this box's part of the line: clear the
                    // rest. These eliminations are written in report-only mode too.
                    if (oneColumn && RemoveCandidate(candidates, d, ColumnOutside(x, by))) {
                        result = kChanged;
                        changed = true;
                    }
                    if (oneRow && RemoveCandidate(candidates, d, RowOutside(y, bx))) {
                        result = kChanged;
                        changed = true;
                    }
                }
                if (changed) {
                    readAll();
                    ReadFreeDigits(candidates, lines, bx, by, free);
                }
            }
        }
    }
    return result;
}

}  // namespace keza
