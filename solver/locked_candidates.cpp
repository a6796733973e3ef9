// The box-line technique. For each box (box column outer, box row inner) and each
// digit missing from it, the four band neighbours rule out box rows and columns;
// one free position left places the digit, free positions confined to one box
// column or row clear the digit from the rest of that line.
// Box positions (i, j) are 1..3 (cell column 3*bx + i, row 3*by + j). Digits are
// worked on all nine at once, in the layout of the view's segments: digit d owns the
// four bits from 4d, where a set of the digit's box lines takes the low three (bit
// k - 1 for line k) and a digit alone is bit 4d. Only a digit whose free positions
// share a line can act, and most of those find nothing left to clear: the rest of a
// box's digits are passed over at once.
#include "solver/locked_candidates.h"

#include <array>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

constexpr uint64_t kDigits = kAllDigitFields;     // bit 4d of every digit
constexpr uint64_t kSevens = kAllDigitFields * 7;  // every digit's three line bits

// The digits whose field in a segment's count is not zero (at most 3).
inline uint64_t Possible(uint64_t count) {
    return (count | count >> 1) & kDigits;
}

// The digits with at least one line in a set of lines, shifted up by `to` (0..2): a
// field of three bits plus seven reaches its fourth bit when it is not zero.
template <int to>
inline uint64_t WithALine(uint64_t lines) {
    return (lines + kSevens) >> (3 - to) & kDigits << to;
}
// The digits with exactly one line.
inline uint64_t WithOneLine(uint64_t lines) {
    const uint64_t odd = lines ^ lines >> 1 ^ lines >> 2;
    const uint64_t all = lines & lines >> 1 & lines >> 2;
    return odd & ~all & kDigits;
}

// Box lines 1..3 (one bit each) in every digit's field.
inline constexpr std::array<uint64_t, 8> kLinesInEveryField = [] {
    std::array<uint64_t, 8> fields{};
    for (unsigned lines = 0; lines < 8; ++lines) fields[lines] = kAllDigitFields * lines;
    return fields;
}();

// A box's nine positions read column by column (bit 3 * (i - 1) + j - 1), the same
// read row by row (bit 3 * (j - 1) + i - 1).
inline constexpr std::array<uint16_t, 512> kByRows = [] {
    std::array<uint16_t, 512> rows{};
    for (unsigned cells = 0; cells < 512; ++cells) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if ((cells >> (3 * i + j) & 1) != 0) rows[cells] |= static_cast<uint16_t>(1u << (3 * j + i));
            }
        }
    }
    return rows;
}();

// What one box shows its band neighbours, as sets of its box rows (columns) for every
// digit: the rows its open cells can take the digit in, and the rows it rules out for
// the boxes beside it (those it holds the digit in, and the one row its open cells
// can take it in, when there is just one); the same by columns for the boxes above
// and below; and the digits standing anywhere in it. By box, box column * 3 + box row.
struct BoxClaims {
    uint64_t possibleRows;
    uint64_t possibleColumns;
    uint64_t claimedRows;
    uint64_t claimedColumns;
    uint64_t placed;
};

template <int bx, int by>
inline void ReadBoxClaims(const CandidateView& view, BoxClaims& claims) {
    uint64_t placedRows = 0;
    uint64_t placedColumns = 0;
    uint64_t possibleRows = 0;
    uint64_t possibleColumns = 0;
    uint64_t placed = 0;
    for (int k = 0; k < 3; ++k) {
        const int row = RowSegment(3 * by + k + 1, bx);
        const int column = ColumnSegment(3 * bx + k + 1, by);
        placedRows |= view.placed[row] << k;
        placedColumns |= view.placed[column] << k;
        possibleRows |= Possible(view.segments[row]) << k;
        possibleColumns |= Possible(view.segments[column]) << k;
        placed |= view.placed[row];
    }
    claims.possibleRows = possibleRows;
    claims.possibleColumns = possibleColumns;
    claims.claimedRows = placedRows | (possibleRows & WithOneLine(possibleRows) * 7);
    claims.claimedColumns = placedColumns | (possibleColumns & WithOneLine(possibleColumns) * 7);
    claims.placed = placed;
}

