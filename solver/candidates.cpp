// The candidate sweep, rebuilding the whole candidates cube from the cells grid,
// and PlaceDigit, the one way a deduction reaches the board.
// x is the column, y the row, d the digit, all 1..9; scans run x outer, y inner.
// A change counts only when a flag actually goes from 1 to 0 (or a cell is written).
// Values outside 1..9 in cells exclude nothing, so bad data cannot reach past a cube.
#include "solver/candidates.h"

#include "board/board_state.h"

namespace keza {

void ComputeCandidates() {
    // The digits standing in each column, row and box, as bits, read once.
    unsigned inColumn[10] = {};
    unsigned inRow[10] = {};
    unsigned inBox[3][3] = {};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int value = board.cells[x][y];
            if (value < 1 || value > 9) continue;
            inColumn[x] |= 1u << value;
            inRow[y] |= 1u << value;
            inBox[(x - 1) / 3][(y - 1) / 3] |= 1u << value;
        }
    }
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            int32_t* flags = board.candidates[x][y];
            const int value = board.cells[x][y];
            if (value != 0) {
                // A filled cell keeps its own digit, whatever its peers hold.
                for (int d = 1; d <= 9; ++d) flags[d] = d == value ? 1 : 0;
                continue;
            }
            const unsigned taken = inColumn[x] | inRow[y] | inBox[(x - 1) / 3][(y - 1) / 3];
            for (int d = 1; d <= 9; ++d) flags[d] = (taken >> d & 1) != 0 ? 0 : 1;
        }
    }
}

int PlaceDigit(int x, int y, int d, int reportOnly) {
    int changed = 0;
    // Clears one flag, noting whether it was set; written without a branch, as the
    // flags met here follow no pattern a processor could predict.
    auto clear = [&changed](int32_t& flag) {
        const int32_t set = flag == 1 ? 1 : 0;
        changed |= set;
        flag -= set;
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
