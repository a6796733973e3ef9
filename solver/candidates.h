// The candidate sweep and the one operation through which every deduction is
// committed. reportOnly kWriteDigit writes the digit into cells; kReportOnly narrows
// the candidates as if it were placed and records the cell in foundCell instead.
// Also what the solver's techniques share: the candidates as bit sets (a view that
// stands for the cube while they run), kept in step by the few operations below that
// change them.
#pragma once

#include <array>
#include <cstdint>

#include "board/board_state.h"
#include "solver/cell_bits.h"
#include "solver/results.h"

namespace keza {

void ComputeCandidates();
ChangeResult PlaceDigit(int x, int y, int d, ReportMode reportOnly);

// The candidates cube as bit sets, the working copy that the techniques read and
// write while they run, many times faster to scan than the cube. Cells are numbered
// by place (solver/cell_bits.h). The same candidates are kept several ways at once,
// each for the questions one technique asks:
//  - bits: each cell's digits (bit d for candidates[x][y][d] = 1);
//  - digit: for each digit the cells that still have it, filled or open;
//  - open: the open cells (0 in cells), as cells itself says;
//  - count: each cell's number of candidates, as four bit planes (bit i of the count
//    of every cell at once);
//  - segments: for each row within a stack of boxes (a row segment) and each column
//    within a band (a column segment), how many of its three cells are open with d
//    as a candidate, four bits a digit (digit d at bits 4d..4d+3); a row's, a
//    column's or a box's count is the sum of its three segments;
//  - placed: for each segment the digits standing in its cells, one bit a digit at
//    bit 4d, as the segments' counts are laid out;
//  - filledWithOthers: false when no filled cell has a candidate other than its own
//    digit (true may be told of a view where that is no longer so). The techniques
//    never give a filled cell another candidate; only a cube read as it stands, or a
//    report of a digit over a filled cell, can.
// An operation that takes a view reads and changes the view alone; the operations
// without one read it from the cube when they start and write it back before they
// return, and a solve writes it back before its result or a repaint can show the
// cube. So whenever anything else looks, the cube is as the techniques would have
// left it working on it directly.
struct CandidateView {
    uint16_t bits[81];
    CellBits digit[10];
    CellBits open;
    CellBits count[4];
    uint64_t segments[54];  // row segments 0..26, then column segments 27..53
    uint64_t placed[54];
    bool filledWithOthers;
};

// Segment numbers: row y within stack bx is row segment 3 * (y - 1) + bx; column x
// within band by is column segment 27 + 3 * (x - 1) + by.
constexpr int kRowSegments = 0;
constexpr int kColumnSegments = 27;
inline constexpr int RowSegment(int y, int bx) { return kRowSegments + 3 * (y - 1) + bx; }
inline constexpr int ColumnSegment(int x, int by) { return kColumnSegments + 3 * (x - 1) + by; }

// The row and column segment of every place.
struct SegmentsOf {
    uint8_t row;
    uint8_t column;
};
inline constexpr std::array<SegmentsOf, 81> kSegmentsOf = [] {
    std::array<SegmentsOf, 81> segments{};
    for (int place = 0; place < 81; ++place) {
        const int x = place / 9 + 1;
        const int y = place % 9 + 1;
        segments[place] = {static_cast<uint8_t>(RowSegment(y, (x - 1) / 3)),
                           static_cast<uint8_t>(ColumnSegment(x, (y - 1) / 3))};
    }
    return segments;
}();

// The four-bit field of digit d in a segment's count, and the bit that marks d in
// the segments' digit sets.
inline constexpr uint64_t DigitField(int d) { return uint64_t{1} << (4 * d); }
constexpr uint64_t kAllDigitFields = 0x1111111110ull;  // digits 1..9

// The fields of a set of digits (bits 1..9), one in each, by halves.
inline constexpr std::array<uint64_t, 32> kLowDigitFields = [] {
    std::array<uint64_t, 32> fields{};
    for (unsigned bits = 0; bits < 32; ++bits) {
        for (int d = 0; d < 5; ++d) fields[bits] |= (bits >> d & 1) != 0 ? DigitField(d) : 0;
    }
    return fields;
}();
inline constexpr std::array<uint64_t, 32> kHighDigitFields = [] {
    std::array<uint64_t, 32> fields{};
    for (unsigned bits = 0; bits < 32; ++bits) {
        for (int d = 5; d < 10; ++d) fields[bits] |= (bits >> (d - 5) & 1) != 0 ? DigitField(d) : 0;
    }
    return fields;
}();
inline uint64_t FieldsOf(unsigned bits) {
    return kLowDigitFields[bits & 31] | kHighDigitFields[bits >> 5 & 31];
}

// A cell's candidate bits (1..9), as the cube's flags for the cell.
inline unsigned CellCandidates(const CandidateView& view, int x, int y) {
    return view.bits[CellPosition{x, y}.Place()];
}

// The cells whose candidate count is n (0..9); no cell for any other n.
CellBits CellsWithCount(const CandidateView& view, int n);
inline CellBits CellsWithOneCandidate(const CandidateView& view) {
    const CellBits* c = view.count;
    return AndNot(c[0], c[1] | c[2] | c[3]);
}
inline CellBits CellsWithTwoCandidates(const CandidateView& view) {
    const CellBits* c = view.count;
    return AndNot(c[1], c[0] | c[2] | c[3]);
}
inline CellBits CellsWithNoCandidate(const CandidateView& view) {
    const CellBits* c = view.count;
    return AndNot(kAllCells, c[0] | c[1] | c[2] | c[3]);
}

// The view of the cube's flags and the open cells of cells.
void ReadCandidateView(CandidateView& view);
void WriteCandidateView(const CandidateView& view);
// ComputeCandidates into the view.
void ComputeCandidates(CandidateView& view);
// The view from its bits alone (set for every place) and the cells grid.
void CompleteCandidateView(CandidateView& view);

// The changes of a view's candidates; each keeps all its sets in step. The cells
// grid changes only through PlaceDigit. Inline: the techniques spend most of their
// time here.
// d leaves the given cells; true when one of them had it.
inline bool RemoveCandidate(CandidateView& view, int d, CellBits cells);
// The cell's candidates become the digits of bits (1..9).
void SetCellCandidates(CandidateView& view, int place, unsigned bits);

// PlaceDigit on the view: d leaves the peers, the cell keeps only d.
ChangeResult PlaceDigit(CandidateView& view, int x, int y, int d, ReportMode reportOnly);

// Writes d into the open cell at place, on a view that ComputeCandidates made: the
// view becomes what ComputeCandidates would make of the grid with d written in (the
// open peers lose d, the cell keeps d alone; filled cells keep their own digit).
void WriteSweptDigit(CandidateView& view, int place, int d);

// Takes one from the count of every cell of the set (each count is at least 1).
inline void DecrementCounts(CellBits count[4], CellBits cells) {
    CellBits borrow = cells;
    for (int i = 0; i < 4; ++i) {
        const CellBits next = AndNot(borrow, count[i]);
        count[i] = count[i] ^ borrow;
        borrow = next;
    }
}

// Takes d from the bits of each cell of the set, all of which have it, and from the
// segments' counts of the open ones; the digit and count sets are the caller's.
inline void TakeDigitFromCells(CandidateView& view, int d, CellBits cells) {
    const uint16_t keep = static_cast<uint16_t>(~(1u << d));
    const uint64_t field = DigitField(d);
    ForEachCell(cells & view.open, [&view, keep, field](int place) {
        view.bits[place] &= keep;
        const SegmentsOf& s = kSegmentsOf[place];
        view.segments[s.row] -= field;
        view.segments[s.column] -= field;
    });
    ForEachCell(AndNot(cells, view.open), [&view, keep](int place) { view.bits[place] &= keep; });
}

inline bool RemoveCandidate(CandidateView& view, int d, CellBits cells) {
    const CellBits lost = view.digit[d] & cells;
    if (!Any(lost)) return false;
    view.digit[d] = AndNot(view.digit[d], lost);
    DecrementCounts(view.count, lost);
    TakeDigitFromCells(view, d, lost);
    return true;
}

// PlaceDigit in write mode on an open cell, which it always changes.
inline void PlaceInOpenCell(CandidateView& view, int place, int d) {
    RemoveCandidate(view, d, kPeerBits[place]);
    const CellBits cell = kCellBits[place];
    const unsigned old = view.bits[place];
    // The cell is filled: its candidates leave its segments' counts, d stands there.
    const SegmentsOf& s = kSegmentsOf[place];
    const uint64_t fields = FieldsOf(old);
    view.segments[s.row] -= fields;
    view.segments[s.column] -= fields;
    view.placed[s.row] |= DigitField(d);
    view.placed[s.column] |= DigitField(d);
    view.open = AndNot(view.open, cell);
    board.cells[kPlaces[place].x][kPlaces[place].y] = d;
    // Its other digits leave it; d stays, set whatever it held before.
    for (unsigned gone = old & ~(1u << d); gone != 0; gone &= gone - 1) {
        view.digit[__builtin_ctz(gone)] = AndNot(view.digit[__builtin_ctz(gone)], cell);
    }
    view.digit[d] |= cell;
    view.count[0] |= cell;
    for (int i = 1; i < 4; ++i) view.count[i] = AndNot(view.count[i], cell);
    view.bits[place] = static_cast<uint16_t>(1u << d);
}

// How many digits are still possible in cell (x, y): the sum of its nine flags.
inline int CandidateCount(int x, int y) {
    const int32_t* flags = board.candidates[x][y];
    return flags[1] + flags[2] + flags[3] + flags[4] + flags[5] + flags[6] + flags[7] + flags[8] +
           flags[9];
}

// Bits set in a mask of digits (bits 1..9) or box positions (bits 0..8), by table:
// the build targets processors without a population-count instruction. As the cube
// holds only 0 and 1, the bits of a cell's set count its candidates.
constexpr std::array<uint8_t, 1024> kBitCounts = [] {
    std::array<uint8_t, 1024> counts{};
    for (unsigned mask = 1; mask < 1024; ++mask) counts[mask] = counts[mask >> 1] + (mask & 1);
    return counts;
}();

inline int BitCount(unsigned mask) {
    return kBitCounts[mask & 1023];
}

}  // namespace keza
