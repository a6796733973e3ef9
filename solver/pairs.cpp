// Pair eliminations. ApplyNakedPairs: two cells of a row or column whose candidates
// are the same two digits take those digits from the line's other cells.
// ApplyBoxPairs: two open cells of a box that alone share a pair of digits act as a
// naked pair (nothing else in them) or a hidden pair (the digits nowhere else).
// Both write only the candidates cube; scans run column outer, row inner.
#include "solver/pairs.h"

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

bool IsPairOf(int x, int y, int a, int b) {
    return CandidateCount(x, y) == 2 && board.candidates[x][y][a] == 1 &&
           board.candidates[x][y][b] == 1;
}

}  // namespace

void ApplyNakedPairs() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (CandidateCount(x, y) != 2) continue;
            int a = 0;
            int b = 0;
            for (int d = 1; d <= 9; ++d) {
                if (board.candidates[x][y][d] != 1) continue;
                if (a == 0) a = d;
                else b = d;
            }
            for (int k = 1; k <= 9; ++k) {
                if (k != x && IsPairOf(k, y, a, b)) {
                    for (int m = 1; m <= 9; ++m) {
                        if (m == x || m == k) continue;
                        board.candidates[m][y][a] = 0;
                        board.candidates[m][y][b] = 0;
                    }
                }
                if (k != y && IsPairOf(x, k, a, b)) {
                    for (int m = 1; m <= 9; ++m) {
                        if (m == y || m == k) continue;
                        board.candidates[x][m][a] = 0;
                        board.candidates[x][m][b] = 0;
                    }
                }
            }
        }
    }
}

void ApplyBoxPairs() {
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by) {
            const int left = 3 * bx + 1;
            const int top = 3 * by + 1;
            for (int p = 1; p <= 8; ++p) {
                for (int q = p + 1; q <= 9; ++q) {
                    int withP = 0;
                    int withQ = 0;
                    int withBoth = 0;
                    CellPosition first{0, 0};
                    CellPosition second{0, 0};
                    for (int x = left; x < left + 3; ++x) {
                        for (int y = top; y < top + 3; ++y) {
                            if (board.cells[x][y] != 0) continue;
                            const int hasP = board.candidates[x][y][p];
                            const int hasQ = board.candidates[x][y][q];
                            withP += hasP;
                            withQ += hasQ;
                            if (hasP == 1 && hasQ == 1) {
                                ++withBoth;
                                if (withBoth == 1) first = {x, y};
                                else second = {x, y};
                            }
                        }
                    }
                    if (withBoth != 2) continue;
                    const int firstCount = CandidateCount(first.x, first.y);
                    const int secondCount = CandidateCount(second.x, second.y);
                    const bool naked = firstCount == 2 && secondCount == 2;
                    const bool hidden = withP == 2 && withQ == 2;
                    if (!naked && !hidden) continue;

                    for (int x = left; x < left + 3; ++x) {
                        for (int y = top; y < top + 3; ++y) {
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
                }
            }
        }
    }
}

}  // namespace keza
