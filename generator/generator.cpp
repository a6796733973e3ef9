// One attempt at a new puzzle: four random 3x3 clue patterns copied over the board
// so that the layout is unchanged by the half turn (x, y) -> (10 - x, 10 - y), a
// random non-clashing digit in every marked cell, then SolvePuzzle(0, level).
// Draws R(n) = rand() * n / 32768 are made in exactly the order below, so that a
// seeded run repeats. Nearly every attempt fails, so an attempt works on bit sets
// (solver/cell_bits.h) and writes the board once, at its end: in full on success;
// on failure only the clues it chose (see generator.h).
#include "generator/generator.h"

#include <array>
#include <cstring>

#include "board/board_state.h"
#include "solver/candidates.h"
#include "solver/cell_bits.h"
#include "solver/naked_singles_bits.h"
#include "solver/results.h"
#include "solver/singles.h"
#include "solver/solve.h"

namespace keza {

namespace {

constexpr int kClueMark = 10;

// Where a region's pattern cell (a, b) lands: column x0 + dx * a, row y0 + dy * b.
struct Target {
    int x0, dx, y0, dy;
};

struct Region {
    int targetCount;
    Target targets[4];
};

// Corners (mirrored both ways), top and bottom middle, left and right middle (each
// pair turned by half a turn), centre; in the order the patterns are built.
constexpr Region kRegions[4] = {
    {4, {{1, 1, 1, 1}, {9, -1, 1, 1}, {1, 1, 9, -1}, {9, -1, 9, -1}}},
    {2, {{4, 1, 1, 1}, {6, -1, 9, -1}}},
    {2, {{1, 1, 4, 1}, {9, -1, 6, -1}}},
    {1, {{4, 1, 4, 1}}},
};

using Pattern = int[3][3];  // [a][b]: a the column offset, b the row offset

// Marks count distinct cells, drawing the column then the row offset each time.
void BuildRandomPattern(Pattern pattern, int count) {
    for (int marked = 0; marked < count;) {
        const int a = RandomDraw(3);
        const int b = RandomDraw(3);
        if (pattern[a][b] == kClueMark) continue;
        pattern[a][b] = kClueMark;
        ++marked;
    }
}

// The centre box: a symmetric shape from four draws. At level 1 the two values
// may come out 0, so the centre can stay empty.
void BuildCentrePattern(Pattern pattern, int level) {
    const int v = kClueMark - kClueMark * level * RandomDraw(2);
    switch (RandomDraw(4)) {
        case 0:
            pattern[0][0] = pattern[0][2] = pattern[2][0] = pattern[2][2] = v;
            break;
        case 1:
            pattern[0][0] = pattern[2][2] = kClueMark;
            pattern[1][0] = pattern[1][2] = v;
            break;
        case 2:
            pattern[0][2] = pattern[2][0] = kClueMark;
            pattern[1][0] = pattern[1][2] = v;
            break;
        default:
            pattern[1][0] = pattern[1][2] = v;
            break;
    }
    const int w = kClueMark - kClueMark * level * RandomDraw(2);
    switch (RandomDraw(3 - level)) {
        case 0:
            pattern[0][1] = pattern[2][1] = w;
            break;
        case 1:
            pattern[1][1] = kClueMark;
            break;
        default:
            pattern[0][1] = pattern[1][1] = pattern[2][1] = kClueMark;
            break;
    }
}

// For each region and pattern cell (a, b), the target cells it marks.
using RegionMarks = std::array<std::array<CellBits, 3>, 3>;
constexpr std::array<RegionMarks, 4> kRegionMarks = [] {
    std::array<RegionMarks, 4> marks{};
    for (int r = 0; r < 4; ++r) {
        for (int t = 0; t < kRegions[r].targetCount; ++t) {
            const Target& target = kRegions[r].targets[t];
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b) {
                    marks[r][a][b] |=
                        CellBit(CellPosition{target.x0 + target.dx * a, target.y0 + target.dy * b}.Place());
                }
            }
        }
    }
    return marks;
}();

// The cells a region's pattern marks in its target boxes.
CellBits PatternMarks(const Pattern pattern, int region) {
    CellBits marks{0, 0};
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            // Without a branch: which pattern cells are marked is random.
            const uint64_t keep = pattern[a][b] != 0 ? ~uint64_t{0} : 0;
            marks |= kRegionMarks[region][a][b] & CellBits{keep, keep};
        }
    }
    return marks;
}