void ReadAllClaims(const CandidateView& view, BoxClaims claims[9]) {
    ReadBoxClaims<0, 0>(view, claims[0]);
    ReadBoxClaims<0, 1>(view, claims[1]);
    ReadBoxClaims<0, 2>(view, claims[2]);
    ReadBoxClaims<1, 0>(view, claims[3]);
    ReadBoxClaims<1, 1>(view, claims[4]);
    ReadBoxClaims<1, 2>(view, claims[5]);
    ReadBoxClaims<2, 0>(view, claims[6]);
    ReadBoxClaims<2, 1>(view, claims[7]);
    ReadBoxClaims<2, 2>(view, claims[8]);
}

// For every digit missing from box (bx, by) at once, where it can still go once the
// neighbours have ruled lines out: the box columns and box rows that keep a free
// position for it, and the digits whose free positions lie in one column or one row.
// A position is free for a digit when its cell is open and neither its column's nor
// its row's neighbours rule the digit out there; so a column keeps one when the
// column neighbours leave it and one of its open cells lies in a row that the row
// neighbours leave.
struct FreeDigits {
    uint64_t columns;
    uint64_t rows;
    uint64_t oneColumn;
    uint64_t oneRow;
};

// The other two of 0..2.
template <int k>
constexpr int kFirstOther = k == 0 ? 1 : 0;
template <int k>
constexpr int kSecondOther = k == 2 ? 1 : 2;

// The box's open cells, bit 3 * (i - 1) + j - 1: three in each column, the columns
// nine places apart.
template <int bx, int by>
inline unsigned BoxOpenCells(const CandidateView& view) {
    constexpr int first = 27 * bx + 3 * by;
    unsigned column[3];
    for (int i = 0; i < 3; ++i) {
        const int place = first + 9 * i;
        column[i] = static_cast<unsigned>(place < 64 ? view.open[0] >> place : view.open[1] >> (place - 64));
        if (place < 64 && place > 61) column[i] |= static_cast<unsigned>(view.open[1] << (64 - place));
    }
    return (column[0] & 7u) | (column[1] & 7u) << 3 | (column[2] & 7u) << 6;
}

template <int bx, int by>
inline void ReadFreeDigits(const CandidateView& view, const BoxClaims claims[9], FreeDigits& free) {
    const uint64_t rowsLeft = ~(claims[3 * kFirstOther<bx> + by].claimedRows |
                                claims[3 * kSecondOther<bx> + by].claimedRows);
    const uint64_t columnsLeft = ~(claims[3 * bx + kFirstOther<by>].claimedColumns |
                                   claims[3 * bx + kSecondOther<by>].claimedColumns);
    const uint64_t missing = (kDigits & ~claims[3 * bx + by].placed) * 7;
    const unsigned byColumns = BoxOpenCells<bx, by>(view);
    const unsigned byRows = kByRows[byColumns];
    const uint64_t columns = WithALine<0>(kLinesInEveryField[byColumns & 7u] & rowsLeft) |
                             WithALine<1>(kLinesInEveryField[byColumns >> 3 & 7u] & rowsLeft) |
                             WithALine<2>(kLinesInEveryField[byColumns >> 6] & rowsLeft);
    const uint64_t rows = WithALine<0>(kLinesInEveryField[byRows & 7u] & columnsLeft) |
                          WithALine<1>(kLinesInEveryField[byRows >> 3 & 7u] & columnsLeft) |
                          WithALine<2>(kLinesInEveryField[byRows >> 6] & columnsLeft);
    free.columns = columns & columnsLeft & missing;
    free.rows = rows & rowsLeft & missing;
    free.oneColumn = WithOneLine(free.columns);
    free.oneRow = WithOneLine(free.rows);
}

// The digits of box (bx, by) that may place or eliminate something; every other digit
// would change nothing. A digit confined to one box column eliminates when an open
// cell of that column outside the box can take it: a filled cell there holds a digit
// that its box rules out of the column, unless filled cells hold other candidates,
// which the view tells. One confined to one box row likewise; one with a single free
// position may be placed.
template <int bx, int by>
inline uint64_t DigitsThatMayAct(const CandidateView& view, const BoxClaims claims[9],
                                 const FreeDigits& free) {
    if (view.filledWithOthers) return free.oneColumn | free.oneRow;
    const uint64_t columnsOutside = claims[3 * bx + kFirstOther<by>].possibleColumns |
                                    claims[3 * bx + kSecondOther<by>].possibleColumns;
    const uint64_t rowsOutside = claims[3 * kFirstOther<bx> + by].possibleRows |
                                 claims[3 * kSecondOther<bx> + by].possibleRows;
    return (free.oneColumn & WithALine<0>(free.columns & columnsOutside)) |
           (free.oneRow & WithALine<0>(free.rows & rowsOutside)) | (free.oneColumn & free.oneRow);
}

