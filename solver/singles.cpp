// Single-candidate techniques and the two probes of the board.
// Scans run x (column) outer, y (row) inner; only open cells (0 in cells) are counted.
// FindCellByCandidateCount picks among its hits by reservoir sampling: one rand() for
// every hit after the first, so a seeded run repeats its choices exactly.
// The techniques read the open cells' candidates (as counts or bits) once and re-read
// the column, row and box of every placement they make.
#include "solver/singles.h"

#include <array>
#include <bit>
#include <cstdint>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

// The units in the order hidden singles examines them: the boxes (box column outer,
// box row inner, cells column outer), then column 1, row 1, column 2, row 2, ...
struct Unit {
    CellPosition cells[9];
};

constexpr std::array<Unit, 27> MakeUnits() {
    std::array<Unit, 27> units{};
    int u = 0;
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by, ++u) {
            int c = 0;
            for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
                for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) units[u].cells[c++] = {x, y};
            }
        }
    }
    for (int i = 1; i <= 9; ++i) {
        for (int k = 1; k <= 9; ++k) units[u].cells[k - 1] = {i, k};
        ++u;
        for (int k = 1; k <= 9; ++k) units[u].cells[k - 1] = {k, i};
        ++u;
    }
    return units;
}

constexpr std::array<Unit, 27> kUnits = MakeUnits();

// Candidate bits of the open cells; 0 for filled ones, which never count.
using OpenMasks = unsigned[10][10];

unsigned OpenMask(int x, int y) {
    return board.cells[x][y] == 0 ? CandidateMask(x, y) : 0;
}

void ReadOpenMasks(OpenMasks open) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) open[x][y] = OpenMask(x, y);
    }
}

// Visits once every cell that a placement at (x, y) can change: the cell, its
// column, its row and its box.
template <typename Visit>
void VisitPlacementArea(int x, int y, Visit visit) {
    for (int k = 1; k <= 9; ++k) {
        visit(x, k);
        if (k != x) visit(k, y);
    }
    const int left = (x - 1) / 3 * 3 + 1;
    const int top = (y - 1) / 3 * 3 + 1;
    for (int bx = left; bx < left + 3; ++bx) {
        for (int by = top; by < top + 3; ++by) {
            if (bx != x && by != y) visit(bx, by);
        }
    }
}

// The digits that exactly one open cell of the unit can take.
unsigned DigitsInOneCell(const OpenMasks open, const Unit& unit) {
    unsigned once = 0;
    unsigned more = 0;
    for (const CellPosition cell : unit.cells) {
        const unsigned mask = open[cell.x][cell.y];
        more |= once & mask;
        once |= mask;
    }
    return once & ~more;
}

// A set of cells in scan order (x outer, y inner): cell (x, y) is bit 9 * (x - 1) +
// (y - 1) of the two words. The size is kept alongside.
struct CellSet {
    uint64_t words[2];
    int size;
};

// Makes the set hold cell (x, y) or not, without a branch: the placements' effects on
// their peers follow no pattern a processor could predict.
void SetMember(CellSet& set, int x, int y, bool member) {
    const int index = 9 * (x - 1) + (y - 1);
    uint64_t& word = set.words[index / 64];
    const int shift = index % 64;
    const int was = static_cast<int>(word >> shift & 1);
    word = (word & ~(uint64_t{1} << shift)) | (uint64_t{member} << shift);
    set.size += static_cast<int>(member) - was;
}

// The member that comes n-th (from 0) in scan order.
CellPosition NthMember(const CellSet& set, int n) {
    for (int w = 0; w < 2; ++w) {
        for (uint64_t bits = set.words[w]; bits != 0; bits &= bits - 1, --n) {
            if (n == 0) {
                const int index = 64 * w + std::countr_zero(bits);
                return {index / 9 + 1, index % 9 + 1};
            }
        }
    }
    return {0, 0};
}

// Reservoir sampling over the hits in scan order: the first is taken without a draw,
// hit k replaces the choice with a chance of one in k. Which hit wins depends only
// on the draws and the number of hits, so the hits can be kept as a set.
int ChooseCell(const CellSet& hits) {
    board.foundCell = {0, 0};
    if (hits.size == 0) return 0;
    int chosen = 0;
    for (int k = 2; k <= hits.size; ++k) {
        if (rand() * k / 32768 == 0) chosen = k - 1;
    }
    const CellPosition cell = NthMember(hits, chosen);
    board.foundCell = {cell.y, cell.x};
    return 1;
}

}  // namespace

int HasEmptyCell() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] == 0) return 1;
        }
    }
    return 0;
}

int FindCellByCandidateCount(int n) {
    CellSet hits{};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            SetMember(hits, x, y, board.cells[x][y] == 0 && CandidateCount(x, y) == n);
        }
    }
    return ChooseCell(hits);
}

void ApplyNakedSingles(int reportOnly) {
    // The open cells' candidate bits and the set of those with exactly one, kept
    // equal to the board through the placements below.
    OpenMasks open;
    ReadOpenMasks(open);
    CellSet singles{};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            SetMember(singles, x, y, BitCount(open[x][y]) == 1);
        }
    }
    while (ChooseCell(singles) == 1) {
        const int x = board.foundCell.column;
        const int y = board.foundCell.row;
        int d = 0;
        for (int k = 1; k <= 9; ++k) d += k * board.candidates[x][y][k];
        PlaceDigit(x, y, d, reportOnly);
        // A reported cell stays open with its one candidate and would be found again.
        if (reportOnly != 0) return;
        // The cell is filled now and d has left its peers.
        open[x][y] = 0;
        SetMember(singles, x, y, false);
        const unsigned digit = 1u << d;
        VisitPlacementArea(x, y, [&](int vx, int vy) {
            if ((open[vx][vy] & digit) == 0) return;
            open[vx][vy] &= ~digit;
            SetMember(singles, vx, vy, BitCount(open[vx][vy]) == 1);
        });
    }
}

int ApplyHiddenSingles(int reportOnly) {
    OpenMasks open;
    ReadOpenMasks(open);
    int result = 0;
    for (const Unit& unit : kUnits) {
        unsigned pending = DigitsInOneCell(open, unit);
        while (pending != 0) {
            const int d = std::countr_zero(pending);
            CellPosition found{0, 0};
            for (const CellPosition cell : unit.cells) {
                if ((open[cell.x][cell.y] >> d & 1) != 0) found = cell;
            }
            result = PlaceDigit(found.x, found.y, d, reportOnly);
            VisitPlacementArea(found.x, found.y,
                               [&open](int vx, int vy) { open[vx][vy] = OpenMask(vx, vy); });
            // The later digits of this unit see the board as the placement left it.
            pending = DigitsInOneCell(open, unit) & ~((2u << d) - 1);
        }
    }
    return result;
}

}  // namespace keza
