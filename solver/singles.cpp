// Single-candidate techniques and the two probes of the board.
// Scans run x (column) outer, y (row) inner; only open cells (0 in cells) are counted.
// FindCellByCandidateCount picks among its hits by reservoir sampling: one rand() for
// every hit after the first, so a seeded run repeats its choices exactly.
// The techniques read candidates through a CandidateView (candidates.h).
#include "solver/singles.h"

#include <array>
#include <bit>
#include <cstdint>

#include "board/board_state.h"
#include "solver/candidates.h"
#include "solver/cell_bits.h"

namespace keza {

namespace {

// The units in the order hidden singles examines them: the boxes (box column outer,
// box row inner, cells column outer), then column 1, row 1, column 2, row 2, ...
using Unit = std::array<CellRef, 9>;

constexpr std::array<Unit, 27> MakeUnits() {
    std::array<Unit, 27> units{};
    auto cell = [](int x, int y) {
        return CellRef{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                       static_cast<uint8_t>(CellPosition{x, y}.Slot())};
    };
    int u = 0;
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by, ++u) {
            int c = 0;
            for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
                for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) units[u][c++] = cell(x, y);
            }
        }
    }
    for (int i = 1; i <= 9; ++i) {
        for (int k = 1; k <= 9; ++k) units[u][k - 1] = cell(i, k);
        ++u;
        for (int k = 1; k <= 9; ++k) units[u][k - 1] = cell(k, i);
        ++u;
    }
    return units;
}

constexpr std::array<Unit, 27> kUnits = MakeUnits();

// A set of cells by their slot (board/cell_position.h), which orders them as the
// scans do (x outer, y inner). The size is kept alongside.
struct CellSet {
    uint64_t words[2];
    int size;
};

// Makes the set hold the cell or not, without a branch: which cells a placement
// turns into singles follows no pattern a processor could predict.
void SetMember(CellSet& set, int index, bool member) {
    uint64_t& word = set.words[index / 64];
    const int shift = index % 64;
    const int was = static_cast<int>(word >> shift & 1);
    word = (word & ~(uint64_t{1} << shift)) | (uint64_t{member} << shift);
    set.size += static_cast<int>(member) - was;
}

// The open cells of which a test of four cells' bits at a time (all ones in a lane
// that passes) picks, without branches.
template <typename Test>
CellSet OpenCellsWhere(const CandidateView& view, Test test) {
    unsigned __int128 places = 0;
#pragma GCC unroll 9
    for (int x = 1; x <= 9; ++x) {
        const unsigned column = ColumnCellsWhere(
            view, x, [test](ViewLanes bits, ViewLanes open) { return test(bits & 0x3FF) & (open != 0); });
        places |= static_cast<unsigned __int128>(column) << CellPosition{x, 1}.Slot();
    }
    CellSet set{};
    set.words[0] = static_cast<uint64_t>(places);
    set.words[1] = static_cast<uint64_t>(places >> 64);
    set.size = WordBitCount(set.words[0]) + WordBitCount(set.words[1]);
    return set;
}

// The open cells with exactly n candidates; the counts the solver asks for most, none
// and one, by a quicker test than counting.
CellSet CellsWithCount(const CandidateView& view, int n) {
    const ViewLanes zero = {0, 0, 0, 0};
    if (n == kNoCandidate) return OpenCellsWhere(view, [zero](ViewLanes bits) { return bits == zero; });
    if (n == kOneCandidate) {
        return OpenCellsWhere(view, [zero](ViewLanes bits) { return ((bits & (bits - 1)) == zero) & (bits != zero); });
    }
    const ViewLanes count = zero + static_cast<uint32_t>(n);
    return OpenCellsWhere(view, [count](ViewLanes bits) { return LaneBitCounts(bits) == count; });
}

// The member that comes n-th (from 0) in scan order.
CellPosition NthMember(const CellSet& set, int n) {
    for (int w = 0; w < 2; ++w) {
        for (uint64_t bits = set.words[w]; bits != 0; bits &= bits - 1, --n) {
            if (n == 0) {
                const int index = 64 * w + std::countr_zero(bits);
                return CellPosition::AtSlot(index);
            }
        }
    }
    return {0, 0};
}

