// The candidate sweep, rebuilding the whole candidates cube from the cells grid,
// PlaceDigit, the one way a deduction reaches the board, and the view's few changes.
// x is the column, y the row, d the digit, all 1..9; scans run x outer, y inner.
// A change counts only when a flag actually goes from 1 to 0 (or a cell is written);
// the cube holds only 0 and 1, so a flag that is not 1 is 0, and the view's bits are
// the flags exactly.
// Values outside 1..9 in cells exclude nothing, so bad data cannot reach past a cube.
#include "solver/candidates.h"

#include "board/board_state.h"

namespace keza {

namespace {

constexpr unsigned kAllDigits = 0x3FE;

// A column, row or digit the arrays have room for; a placement elsewhere is refused.
bool InRange(int value) {
    return value >= 1 && value <= 9;
}

// Bit d for a digit d of 1..9; no bit for 0 or a value that is no digit.
unsigned DigitBit(int value) {
    return InRange(value) ? 1u << value : 0u;
}

// The cell's count planes hold n.
void SetCount(CellBits count[4], int place, int n) {
    const CellBits cell = kCellBits[place];
    for (int i = 0; i < 4; ++i) {
        count[i] = (n >> i & 1) != 0 ? count[i] | cell : AndNot(count[i], cell);
    }
}

// The digits standing in the segment's three cells, as its fields.
uint64_t PlacedInSegment(int segment) {
    uint64_t placed = 0;
    if (segment < kColumnSegments) {
        const int y = segment / 3 + 1;
        const int left = segment % 3 * 3 + 1;
        for (int x = left; x < left + 3; ++x) placed |= FieldsOf(DigitBit(board.cells[x][y]));
    } else {
        const int x = (segment - kColumnSegments) / 3 + 1;
        const int top = (segment - kColumnSegments) % 3 * 3 + 1;
        for (int y = top; y < top + 3; ++y) placed |= FieldsOf(DigitBit(board.cells[x][y]));
    }
    return placed;
}

// Cell place takes digit d in cells (write mode): an open cell's candidates leave
// its segments' counts.
void FillCell(CandidateView& view, int place, int d) {
    const PlaceOf& p = kPlaces[place];
    const SegmentsOf& s = kSegmentsOf[place];
    int32_t& cell = board.cells[p.x][p.y];
    if (Has(view.open, place)) {
        const uint64_t fields = FieldsOf(view.bits[place]);
        view.segments[s.row] -= fields;
        view.segments[s.column] -= fields;
        view.open = AndNot(view.open, kCellBits[place]);
    }
    const bool overwrites = cell != 0;
    cell = d;
    if (overwrites) {
        view.placed[s.row] = PlacedInSegment(s.row);
        view.placed[s.column] = PlacedInSegment(s.column);
    } else {
        view.placed[s.row] |= DigitField(d);
        view.placed[s.column] |= DigitField(d);
    }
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
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // A filled cell keeps its own digit, whatever its peers hold; an open one
            // every digit that stands in none of its peers.
            const int value = board.cells[x][y];
            const unsigned open =
                kAllDigits & ~(inColumn[x] | inRow[y] | inBox[(x - 1) / 3][(y - 1) / 3]);
            view.bits[CellPosition{x, y}.Place()] = static_cast<uint16_t>(value == 0 ? open : DigitBit(value));
        }
    }
    CompleteCandidateView(view);
}

void CompleteCandidateView(CandidateView& view) {
    for (CellBits& set : view.digit) set = CellBits{0, 0};
    for (CellBits& plane : view.count) plane = CellBits{0, 0};
    view.open = CellBits{0, 0};
    for (uint64_t& segment : view.segments) segment = 0;
    for (uint64_t& placed : view.placed) placed = 0;
    view.filledWithOthers = false;
    for (int place = 0; place < 81; ++place) {
        const PlaceOf& p = kPlaces[place];
        const SegmentsOf& s = kSegmentsOf[place];
        const CellBits cell = kCellBits[place];
        const unsigned bits = view.bits[place];
        for (unsigned rest = bits; rest != 0; rest &= rest - 1) view.digit[__builtin_ctz(rest)] |= cell;
        const int n = BitCount(bits);
        for (int i = 0; i < 4; ++i) {
            if ((n >> i & 1) != 0) view.count[i] |= cell;
        }
        const int value = board.cells[p.x][p.y];
        if (value == 0) {
            view.open |= cell;
            view.segments[s.row] += FieldsOf(bits);
            view.segments[s.column] += FieldsOf(bits);
        } else {
            view.placed[s.row] |= FieldsOf(DigitBit(value));
            view.placed[s.column] |= FieldsOf(DigitBit(value));
            if ((bits & ~DigitBit(value)) != 0) view.filledWithOthers = true;
        }
    }
}

