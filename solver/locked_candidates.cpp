// The box-line technique. For each box (box column outer, box row inner) and each
// digit missing from it, the four band neighbours rule out box rows and columns;
// one free position left places the digit, free positions confined to one box
// column or row clear the digit from the rest of that line.
// Box positions (i, j) are 1..3 (cell column 3*bx + i, row 3*by + j); in bit maps,
// position (i, j) is bit 3*(i-1) + (j-1), so scan order i outer, j inner is bit order.
#include "solver/locked_candidates.h"

#include <bit>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

constexpr unsigned kAllPositions = 0x1FF;

constexpr unsigned BoxColumnPositions(int i) {
    return 0x7u << (3 * (i - 1));
}

constexpr unsigned BoxRowPositions(int j) {
    return 0x49u << (j - 1);  // bits j-1, j+2, j+5
}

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
    view = {};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const int x = 3 * bx + i;
            const int y = 3 * by + j;
            const int value = board.cells[x][y];
            if (value == 0) {
                const unsigned possible = candidates.bits[10 * x + y];
                view.possibleInRow[j] |= possible;
                view.possibleInColumn[i] |= possible;
                continue;
            }
            view.filledPositions |= 1u << (3 * (i - 1) + (j - 1));
            if (value < 1 || value > 9) continue;
            view.placed |= 1u << value;
            view.placedInRow[j] |= 1u << value;
            view.placedInColumn[i] |= 1u << value;
        }
    }
}

// The box lines that a neighbour rules out for d: every line where it holds d, and
// the one line its open candidates for d are confined to, if there is one.
// The lines are box rows for a neighbour beside the box, box columns for one above
// or below it.
unsigned LinesClaimed(const unsigned placedInLine[4], const unsigned possibleInLine[4],
                      unsigned digit) {
    unsigned claimed = 0;
    unsigned withCandidate = 0;
    for (int line = 1; line <= 3; ++line) {
        if ((placedInLine[line] & digit) != 0) claimed |= 1u << line;
        if ((possibleInLine[line] & digit) != 0) withCandidate |= 1u << line;
    }
    if (BitCount(withCandidate) == 1) claimed |= withCandidate;
    return claimed;
}

// Clears d from column x outside box row by (or from row y outside box column bx);
// true when a flag was set.
bool ClearColumnOutside(CandidateView& candidates, int x, int by, int d) {
    unsigned held = 0;
    for (int y = 1; y <= 9; ++y) {
        if ((y - 1) / 3 == by) continue;
        held |= candidates.bits[10 * x + y];
        candidates.bits[10 * x + y] &= ~(1u << d);
    }
    return (held >> d & 1) != 0;
}

bool ClearRowOutside(CandidateView& candidates, int y, int bx, int d) {
    unsigned held = 0;
    for (int x = 1; x <= 9; ++x) {
        if ((x - 1) / 3 == bx) continue;
        held |= candidates.bits[10 * x + y];
        candidates.bits[10 * x + y] &= ~(1u << d);
    }
    return (held >> d & 1) != 0;
}

}  // namespace

int ApplyLockedCandidates(int reportOnly) {
    CandidateView candidates;
    ReadCandidateView(candidates);
    const int result = ApplyLockedCandidates(candidates, reportOnly);
    WriteCandidateView(candidates);
    return result;
}

int ApplyLockedCandidates(CandidateView& candidates, int reportOnly) {
    BoxView views[3][3];
    bool stale = true;
    int result = 0;
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by) {
            for (int d = 1; d <= 9; ++d) {
                if (stale) {
                    for (int vx = 0; vx < 3; ++vx) {
                        for (int vy = 0; vy < 3; ++vy) ReadBox(candidates, views[vx][vy], vx, vy);
                    }
                    stale = false;
                }
                const unsigned digit = 1u << d;
                if ((views[bx][by].placed & digit) != 0) continue;

                unsigned excluded = views[bx][by].filledPositions;
                for (int other = 0; other < 3; ++other) {
                    if (other != bx) {
                        const BoxView& beside = views[other][by];
                        const unsigned rows =
                            LinesClaimed(beside.placedInRow, beside.possibleInRow, digit);
                        for (int j = 1; j <= 3; ++j) {
                            if ((rows >> j & 1) != 0) excluded |= BoxRowPositions(j);
                        }
                    }
                    if (other != by) {
                        const BoxView& aboveBelow = views[bx][other];
                        const unsigned columns = LinesClaimed(aboveBelow.placedInColumn,
                                                              aboveBelow.possibleInColumn, digit);
                        for (int i = 1; i <= 3; ++i) {
                            if ((columns >> i & 1) != 0) excluded |= BoxColumnPositions(i);
                        }
                    }
                }

                const unsigned free = ~excluded & kAllPositions;
                if (BitCount(free) == 1) {
                    const int position = std::countr_zero(free);
                    const int x = 3 * bx + position / 3 + 1;
                    const int y = 3 * by + position % 3 + 1;
                    if (board.cells[x][y] == 0 && (candidates.bits[10 * x + y] & digit) != 0) {
                        result = PlaceDigit(candidates, x, y, d, reportOnly);
                        stale = true;
                        continue;
                    }
                }
                // The digit must land in this box's part of the line: clear the rest.
                // These eliminations are written in report-only mode too.
                int columnsUsed = 0;
                int rowsUsed = 0;
                int column = 0;
                int row = 0;
                for (int k = 1; k <= 3; ++k) {
                    if ((free & BoxColumnPositions(k)) != 0) {
                        ++columnsUsed;
                        column = k;
                    }
                    if ((free & BoxRowPositions(k)) != 0) {
                        ++rowsUsed;
                        row = k;
                    }
                }
                if (columnsUsed == 1 && ClearColumnOutside(candidates, 3 * bx + column, by, d)) {
                    result = 1;
                    stale = true;
                }
                if (rowsUsed == 1 && ClearRowOutside(candidates, 3 * by + row, bx, d)) {
                    result = 1;
                    stale = true;
                }
            }
        }
    }
    return result;
}

}  // namespace keza