// The line (1..3) that keeps a free position for the digit.
int LineOf(uint64_t lines, int d) {
    return __builtin_ctzll((lines >> (4 * d) & 7u) | 8u) + 1;
}

// The cells of column x outside band by, and of row y outside stack bx.
CellBits ColumnOutside(int x, int by) {
    return AndNot(kColumnBits[x], kBoxBits[3 * ((x - 1) / 3) + by]);
}
CellBits RowOutside(int y, int bx) {
    return AndNot(kRowBits[y], kBoxBits[3 * bx + (y - 1) / 3]);
}

// The digits of box (bx, by) that may act, in ascending order, each with the board as
// the earlier ones left it; after a change the claims and the box's free positions
// are read again.
template <int bx, int by>
__attribute__((noinline)) void ActOnDigits(CandidateView& view, BoxClaims claims[9], FreeDigits& free,
                                           uint64_t acting, ReportMode reportOnly, ChangeResult& result) {
    while (acting != 0) {
        const int d = __builtin_ctzll(acting) / 4;
        const uint64_t digit = DigitField(d);
        const bool oneColumn = (free.oneColumn & digit) != 0;
        const bool oneRow = (free.oneRow & digit) != 0;
        const int x = 3 * bx + LineOf(free.columns, d);
        const int y = 3 * by + LineOf(free.rows, d);

        bool changed = false;
        // One position left (one column and one row): the digit goes there when its
        // cell is open and still has it.
        if (oneColumn && oneRow && board.cells[x][y] == 0 && (CellCandidates(view, x, y) >> d & 1) != 0) {
            result = PlaceDigit(view, x, y, d, reportOnly);
            changed = true;
        } else {
            // The digit must land in this box's part of the line: clear the rest. These
            // eliminations are written in report-only mode too.
            if (oneColumn && RemoveCandidate(view, d, ColumnOutside(x, by))) {
                result = kChanged;
                changed = true;
            }
            if (oneRow && RemoveCandidate(view, d, RowOutside(y, bx))) {
                result = kChanged;
                changed = true;
            }
        }
        const uint64_t later = ~((digit << 1) - 1);
        if (changed) {
            ReadAllClaims(view, claims);
            ReadFreeDigits<bx, by>(view, claims, free);
            acting = DigitsThatMayAct<bx, by>(view, claims, free) & later;
        } else {
            acting &= later;
        }
    }
}

template <int bx, int by>
inline void LockBox(CandidateView& view, BoxClaims claims[9], ReportMode reportOnly, ChangeResult& result) {
    FreeDigits free;
    ReadFreeDigits<bx, by>(view, claims, free);
    const uint64_t acting = DigitsThatMayAct<bx, by>(view, claims, free);
    if (acting != 0) ActOnDigits<bx, by>(view, claims, free, acting, reportOnly, result);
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
    // What the boxes show their neighbours, read again whenever the call has changed
    // the board.
    BoxClaims claims[9];
    ReadAllClaims(candidates, claims);
    ChangeResult result = kUnchanged;
    LockBox<0, 0>(candidates, claims, reportOnly, result);
    LockBox<0, 1>(candidates, claims, reportOnly, result);
    LockBox<0, 2>(candidates, claims, reportOnly, result);
    LockBox<1, 0>(candidates, claims, reportOnly, result);
    LockBox<1, 1>(candidates, claims, reportOnly, result);
    LockBox<1, 2>(candidates, claims, reportOnly, result);
    LockBox<2, 0>(candidates, claims, reportOnly, result);
    LockBox<2, 1>(candidates, claims, reportOnly, result);
    LockBox<2, 2>(candidates, claims, reportOnly, result);
    return result;
}

}  // namespace keza
