// The candidate sweep, rebuilding the whole candidates cube from the cells grid,
// and PlaceDigit, the one way a deduction reaches the board.
// x is the column, y the row, d the digit, all 1..9; scans run x outer, y inner.
// A change counts only when a flag actually goes from 1 to 0 (or a cell is written);
// the cube holds only 0 and 1, so a flag that is not 1 is 0, and the view's bits are
// the flags exactly.
// Values outside 1..9 in cells exclude nothing, so bad data cannot reach past a cube.
#include "solver/candidates.h"

#include <bit>

#include "board/board_state.h"

namespace keza {

namespace {

// A column, row or digit the arrays have room for; a placement elsewhere is refused.
bool InRange(int value) {
    return value >= 1 && value <= 9;
}

// Bit d for a digit d of 1..9; no bit for 0 or a value that is no digit.
unsigned DigitBit(int value) {
    return InRange(value) ? 1u << value : 0u;
}

unsigned OpenMark(int value) {
    return value == 0 ? ~0u : 0u;
}

// One cell's flags 1..9 from the view.
void WriteCell(const CandidateView& view, int x, int y) {
    // Written out: every solve ends here, and a loop costs twice the work.
    const int32_t bits = static_cast<int32_t>(view.bits[CellPosition{x, y}.Slot()]);
    int32_t* flags = board.candidates[x][y];
    flags[1] = bits >> 1 & 1;
    flags[2] = bits >> 2 & 1;
    flags[3] = bits >> 3 & 1;
    flags[4] = bits >> 4 & 1;
    flags[5] = bits >> 5 & 1;
    flags[6] = bits >> 6 & 1;
    flags[7] = bits >> 7 & 1;
    flags[8] = bits >> 8 & 1;
    flags[9] = bits >> 9 & 1;
}

}  // namespace

void ComputeCandidates() {
    CandidateView view;
    ComputeCandidates(view);
    WriteCandidateView(view);
}

void ComputeCandidates(CandidateView& view) {
    // The digits standing in each column, row and box, as bits, read once.
    unsigned inColumn[10] = {};
    unsigned inRow[10] = {};
    unsigned inBox[3][3] = {};
    // Written without branches: filled and open cells come in no predictable order.
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const unsigned digit = DigitBit(board.cells[x][y]);
            inColumn[x] |= digit;
            inRow[y] |= digit;
            inBox[(x - 1) / 3][(y - 1) / 3] |= digit;
        }
    }
    constexpr unsigned kAllDigits = 0x3FE;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // A filled cell keeps its own digit, whatever its peers hold; an open one
            // every digit that stands in none of its peers.
            const int value = board.cells[x][y];
            const unsigned open =
                kAllDigits & ~(inColumn[x] | inRow[y] | inBox[(x - 1) / 3][(y - 1) / 3]);
            view.bits[CellPosition{x, y}.Slot()] = value == 0 ? open : DigitBit(value);
            view.open[CellPosition{x, y}.Slot()] = OpenMark(value);
        }
    }
}

ChangeResult PlaceDigit(int x, int y, int d, ReportMode reportOnly) {
    if (!InRange(x) || !InRange(y) || !InRange(d)) return kUnchanged;
    // Only the cell and its peers take part in a placement.
    CandidateView view{};
    view.bits[CellPosition{x, y}.Slot()] = CandidateMask(x, y);
    ForEachPeer(x, y, [&view](int px, int py) {
        view.bits[CellPosition{px, py}.Slot()] = CandidateMask(px, py);
    });
    const ChangeResult changed = PlaceDigit(view, x, y, d, reportOnly);
    WriteCell(view, x, y);
    ForEachPeer(x, y, [&view](int px, int py) { WriteCell(view, px, py); });
    return changed;
}

ChangeResult PlaceDigit(CandidateView& view, int x, int y, int d, ReportMode reportOnly) {
    LostDigit lost;
    return PlaceDigit(view, x, y, d, reportOnly, lost);
}

ChangeResult PlaceDigit(CandidateView& view, int x, int y, int d, ReportMode reportOnly, LostDigit& lost) {
    lost.count = 0;
    if (!InRange(x) || !InRange(y) || !InRange(d)) return kUnchanged;
    const unsigned digit = 1u << d;
    // d leaves every peer; a change when a peer held it. Written without a branch,
    // as which peers hold d follows no pattern a processor could predict; the count
    // stays in a local, since any byte stored could be taken to change it.
    int count = 0;
    for (const CellRef peer : kPeers[x][y]) {
        const int held = static_cast<int>(view.bits[peer.index] >> d & 1);
        lost.cells[count] = peer.index;
        count += held;
        view.bits[peer.index] &= ~digit;
    }
    lost.count = count;
    ChangeResult changed = count > 0 ? kChanged : kUnchanged;
    const int slot = CellPosition{x, y}.Slot();

    if (reportOnly == kWriteDigit) {
        if (board.cells[x][y] != d) {
            board.cells[x][y] = d;
            changed = kChanged;
        }
        view.open[slot] = 0;
    } else {
        board.foundCell = {.row = y, .column = x};
    }

    // The cell's other digits leave it; d stays, set whatever it held before.
    if ((view.bits[slot] & ~digit) != 0) changed = kChanged;
    view.bits[slot] = digit;
    return changed;
}

void ReadCandidateView(CandidateView& view) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int slot = CellPosition{x, y}.Slot();
            view.bits[slot] = CandidateMask(x, y);
            view.open[slot] = OpenMark(board.cells[x][y]);
        }
    }
}

void WriteCandidateView(const CandidateView& view) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) WriteCell(view, x, y);
    }
}

}  // namespace keza
