// Test support for the solver and the generator: grids written as 81 characters (row 1
// first, column 1 leftmost in each row; '.' or '0' for an open cell), random solved
// grids from the host's generator (never the game's rand), and a count of the game's
// rand draws between two generator states. The board's grids are [x][y], x the column.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "board/board_state.h"
#include "files/clues.h"
#include "generator/generator.h"

namespace solver_test {

using keza::board;

inline int DigitAt(const std::string& grid, int x, int y) {
    const char c = grid[(y - 1) * 9 + (x - 1)];
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

// Empties answer, givens and cells, then writes the grid's clues into givens and cells
// through the game's clue loader (ClearBoard also puts the cursor on (5, 5)).
inline void LoadPuzzle(const std::string& grid) {
    keza::ClearBoard();
    keza::ReadClues(std::wstring(grid.begin(), grid.end()).c_str());
}

// A grid text with the given clues, {x, y, digit} each, and every other cell open.
struct Clue {
    int x;
    int y;
    int digit;
};

inline std::string GridOf(std::initializer_list<Clue> clues) {
    std::string grid(81, '.');
    for (const Clue clue : clues)
        grid[(clue.y - 1) * 9 + (clue.x - 1)] = static_cast<char>('0' + clue.digit);
    return grid;
}

// The digits still possible in a cell, ascending, e.g. "37".
inline std::string CandidatesOf(int x, int y) {
    std::string text;
    for (int d = 1; d <= 9; ++d) {
        if (board.candidates[x][y][d] == 1) text += static_cast<char>('0' + d);
    }
    return text;
}

inline void SetCandidates(int x, int y, const std::string& digits) {
    for (int d = 1; d <= 9; ++d) board.candidates[x][y][d] = 0;
    for (const char c : digits) board.candidates[x][y][c - '0'] = 1;
}

// How many rand() calls lead from generator state before to state after (the
// runtime's generator: state * 214013 + 2531011 mod 2^32); -1 beyond limit.
inline long CountDraws(unsigned before, unsigned after, long limit = 100000000) {
    unsigned state = before;
    for (long n = 0; n <= limit; ++n) {
        if (state == after) return n;
        state = state * 214013u + 2531011u;
    }
    return -1;
}

// Whether a text of 81 digits is a complete grid: every row, column and box holds
// 1..9 once.
inline bool IsCompleteGrid(const std::string& grid) {
    if (grid.size() != 81) return false;
    for (int unit = 0; unit < 27; ++unit) {
        int seen = 0;
        for (int k = 0; k < 9; ++k) {
            int x, y;
            if (unit < 9) {
                x = k + 1, y = unit + 1;
            } else if (unit < 18) {
                x = unit - 8, y = k + 1;
            } else {
                x = (unit - 18) % 3 * 3 + k % 3 + 1, y = (unit - 18) / 3 * 3 + k / 3 + 1;
            }
            const int d = DigitAt(grid, x, y);
            if (d == 0) return false;
            seen |= 1 << d;
        }
        if (seen != 0x3FE) return false;
    }
    return true;
}

// Whether solution is a complete grid that keeps every clue of puzzle.
inline bool CompletesPuzzle(const std::string& solution, const std::string& puzzle) {
    if (!IsCompleteGrid(solution) || puzzle.size() != 81) return false;
    for (int i = 0; i < 81; ++i) {
        if (puzzle[i] >= '1' && puzzle[i] <= '9' && puzzle[i] != solution[i]) return false;
    }
    return true;
}

// A random complete grid: a fixed pattern with its digits, rows within bands, bands,
// columns within stacks and stacks shuffled.
inline std::string RandomSolvedGrid(std::mt19937& random) {
    auto shuffledGroups = [&random]() {
        int bands[3] = {0, 1, 2};
        std::shuffle(bands, bands + 3, random);
        std::array<int, 9> order{};
        for (int b = 0; b < 3; ++b) {
            int lines[3] = {0, 1, 2};
            std::shuffle(lines, lines + 3, random);
            for (int l = 0; l < 3; ++l) order[b * 3 + l] = bands[b] * 3 + lines[l];
        }
        return order;
    };
    const auto rows = shuffledGroups();
    const auto columns = shuffledGroups();
    int digits[9];
    std::iota(digits, digits + 9, 1);
    std::shuffle(digits, digits + 9, random);
    std::string grid(81, '0');
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int row = rows[r];
            const int column = columns[c];
            const int value = (row * 3 + row / 3 + column) % 9;
            grid[r * 9 + c] = static_cast<char>('0' + digits[value]);
        }
    }
    return grid;
}

// The grid with each cell kept with the given chance, '.' elsewhere.
inline std::string Blank(const std::string& grid, double keep, std::mt19937& random) {
    std::bernoulli_distribution kept(keep);
    std::string puzzle = grid;
    for (char& c : puzzle) {
        if (!kept(random)) c = '.';
    }
    return puzzle;
}

// Every test starts from the board as the program starts.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { keza::ResetBoardState(); }
};

}  // namespace solver_test
