// The candidate sweep, rebuilding the whole candidates cube from the cells grid,
// and PlaceDigit, the one way a deduction reaches the board.
// x is the column, y the row, d the digit, all 1..9; scans run x outer, y inner.
// A change counts only when a flag actually goes from 1 to 0 (or a cell is written).
#include "solver/candidates.h"

#include "board/board_state.h"

namespace keza {

void ComputeCandidates() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            int32_t* cell = board.candidates[x][y];
            for (int d = 1; d <= 9; ++d) cell[d] = 1;
            const int value = board.cells[x][y];
            if (value != 0) {
                // A filled cell keeps its own digit, whatever its peers hold.
                for (int d = 1; d <= 9; ++d) cell[d] = 0;
                cell[value] = 1;
                continue;
            }
            for (int k = 1; k <= 9; ++k) {
                if (board.cells[x][k] > 0) cell[board.cells[x][k]] = 0;
                if (board.cells[k][y] > 0) cell[board.cells[k][y]] = 0;
            }
            const int left = (x - 1) / 3 * 3 + 1;
            const int top = (y - 1) / 3 * 3 + 1;
            for (int bx = left; bx < left + 3; ++bx) {
                for (int by = top; by < top + 3; ++by) {
                    if (board.cells[bx][by] > 0) cell[board.cells[bx][by]] = 0;
                }
            }
        }
    }
}

int PlaceDigit(int x, int y, int d, int reportOnly) {
    int changed = 0;
    // Clears one flag, noting whether it was set.
    auto clear = [&changed](int32_t& flag) {
        if (flag == 1) {
            flag = 0;
            changed = 1;
        }
    };

    for (int k = 1; k <= 9; ++k) {
        if (k != y) clear(board.candidates[x][k][d]);
        if (k != x) clear(board.candidates[k][y][d]);
    }
    // The box cells on the cell's own column and row were handled above.
    const int left = (x - 1) / 3 * 3 + 1;
    const int top = (y - 1) / 3 * 3 + 1;
    for (int bx = left; bx < left + 3; ++bx) {
        for (int by = top; by < top + 3; ++by) {
            if (bx != x && by != y) clear(board.candidates[bx][by][d]);
        }
    }

    if (reportOnly == 0) {
        if (board.cells[x][y] != d) {
            board.cells[x][y] = d;
            changed = 1;
        }
    } else {
        board.foundCell = {y, x};
    }

    for (int k = 1; k <= 9; ++k) {
        if (k != d) clear(board.candidates[x][y][k]);
    }
    board.candidates[x][y][d] = 1;
    return changed;
}

}  // namespace keza