CellBits CellsWithCount(const CandidateView& view, int n) {
    if (n < 0 || n > 9) return CellBits{0, 0};
    CellBits cells = kAllCells;
    for (int i = 0; i < 4; ++i) {
        cells = (n >> i & 1) != 0 ? cells & view.count[i] : AndNot(cells, view.count[i]);
    }
    return cells;
}

void SetCellCandidates(CandidateView& view, int place, unsigned bits) {
    bits &= kAllDigits;
    const unsigned old = view.bits[place];
    if (bits == old) return;
    const CellBits cell = kCellBits[place];
    for (unsigned gone = old & ~bits; gone != 0; gone &= gone - 1) {
        view.digit[__builtin_ctz(gone)] = AndNot(view.digit[__builtin_ctz(gone)], cell);
    }
    for (unsigned come = bits & ~old; come != 0; come &= come - 1) view.digit[__builtin_ctz(come)] |= cell;
    SetCount(view.count, place, BitCount(bits));
    if (Has(view.open, place)) {
        const SegmentsOf& s = kSegmentsOf[place];
        const uint64_t change = FieldsOf(bits) - FieldsOf(old);
        view.segments[s.row] += change;
        view.segments[s.column] += change;
    }
    view.bits[place] = static_cast<uint16_t>(bits);
}

ChangeResult PlaceDigit(int x, int y, int d, ReportMode reportOnly) {
    if (!InRange(x) || !InRange(y) || !InRange(d)) return kUnchanged;
    CandidateView view;
    ReadCandidateView(view);
    const ChangeResult changed = PlaceDigit(view, x, y, d, reportOnly);
    WriteCandidateView(view);
    return changed;
}

ChangeResult PlaceDigit(CandidateView& view, int x, int y, int d, ReportMode reportOnly) {
    if (!InRange(x) || !InRange(y) || !InRange(d)) return kUnchanged;
    const int place = CellPosition{x, y}.Place();
    if (reportOnly == kWriteDigit && Has(view.open, place)) {
        PlaceInOpenCell(view, place, d);
        return kChanged;
    }
    // d leaves every peer; a change when a peer held it.
    ChangeResult changed = RemoveCandidate(view, d, kPeerBits[place]) ? kChanged : kUnchanged;

    if (reportOnly == kWriteDigit) {
        if (board.cells[x][y] != d) {
            FillCell(view, place, d);
            changed = kChanged;
        }
    } else {
        board.foundCell = {.row = y, .column = x};
        // A filled cell reported with another digit keeps that digit as its candidate.
        if (board.cells[x][y] != 0 && board.cells[x][y] != d) view.filledWithOthers = true;
    }

    // The cell's other digits leave it; d stays, set whatever it held before.
    const unsigned digit = 1u << d;
    if ((view.bits[place] & ~digit) != 0) changed = kChanged;
    SetCellCandidates(view, place, digit);
    return changed;
}

void WriteSweptDigit(CandidateView& view, int place, int d) {
    RemoveCandidate(view, d, kPeerBits[place] & view.open);
    FillCell(view, place, d);
    SetCellCandidates(view, place, 1u << d);
}

void ReadCandidateView(CandidateView& view) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int32_t* f = board.candidates[x][y];
            view.bits[CellPosition{x, y}.Place()] = static_cast<uint16_t>(
                (f[1] == 1) << 1 | (f[2] == 1) << 2 | (f[3] == 1) << 3 | (f[4] == 1) << 4 |
                (f[5] == 1) << 5 | (f[6] == 1) << 6 | (f[7] == 1) << 7 | (f[8] == 1) << 8 |
                (f[9] == 1) << 9);
        }
    }
    CompleteCandidateView(view);
}

void WriteCandidateView(const CandidateView& view) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // Written out: every solve ends here, and a loop costs twice the work.
            const int32_t bits = view.bits[CellPosition{x, y}.Place()];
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
    }
}

}  // namespace keza
