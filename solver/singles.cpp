// Single-candidate techniques and the two probes of the board.
// Scans run x (column) outer, y (row) inner; only open cells (0 in cells) are counted.
// FindCellByCandidateCount picks among its hits by reservoir sampling: one rand() for
// every hit after the first, so a seeded run repeats its choices exactly.
#include "solver/singles.h"

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

int HasEmptyCell() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] == 0) return 1;
        }
    }
    return 0;
}

int FindCellByCandidateCount(int n) {
    board.foundCell = {0, 0};
    int hits = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] != 0 || CandidateCount(x, y) != n) continue;
            ++hits;
            // The first hit is taken without a draw; hit k replaces the choice with
            // a chance of one in k.
            if (hits == 1 || rand() * hits / 32768 == 0) board.foundCell = {y, x};
        }
    }
    return hits > 0 ? 1 : 0;
}

void ApplyNakedSingles(int reportOnly) {
    while (FindCellByCandidateCount(1) == 1) {
        const int x = board.foundCell.column;
        const int y = board.foundCell.row;
        int d = 0;
        for (int k = 1; k <= 9; ++k) d += k * board.candidates[x][y][k];
        PlaceDigit(x, y, d, reportOnly);
        // A reported cell stays open with its one candidate and would be found again.
        if (reportOnly != 0) return;
    }
}

int ApplyHiddenSingles(int reportOnly) {
    int result = 0;
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by) {
            for (int d = 1; d <= 9; ++d) {
                int count = 0;
                int foundX = 0;
                int foundY = 0;
                for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
                    for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) {
                        if (board.cells[x][y] == 0 && board.candidates[x][y][d] == 1) {
                            ++count;
                            foundX = x;
                            foundY = y;
                        }
                    }
                }
                if (count == 1) result = PlaceDigit(foundX, foundY, d, reportOnly);
            }
        }
    }
    for (int i = 1; i <= 9; ++i) {
        for (int d = 1; d <= 9; ++d) {
            int count = 0;
            int foundY = 0;
            for (int y = 1; y <= 9; ++y) {
                if (board.cells[i][y] == 0 && board.candidates[i][y][d] == 1) {
                    ++count;
                    foundY = y;
                }
            }
            if (count == 1) result = PlaceDigit(i, foundY, d, reportOnly);
        }
        for (int d = 1; d <= 9; ++d) {
            int count = 0;
            int foundX = 0;
            for (int x = 1; x <= 9; ++x) {
                if (board.cells[x][i] == 0 && board.candidates[x][i][d] == 1) {
                    ++count;
                    foundX = x;
                }
            }
            if (count == 1) result = PlaceDigit(foundX, i, d, reportOnly);
        }
    }
    return result;
}

}  // namespace keza
