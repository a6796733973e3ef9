// Pair eliminations. ApplyNakedPairs: two cells of a row or column whose candidates
// are the same two digits take those digits from the line's other cells.
// ApplyBoxPairs: two open cells of a box that alone share a pair of digits act as a
// naked pair (nothing else in them) or a hidden pair (the digits nowhere else).
// Both write only the candidates cube; scans run column outer, row inner. They read
// candidates as bit sets, kept equal to the cube through every write they make.
#include "solver/pairs.h"

#include <bit>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

using Masks = unsigned[10][10];  // candidate bits of every cell, [x][y]

// Clears a and b from cell (x, y), in the cube and in the masks read from it.
void ClearPair(Masks masks, int x, int y, int a, int b) {
    board.candidates[x][y][a] = 0;
    board.candidates[x][y][b] = 0;
    masks[x][y] &= ~(1u << a | 1u << b);
}

// Open cells' candidate bits of box (bx, by), gathered by digit: bit 3*(i-1) + (j-1)
// of positions[d] stands for the box cell at (i, j), so bit order is scan order.
void ReadBoxPositions(unsigned positions[10], int bx, int by) {
    for (int d = 1; d <= 9; ++d) positions[d] = 0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const int x = 3 * bx + i;
            const int y = 3 * by + j;
            if (board.cells[x][y] != 0) continue;
            const unsigned position = 1u << (3 * (i - 1) + (j - 1));
            for (unsigned mask = CandidateMask(x, y); mask != 0; mask &= mask - 1) {
                positions[std::countr_zero(mask)] |= position;
            }
        }
    }
}

}  // namespace

void ApplyNakedPairs() {
    Masks masks;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) masks[x][y] = CandidateMask(x, y);
    }
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // Exactly two candidates, a the smaller and b the larger; a partner has
            // exactly these two.
            const unsigned pair = masks[x][y];
            if (BitCount(pair) != 2) continue;
            const int a = std::countr_zero(pair);
            const int b = 31 - std::countl_zero(pair);
            for (int k = 1; k <= 9; ++k) {
                if (k != x && masks[k][y] == pair) {
                    for (int m = 1; m <= 9; ++m) {
                        if (m != x && m != k) ClearPair(masks, m, y, a, b);
                    }
                }
                if (k != y && masks[x][k] == pair) {
                    for (int m = 1; m <= 9; ++m) {
                        if (m != y && m != k) ClearPair(masks, x, m, a, b);
                    }
                }
            }
        }
    }
}

void ApplyBoxPairs() {
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by) {
            unsigned positions[10];
            ReadBoxPositions(positions, bx, by);
            for (int p = 1; p <= 8; ++p) {
                for (int q = p + 1; q <= 9; ++q) {
                    // The open cells holding both digits; the pair needs exactly two.
                    const unsigned both = positions[p] & positions[q];
                    if (BitCount(both) != 2) continue;
                    const int firstPosition = std::countr_zero(both);
                    const int secondPosition = 31 - std::countl_zero(both);
                    const CellPosition first{3 * bx + firstPosition / 3 + 1,
                                             3 * by + firstPosition % 3 + 1};
                    const CellPosition second{3 * bx + secondPosition / 3 + 1,
                                              3 * by + secondPosition % 3 + 1};
                    const int firstCount = CandidateCount(first.x, first.y);
                    const int secondCount = CandidateCount(second.x, second.y);
                    const bool naked = firstCount == 2 && secondCount == 2;
                    const bool hidden =
                        BitCount(positions[p]) == 2 && BitCount(positions[q]) == 2;
                    if (!naked && !hidden) continue;

                    for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
                        for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) {
                            board.candidates[x][y][p] = 0;
                            board.candidates[x][y][q] = 0;
                        }
                    }
                    // A pair cell that held more than the pair keeps only the pair.
                    int32_t* firstFlags = board.candidates[first.x][first.y];
                    int32_t* secondFlags = board.candidates[second.x][second.y];
                    if (firstCount != 2) {
                        for (int d = 1; d <= 9; ++d) firstFlags[d] = 0;
                    }
                    if (secondCount != 2) {
                        for (int d = 1; d <= 9; ++d) secondFlags[d] = 0;
                    }
                    firstFlags[p] = firstFlags[q] = 1;
                    secondFlags[p] = secondFlags[q] = 1;
                    // The later pairs of this box see the candidates as they are now.
                    ReadBoxPositions(positions, bx, by);
                }
            }
        }
    }
}

}  // namespace keza
