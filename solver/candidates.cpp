// The candidate sweep, rebuilding the whole candidates cube from the cells grid,
// and PlaceDigit, the one way a deduction reaches the board.
// x is the column, y the row, d the digit, all 1..9; scans run x outer, y inner.
// A change counts only when a flag actually goes from 1 to 0 (or a cell is written);
// the cube holds only 0 and 1, so a flag that is not 1 is 0.
// Values outside 1..9 in cells exclude nothing, so bad data cannot reach past a cube.
#include "solver/candidates.h"

#include <bit>

#include "board/board_state.h"

namespace keza {

void ComputeCandidates() {
    CandidateView view;
    ComputeCandidates(view);
}

void ComputeCandidates(CandidateView& view) {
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
    constexpr unsigned kAllDigits = 0x3FE;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // A filled cell keeps its own digit, whatever its peers hold; an open one
            // every digit that stands in none of its peers.
            const int value = board.cells[x][y];
            unsigned bits = kAllDigits & ~(inColumn[x] | inRow[y] | inBox[(x - 1) / 3][(y - 1) / 3]);
            if (value != 0) bits = value >= 1 && value <= 9 ? 1u << value : 0;
            view.bits[x][y] = bits;
            int32_t* flags = board.candidates[x][y];
            for (int d = 1; d <= 9; ++d) flags[d] = static_cast<int32_t>(bits >> d & 1);
        }
    }
}

int PlaceDigit(int x, int y, int d, int reportOnly) {
    // Only the cell and its peers take part in a placement.
    CandidateView view{};
    view.bits[x][y] = CandidateMask(x, y);
    ForEachPeer(x, y, [&view](int px, int py) { view.bits[px][py] = CandidateMask(px, py); });
    return PlaceDigit(view, x, y, d, reportOnly);
}

int PlaceDigit(CandidateView& view, int x, int y, int d, int reportOnly) {
    const unsigned digit = 1u << d;
    int changed = 0;
    // d leaves every peer; a change when a peer held it. Written without a branch,
    // as which peers hold d follows no pattern a processor could predict.
    ForEachPeer(x, y, [&](int px, int py) {
        changed |= static_cast<int>(view.bits[px][py] >> d & 1);
        view.bits[px][py] &= ~digit;
        board.candidates[px][py][d] = 0;
    });

    if (reportOnly == 0) {
        if (board.cells[x][y] != d) {
            board.cells[x][y] = d;
            changed = 1;
        }
    } else {
        board.foundCell = {y, x};
    }

    // The cell's other digits leave it; d stays, set whatever it held before.
    for (unsigned others = view.bits[x][y] & ~digit; others != 0; others &= others - 1) {
        board.candidates[x][y][std::countr_zero(others)] = 0;
        changed = 1;
    }
    board.candidates[x][y][d] = 1;
    view.bits[x][y] = digit;
    return changed;
}

void ReadCandidateView(CandidateView& view) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) view.bits[x][y] = CandidateMask(x, y);
    }
}

}  // namespace keza
