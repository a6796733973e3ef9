// Single-candidate techniques and the two probes of the board.
// Scans run x (column) outer, y (row) inner; only open cells (0 in cells) are counted.
// FindCellByCandidateCount picks among its hits by reservoir sampling: one rand() for
// every hit after the first, so a seeded run repeats its choices exactly.
// The techniques read candidates through a CandidateView (candidates.h), whose cells
// are numbered by place, in scan order.
#include "solver/singles.h"

#include <array>
#include <cstdint>
#include <utility>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

// The units in the order hidden singles examines them: the boxes (box column outer,
// box row inner), then column 1, row 1, column 2, row 2, ... Each with its cells and
// the three segments whose counts add up to its own.
struct Unit {
    CellBits cells;
    uint8_t segments[3];
};

constexpr std::array<Unit, 27> MakeUnits() {
    std::array<Unit, 27> units{};
    int u = 0;
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by, ++u) {
            units[u].cells = kBoxBits[3 * bx + by];
            for (int j = 0; j < 3; ++j) {
                units[u].segments[j] = static_cast<uint8_t>(RowSegment(3 * by + j + 1, bx));
            }
        }
    }
    for (int i = 1; i <= 9; ++i) {
        units[u].cells = kColumnBits[i];
        for (int b = 0; b < 3; ++b) units[u].segments[b] = static_cast<uint8_t>(ColumnSegment(i, b));
        ++u;
        units[u].cells = kRowBits[i];
        for (int s = 0; s < 3; ++s) units[u].segments[s] = static_cast<uint8_t>(RowSegment(i, s));
        ++u;
    }
    return units;
}

constexpr std::array<Unit, 27> kUnits = MakeUnits();

// The digits (as the top bit of their four-bit fields) held by exactly one open cell
// of the unit: the fields equal to 1 in the sum of its segments' counts.
uint64_t DigitsInOneCell(const CandidateView& view, const Unit& unit) {
    const uint64_t count = view.segments[unit.segments[0]] + view.segments[unit.segments[1]] +
                           view.segments[unit.segments[2]];
    // A field that is zero after the xor was 1; its top bit is set below.
    constexpr uint64_t kLow = 0x7777777777777777ull;
    const uint64_t t = count ^ kAllDigitFields;
    return ~(((t & kLow) + kLow) | t | kLow) & (kAllDigitFields << 3);
}

// Whether some digit is held by exactly one open cell of the unit: a field equal to 1
// is zero after the xor, and taking one from every field borrows from the lowest such
// field (the fields above it may borrow too; only whether there is one is asked).
bool SomeDigitInOneCell(const CandidateView& view, const Unit& unit) {
    const uint64_t count = view.segments[unit.segments[0]] + view.segments[unit.segments[1]] +
                           view.segments[unit.segments[2]];
    const uint64_t t = count ^ kAllDigitFields;
    return ((t - kAllDigitFields) & ~t & (kAllDigitFields << 3)) != 0;
}

// The member that comes n-th (from 0) in scan order.
int NthMember(CellBits set, int n) {
    for (; n > 0; --n) {
        if (set[0] != 0) {
            set[0] &= set[0] - 1;
        } else {
            set[1] &= set[1] - 1;
        }
    }
    return FirstCell(set);
}

// Reservoir sampling over the hits in scan order: the first is taken without a draw,
// hit k replaces the choice with a chance of one in k. Which hit wins depends only
// on the draws and the number of hits, so the hits can be kept as a set. The place
// chosen, or -1 when there is no hit.
int ChooseCell(CellBits hits) {
    board.foundCell = {.row = 0, .column = 0};
    if (!Any(hits)) return -1;
    int chosen = 0;
    // Most often there is one: no draw.
    const bool one = hits[1] == 0 ? (hits[0] & (hits[0] - 1)) == 0
                                    : hits[0] == 0 && (hits[1] & (hits[1] - 1)) == 0;
    if (!one) {
        const int count = Count(hits);
        for (int k = 2; k <= count; ++k) {
            const bool replace = RandomDraw(k) == 0;
            chosen = replace ? k - 1 : chosen;
        }
    }
    const int place = NthMember(hits, chosen);
    board.foundCell = {.row = kPlaces[place].y, .column = kPlaces[place].x};
    return place;
}

// The same choice as ChooseCell, for hits that are not empty, without recording it
// in foundCell.
int ChooseAmong(CellBits hits) {
    const int first = FirstCell(hits);
    hits = AndNot(hits, kCellBits[first]);
    if (!Any(hits)) return first;
    int chosen = first;
    int k = 1;
    ForEachCell(hits, [&chosen, &k](int place) {
        ++k;
        // R(k) is 0 when rand() * k < 32768.
        chosen = static_cast<unsigned>(rand()) * static_cast<unsigned>(k) < 32768u ? place : chosen;
    });
    return chosen;
}

}  // namespace

FindResult HasEmptyCell() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] == 0) return kFound;
        }
    }
    return kNotFound;
}

FindResult FindCellByCandidateCount(int n) {
    CandidateView view;
    ReadCandidateView(view);
    return FindCellByCandidateCount(view, n);
}