// Reservoir sampling over the hits in scan order: the first is taken without a draw,
// hit k replaces the choice with a chance of one in k. Which hit wins depends only
// on the draws and the number of hits, so the hits can be kept as a set.
FindResult ChooseCell(const CellSet& hits) {
    board.foundCell = {.row = 0, .column = 0};
    if (hits.size == 0) return kNotFound;
    int chosen = 0;
    for (int k = 2; k <= hits.size; ++k) {
        const bool replace = RandomDraw(k) == 0;
        chosen = replace ? k - 1 : chosen;
    }
    const CellPosition cell = NthMember(hits, chosen);
    board.foundCell = {.row = cell.y, .column = cell.x};
    return kFound;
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
    return ChooseCell(CellsWithCount(view, n));
}

void ApplyNakedSingles(ReportMode reportOnly) {
    CandidateView view;
    ReadCandidateView(view);
    ApplyNakedSingles(view, reportOnly);
    WriteCandidateView(view);
}

void ApplyNakedSingles(CandidateView& view, ReportMode reportOnly) {
    // The naked singles, kept up to date through the placements below.
    CellSet singles = CellsWithCount(view, 1);
    while (ChooseCell(singles) == kFound) {
        const int x = board.foundCell.column;
        const int y = board.foundCell.row;
        // The one candidate's digit (the flag-weighted digit sum, with a single flag).
        const int d = std::countr_zero(view.bits[CellPosition{x, y}.Slot()]);
        LostDigit lost;
        PlaceDigit(view, x, y, d, reportOnly, lost);
        // A reported cell stays open with its one candidate and would be found again.
        if (reportOnly == kReportOnly) return;
        // The cell is filled now; a peer that lost d may have become a single or, with
        // d its last candidate, stopped being one.
        SetMember(singles, CellPosition{x, y}.Slot(), false);
        for (int i = 0; i < lost.count; ++i) {
            const int peer = lost.cells[i];
            SetMember(singles, peer, BitCount(OpenBits(view, peer)) == 1);
        }
    }
}

ChangeResult ApplyHiddenSingles(ReportMode reportOnly) {
    CandidateView view;
    ReadCandidateView(view);
    const ChangeResult result = ApplyHiddenSingles(view, reportOnly);
    WriteCandidateView(view);
    return result;
}

ChangeResult ApplyHiddenSingles(CandidateView& view, ReportMode reportOnly) {
    // The open cells' candidates, read once and kept in step with the placements.
    unsigned openBits[100];
#pragma GCC unroll 9
    for (int x = 1; x <= 9; ++x) {
#pragma GCC unroll 9
        for (int y = 1; y <= 9; ++y) {
            const int slot = CellPosition{x, y}.Slot();
            openBits[slot] = OpenBits(view, slot);
        }
    }
    const auto inOneCell = [&openBits](const Unit& unit) {
        unsigned once = 0;
        unsigned more = 0;
#pragma GCC unroll 9
        for (const CellRef cell : unit) {
            const unsigned bits = openBits[cell.index];
            more |= once & bits;
            once |= bits;
        }
        return once & ~more;
    };
    ChangeResult result = kUnchanged;
    // Unrolled, so that every unit's places are constants.
#pragma GCC unroll 27
    for (const Unit& unit : kUnits) {
        unsigned pending = inOneCell(unit);
        while (pending != 0) {
            const int d = std::countr_zero(pending);
            int last = 0;
            for (int k = 0; k < 9; ++k) last = (openBits[unit[k].index] >> d & 1) != 0 ? k : last;
            const CellRef found = unit[last];
            LostDigit lost;
            result = PlaceDigit(view, found.x, found.y, d, reportOnly, lost);
            for (int i = 0; i < lost.count; ++i) openBits[lost.cells[i]] &= ~(1u << d);
            openBits[found.index] = OpenBits(view, found.index);
            // The later digits of this unit see the board as the placement left it.
            pending = inOneCell(unit) & ~((2u << d) - 1);
        }
    }
    return result;
}

}  // namespace keza
