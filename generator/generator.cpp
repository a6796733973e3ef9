// One attempt at a new puzzle: four random 3x3 clue patterns copied over the board
// so that the layout is unchanged by the half turn (x, y) -> (10 - x, 10 - y), a
// random non-clashing digit in every marked cell, then SolvePuzzle(0, level).
// Draws R(n) = rand() * n / 32768 are made in exactly the order below, so that a
// seeded run repeats. While the attempt runs, 10 in cells marks a future clue.
#include "generator/generator.h"

#include "board/board_state.h"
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

void WritePattern(const Pattern pattern, const Region& region) {
    for (int t = 0; t < region.targetCount; ++t) {
        const Target& target = region.targets[t];
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                board.cells[target.x0 + target.dx * a][target.y0 + target.dy * b] = pattern[a][b];
            }
        }
    }
}

// Whether d stands in column x or row y, or else in the box of (x, y). Marked cells
// hold 10 and never match.
bool Clashes(int x, int y, int d) {
    for (int k = 1; k <= 9; ++k) {
        if (board.cells[x][k] == d || board.cells[k][y] == d) return true;
    }
    const int left = (x - 1) / 3 * 3 + 1;
    const int top = (y - 1) / 3 * 3 + 1;
    for (int bx = left; bx < left + 3; ++bx) {
        for (int by = top; by < top + 3; ++by) {
            if (board.cells[bx][by] == d) return true;
        }
    }
    return false;
}

// Tries digits in ascending cyclic order from a random start; 1 when none fits.
int FillMarkedCells() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] == 0) continue;
            int d = RandomDraw(9);
            int wraps = 0;
            for (;;) {
                if (++d > 9) {
                    d = 1;
                    ++wraps;
                }
                const bool clash = Clashes(x, y, d);
                if (wraps > 2) return 1;
                if (!clash) break;
            }
            board.givens[x][y] = d;
            board.cells[x][y] = d;
        }
    }
    return 0;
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

int GeneratePuzzle(int level) {
    level = level != 0 ? 1 : 0;  // any other value would break the count draws
    ClearBoard();
    int counts[4];
    counts[0] = RandomDraw(7 - 2 * level);
    counts[1] = RandomDraw(9 - 2 * level - counts[0]);
    counts[2] = 9 - 2 * level - counts[0] - counts[1];
    counts[3] = 1;  // only makes the centre pattern be built

    for (int r = 0; r < 4; ++r) {
        if (counts[r] <= 0) continue;
        int pattern[3][3] = {};
        if (r == 3) {
            BuildCentrePattern(pattern, level);
        } else {
            BuildRandomPattern(pattern, counts[r]);
        }
        WritePattern(pattern, kRegions[r]);
    }

    if (FillMarkedCells() != 0) return 1;
    return SolvePuzzle(0, level) == 1 ? 1 : 0;
}

}  // namespace keza
