// The puzzles of the guess search's tests (guess_search_test.cpp, and
// guess_search_screen_test.cpp for what its diagnostic mode shows). Grids are 81
// characters, row 1 first; cells are (x, y), x the column.
//
// Two puzzles come from one solved grid with "deadly rectangles" opened: four cells
// on two rows, two columns and two boxes whose two digits can be swapped, so each of
// their cells keeps exactly two candidates that no logic can decide between.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "tests/solver/solver_support.h"

namespace search_puzzles {

constexpr const char* kSolved =
    "697582134843916257512347869781694523269735481435821796178269345356478912924153678";

struct Cell {
    int x;
    int y;
};

// Rectangle one: columns 3 and 6, rows 1 and 3, digits 7 and 2 (7 at (3, 1) and (6, 3)).
constexpr Cell kRectangleOne[4] = {{3, 1}, {3, 3}, {6, 1}, {6, 3}};
// Rectangle two: columns 5 and 6, rows 5 and 9, digits 3 and 5 (3 at (5, 5) and (6, 9)).
constexpr Cell kRectangleTwo[4] = {{5, 5}, {5, 9}, {6, 5}, {6, 9}};

inline std::string Opened(std::string grid, const std::vector<Cell>& cells) {
    for (const Cell cell : cells) grid[(cell.y - 1) * 9 + (cell.x - 1)] = '.';
    return grid;
}

inline std::string TwoRectangles() {
    std::vector<Cell> cells(std::begin(kRectangleOne), std::end(kRectangleOne));
    cells.insert(cells.end(), std::begin(kRectangleTwo), std::end(kRectangleTwo));
    return Opened(kSolved, cells);
}

// Seven clues leave (1, 1) with the candidates 8 and 9 and every other open cell with
// more; placing 9 there gives no cell two candidates either.
inline const std::string kOneTwoCandidateCell = solver_test::GridOf(
    {{4, 1, 1}, {5, 1, 2}, {6, 1, 3}, {7, 1, 4}, {1, 4, 5}, {1, 5, 6}, {1, 6, 7}});

// A published puzzle that needs more than 200000 placements at every level.
constexpr const char* kPublishedHard =
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
// A puzzle (of several solutions) whose level-1 search takes about 19000 placements.
constexpr const char* kLongSearch =
    ".5.........9.7.4.8.8...6..58...6.35.5....86.4.4....2....82.459....65....9.....1..";

}  // namespace search_puzzles