FindResult FindCellByCandidateCount(const CandidateView& view, int n) {
    return ChooseCell(view.open & CellsWithCount(view, n)) >= 0 ? kFound : kNotFound;
}

void ApplyNakedSingles(ReportMode reportOnly) {
    CandidateView view;
    ReadCandidateView(view);
    ApplyNakedSingles(view, reportOnly);
    WriteCandidateView(view);
}

void ApplyNakedSingles(CandidateView& view, ReportMode reportOnly) {
    if (reportOnly != kWriteDigit) {
        // A reported cell stays open with its one candidate and would be found again:
        // one report.
        const int place = ChooseCell(view.open & CellsWithOneCandidate(view));
        if (place < 0) return;
        // The one candidate's digit (the flag-weighted digit sum, with a single flag).
        const int d = __builtin_ctz(view.bits[place]);
        PlaceDigit(view, kPlaces[place].x, kPlaces[place].y, d, reportOnly);
        return;
    }
    // PlaceDigit for each single in turn, written out: the open cells and the count
    // planes stay in locals while the loop runs. A single keeps its one candidate, so
    // only its peers and the cell's openness change. Each choice is overwritten by the
    // next; the last search finds none.
    CellBits open = view.open;
    CellBits c0 = view.count[0], c1 = view.count[1], c2 = view.count[2], c3 = view.count[3];
    for (CellBits singles = open & AndNot(c0, c1 | c2 | c3); Any(singles);
         singles = open & AndNot(c0, c1 | c2 | c3)) {
        const int place = ChooseAmong(singles);
        const int d = __builtin_ctz(view.bits[place]);
        const CellBits lost = view.digit[d] & kPeerBits[place];
        if (Any(lost)) {
            view.digit[d] = view.digit[d] ^ lost;
            // Counts less one for the peers that lost d (each had at least d).
            CellBits borrow = lost;
            CellBits next = AndNot(borrow, c0);
            c0 = c0 ^ borrow;
            borrow = next;
            next = AndNot(borrow, c1);
            c1 = c1 ^ borrow;
            borrow = next;
            next = AndNot(borrow, c2);
            c2 = c2 ^ borrow;
            c3 = c3 ^ next;
            const uint16_t keep = static_cast<uint16_t>(~(1u << d));
            const uint64_t field = DigitField(d);
            ForEachCell(lost & open, [&view, keep, field](int peer) {
                view.bits[peer] &= keep;
                const SegmentsOf& s = kSegmentsOf[peer];
                view.segments[s.row] -= field;
                view.segments[s.column] -= field;
            });
            ForEachCell(AndNot(lost, open), [&view, keep](int peer) { view.bits[peer] &= keep; });
        }
        const SegmentsOf& s = kSegmentsOf[place];
        const uint64_t field = DigitField(d);
        view.segments[s.row] -= field;
        view.segments[s.column] -= field;
        view.placed[s.row] |= field;
        view.placed[s.column] |= field;
        open = AndNot(open, kCellBits[place]);
        board.cells[kPlaces[place].x][kPlaces[place].y] = d;
    }
    view.open = open;
    view.count[0] = c0;
    view.count[1] = c1;
    view.count[2] = c2;
    view.count[3] = c3;
    board.foundCell = {.row = 0, .column = 0};
}

ChangeResult ApplyHiddenSingles(ReportMode reportOnly) {
    CandidateView view;
    ReadCandidateView(view);
    const ChangeResult result = ApplyHiddenSingles(view, reportOnly);
    WriteCandidateView(view);
    return result;
}

namespace {

// Places the digits of the unit that have one open cell, pending (as DigitsInOneCell
// gives them) in ascending order; the later digits see the board as the placement
// left it.
__attribute__((noinline)) void PlaceUnitSingles(CandidateView& view, const Unit& unit, uint64_t pending,
                                                ReportMode reportOnly, ChangeResult& result) {
    while (pending != 0) {
        const int d = __builtin_ctzll(pending) / 4;
        const int place = FirstCell(view.digit[d] & view.open & unit.cells);
        if (reportOnly == kWriteDigit) {
            // The cell is open: PlaceDigit fills it, a change.
            PlaceInOpenCell(view, place, d);
            result = kChanged;
        } else {
            result = PlaceDigit(view, kPlaces[place].x, kPlaces[place].y, d, reportOnly);
        }
        pending = DigitsInOneCell(view, unit) & ~((DigitField(d) << 4) - 1);
    }
}

// Each unit in turn, written out: its segments are known where it is examined.
template <size_t... u>
void SearchUnits(CandidateView& view, ReportMode reportOnly, ChangeResult& result,
                 std::index_sequence<u...>) {
    const auto search = [&](const Unit& unit) {
        if (SomeDigitInOneCell(view, unit)) {
            PlaceUnitSingles(view, unit, DigitsInOneCell(view, unit), reportOnly, result);
        }
    };
    (search(kUnits[u]), ...);
}

}  // namespace

ChangeResult ApplyHiddenSingles(CandidateView& view, ReportMode reportOnly) {
    ChangeResult result = kUnchanged;
    SearchUnits(view, reportOnly, result, std::make_index_sequence<kUnits.size()>());
    return result;
}

}  // namespace keza
