// The box-line technique. For each box (box column outer, box row inner) and each
// digit missing from it, the four band neighbours rule out box rows and columns;
// one free position left places the digit, free positions confined to one box
// column or row clear the digit from the rest of that line.
// Box positions (i, j) are 1..3: cell column 3*bx + i, cell row 3*by + j.
#include "solver/locked_candidates.h"

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

// Whether digit d stands in any cell of box (bx, by).
bool BoxHolds(int bx, int by, int d) {
    for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
        for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) {
            if (board.cells[x][y] == d) return true;
        }
    }
    return false;
}

// Rules out, in the map of the box being examined, the lines that neighbour box
// (bx2, by2) claims for d: each line where it holds d, and the one line its open
// candidates for d are confined to. alongRows: the neighbour shares the box's rows.
void MarkNeighbour(int excluded[4][4], int bx2, int by2, int d, bool alongRows) {
    int lineFlags[4] = {0, 0, 0, 0};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const int x = 3 * bx2 + i;
            const int y = 3 * by2 + j;
            const int line = alongRows ? j : i;
            if (board.cells[x][y] == d) {
                for (int k = 1; k <= 3; ++k) {
                    if (alongRows) excluded[k][line] = 1;
                    else excluded[line][k] = 1;
                }
            }
            if (board.cells[x][y] == 0 && board.candidates[x][y][d] == 1) lineFlags[line] = 1;
        }
    }
    if (lineFlags[1] + lineFlags[2] + lineFlags[3] != 1) return;
    const int line = lineFlags[1] ? 1 : (lineFlags[2] ? 2 : 3);
    for (int k = 1; k <= 3; ++k) {
        if (alongRows) excluded[k][line] = 1;
        else excluded[line][k] = 1;
    }
}

}  // namespace

int ApplyLockedCandidates(int reportOnly) {
    int result = 0;
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by) {
            for (int d = 1; d <= 9; ++d) {
                if (BoxHolds(bx, by, d)) continue;

                int excluded[4][4] = {};
                for (int i = 1; i <= 3; ++i) {
                    for (int j = 1; j <= 3; ++j) {
                        if (board.cells[3 * bx + i][3 * by + j] != 0) excluded[i][j] = 1;
                    }
                }
                for (int bx2 = 0; bx2 < 3; ++bx2) {
                    for (int by2 = 0; by2 < 3; ++by2) {
                        if (by2 == by && bx2 != bx) MarkNeighbour(excluded, bx2, by2, d, true);
                        if (bx2 == bx && by2 != by) MarkNeighbour(excluded, bx2, by2, d, false);
                    }
                }

                int freeCount = 0;
                int freeI = 0;
                int freeJ = 0;
                int columnUsed[4] = {0, 0, 0, 0};
                int rowUsed[4] = {0, 0, 0, 0};
                for (int i = 1; i <= 3; ++i) {
                    for (int j = 1; j <= 3; ++j) {
                        if (excluded[i][j] != 0) continue;
                        ++freeCount;
                        freeI = i;
                        freeJ = j;
                        columnUsed[i] = 1;
                        rowUsed[j] = 1;
                    }
                }

                const int x = 3 * bx + freeI;
                const int y = 3 * by + freeJ;
                if (freeCount == 1 && board.cells[x][y] == 0 && board.candidates[x][y][d] == 1) {
                    result = PlaceDigit(x, y, d, reportOnly);
                    continue;
                }
                // The digit must land in this box's part of the line: clear the rest.
                // These eliminations are written in report-only mode too.
                if (columnUsed[1] + columnUsed[2] + columnUsed[3] == 1) {
                    const int column = 3 * bx + freeI;
                    for (int row = 1; row <= 9; ++row) {
                        if ((row - 1) / 3 == by) continue;
                        if (board.candidates[column][row][d] == 1) result = 1;
                        board.candidates[column][row][d] = 0;
                    }
                }
                if (rowUsed[1] + rowUsed[2] + rowUsed[3] == 1) {
                    const int row = 3 * by + freeJ;
                    for (int column = 1; column <= 9; ++column) {
                        if ((column - 1) / 3 == bx) continue;
                        if (board.candidates[column][row][d] == 1) result = 1;
                        board.candidates[column][row][d] = 0;
                    }
                }
            }
        }
    }
    return result;
}

}  // namespace keza