// Tries digits in ascending cyclic order from a random start and takes the first
// that stands in none of the cell's column, row and box; the marked cell at which
// none fits (its place), or -1 when every marked cell got a digit.
int FillMarkedCells(CellBits marks, PlacedDigits& clues) {
    for (int w = 0; w < 2; ++w) {
        for (uint64_t word = w == 0 ? marks[0] : marks[1]; word != 0; word &= word - 1) {
            const int place = 64 * w + __builtin_ctzll(word);
            const int start = RandomDraw(9);  // the first digit tried is start + 1
            const unsigned fits = OpenCandidates(clues, place);
            if (fits == 0) return place;
            const unsigned above = fits & ~((2u << start) - 1);
            PlaceAt(clues, place, __builtin_ctz(above != 0 ? above : fits));
        }
    }
    return -1;
}

// The board as ClearBoard leaves it, with the clues in givens and cells and, when the
// fill gave up, the marker in every marked cell from the one it gave up at.
void WriteClues(const PlacedDigits& clues, CellBits marks, int failedAt) {
    // A column of the grids is nine consecutive places.
    for (int x = 1; x <= 9; ++x) {
        const int32_t* digits = clues.digits + CellPosition{x, 1}.Place();
        std::memset(&board.answer[x][1], 0, 9 * sizeof(int32_t));
        std::memcpy(&board.givens[x][1], digits, 9 * sizeof(int32_t));
        std::memcpy(&board.cells[x][1], digits, 9 * sizeof(int32_t));
    }
    board.cursor = {5, 5};
    if (failedAt < 0) return;
    ForEachCell(marks, [failedAt](int place) {
        if (place >= failedAt) board.cells[kPlaces[place].x][kPlaces[place].y] = kClueMark;
    });
}

// SolvePuzzle(0, 1) from the clues: the full logic pass on the view. On success the
// board is as SolvePuzzle leaves it; on failure the draws are the same.
SolveResult SolveHarder(const PlacedDigits& clues, CellBits marks) {
    WriteClues(clues, marks, -1);
    CandidateView view;
    for (int place = 0; place < 81; ++place) {
        const int d = clues.digits[place];
        view.bits[place] = static_cast<uint16_t>(d != 0 ? 1u << d : OpenCandidates(clues, place));
    }
    CompleteCandidateView(view);
    RunFullLogicPass(view);
    if (FindCellByCandidateCount(view, kNoCandidate) == kFound || HasEmptyCell() == kFound) return kUnsolved;
    WriteCandidateView(view);
    return kSolved;
}

// SolvePuzzle(0, 0) from the clues, by naked singles on bit sets.
SolveResult SolveNormal(PlacedDigits& clues, CellBits marks) {
    WriteClues(clues, marks, -1);
    if (SolveByNakedSingles(clues) != kSolved) return kUnsolved;
    // As SolvePuzzle leaves a solved board: every cell filled, its one candidate its
    // digit, and the contradiction test's cell (0, 0).
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int d = clues.digits[CellPosition{x, y}.Place()];
            board.cells[x][y] = d;
            for (int k = 1; k <= 9; ++k) board.candidates[x][y][k] = k == d ? 1 : 0;
        }
    }
    board.foundCell = {.row = 0, .column = 0};
    return kSolved;
}

}  // namespace

void ClearBoard() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            board.answer[x][y] = 0;
            board.givens[x][y] = 0;
            board.cells[x][y] = 0;
        }
    }
    board.cursor = {5, 5};
}

SolveResult GeneratePuzzle(int level) {
    level = level != 0 ? 1 : 0;  // any other value would break the count draws
    int counts[4];
    counts[0] = RandomDraw(7 - 2 * level);
    counts[1] = RandomDraw(9 - 2 * level - counts[0]);
    counts[2] = 9 - 2 * level - counts[0] - counts[1];
    counts[3] = 1;  // only makes the centre pattern be built

    CellBits marks{0, 0};
    for (int r = 0; r < 4; ++r) {
        if (counts[r] <= 0) continue;
        int pattern[3][3] = {};
        if (r == 3) {
            BuildCentrePattern(pattern, level);
        } else {
            BuildRandomPattern(pattern, counts[r]);
        }
        marks |= PatternMarks(pattern, r);
    }

    PlacedDigits clues;
    ClearPlacedDigits(clues);
    const int failedAt = FillMarkedCells(marks, clues);
    if (failedAt >= 0) {
        WriteClues(clues, marks, failedAt);
        return kUnsolved;
    }
    return level == 0 ? SolveNormal(clues, marks) : SolveHarder(clues, marks);
}

}  // namespace keza
