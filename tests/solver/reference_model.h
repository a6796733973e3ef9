// The reference model: the solver's techniques and the generator written plainly and
// unoptimised, independent of the game's code, working on keza::board and drawing
// from the same rand. Tests run it beside the game's code on the same seeded
// positions: any difference in a result, in the board or in the number of draws is a
// fault of the faster code.
// Header only, so that the generator tests can use it too.
#pragma once

#include <functional>

#include "board/board_state.h"
#include "solver/guess_search.h"

namespace reference {

using keza::board;

// Sums the flags of one cell, which is a count because a flag is 0 or 1. The cell's digit is not
// looked at: after ComputeCandidates a filled cell counts 1, just like an open cell with one
// candidate, so callers that want open cells test cells themselves.
inline int Count(int x, int y) {
    int sum = 0;
    for (int d = 1; d <= 9; ++d) sum += board.candidates[x][y][d];
    return sum;
}

// Rebuilds the flags from the digits alone, so whatever pairs or locked candidates had ruled out
// comes back.
inline void ComputeCandidates() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            for (int d = 1; d <= 9; ++d) board.candidates[x][y][d] = 1;
            const int v = board.cells[x][y];
            if (v != 0) {
                for (int d = 1; d <= 9; ++d) board.candidates[x][y][d] = 0;
                // A filled cell keeps its own digit as its one candidate and is not compared with
                // its peers, so two clashing clues both keep theirs.
                board.candidates[x][y][v] = 1;
                continue;
            }
            for (int k = 1; k <= 9; ++k) {
                if (board.cells[x][k] > 0) board.candidates[x][y][board.cells[x][k]] = 0;
                if (board.cells[k][y] > 0) board.candidates[x][y][board.cells[k][y]] = 0;
            }
            const int bx = (x - 1) / 3;
            const int by = (y - 1) / 3;
            for (int x2 = 3 * bx + 1; x2 <= 3 * bx + 3; ++x2) {
                for (int y2 = 3 * by + 1; y2 <= 3 * by + 3; ++y2) {
                    if (board.cells[x2][y2] > 0) board.candidates[x][y][board.cells[x2][y2]] = 0;
                }
            }
        }
    }
}

// Takes d from the cell's row, column and box, then leaves d as its one candidate. With reportOnly
// nonzero the digit is not written and foundCell names the cell instead, yet the candidates change
// just the same. Repeating a placement at once therefore returns 0.
inline int PlaceDigit(int x, int y, int d, int reportOnly) {
    int changed = 0;
    for (int k = 1; k <= 9; ++k) {
        if (k != y && board.candidates[x][k][d] == 1) {
            board.candidates[x][k][d] = 0;
            changed = 1;
        }
        if (k != x && board.candidates[k][y][d] == 1) {
            board.candidates[k][y][d] = 0;
            changed = 1;
        }
    }
    const int bx = (x - 1) / 3;
    const int by = (y - 1) / 3;
    for (int x2 = 3 * bx + 1; x2 <= 3 * bx + 3; ++x2) {
        for (int y2 = 3 * by + 1; y2 <= 3 * by + 3; ++y2) {
            // Box cells in the same row or column were cleared by the loop above; four cells are
            // left for this one.
            if (x2 != x && y2 != y && board.candidates[x2][y2][d] == 1) {
                board.candidates[x2][y2][d] = 0;
                changed = 1;
            }
        }
    }
    if (reportOnly == 0) {
        if (board.cells[x][y] != d) {
            board.cells[x][y] = d;
            changed = 1;
        }
    } else {
        board.foundCell.row = y;
        board.foundCell.column = x;
    }
    for (int k = 1; k <= 9; ++k) {
        if (k != d && board.candidates[x][y][k] == 1) {
            board.candidates[x][y][k] = 0;
            changed = 1;
        }
    }
    // Sets the flag even where d had been ruled out here; that by itself does not count as a
    // change.
    board.candidates[x][y][d] = 1;
    return changed;
}

inline int HasEmptyCell() {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (board.cells[x][y] == 0) return 1;
    return 0;
}

// Picks one of the open cells with n candidates in a single scan, with about equal chances, and
// returns 1 if there is one; otherwise foundCell stays 0, 0. Called with 0 it is the test for a
// contradiction, and it overwrites foundCell then too.
inline int FindCellByCandidateCount(int n) {
    board.foundCell.row = 0;
    board.foundCell.column = 0;
    int k = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] != 0 || Count(x, y) != n) continue;
            ++k;
            bool choose = k == 1;
            // The k-th match replaces the choice with a chance of about 1 in k: for k = 3, when
            // rand() is at most 10922. The first match is taken without a draw, so m matches cost
            // m - 1 draws, a number the comparison with the faster code depends on.
            if (!choose) choose = keza::rand() * k / 32768 == 0;
            if (choose) {
                board.foundCell.row = y;
                board.foundCell.column = x;
            }
        }
    }
    return k > 0 ? 1 : 0;
}

// Places one single and then searches afresh, since a placement can create or destroy others. With
// 0 the written cell is no longer open, so the loop ends; with 1 it has to return at once, because
// the cell stays open and would be found again.
inline void ApplyNakedSingles(int reportOnly) {
    for (;;) {
        if (FindCellByCandidateCount(1) != 1) return;
        const int x = board.foundCell.column;
        const int y = board.foundCell.row;
        int d = 0;
        // Exactly one flag is set, so the weighted sum is the digit itself: flag 7 alone gives 7.
        for (int k = 1; k <= 9; ++k) d += k * board.candidates[x][y][k];
        PlaceDigit(x, y, d, reportOnly);
        if (reportOnly == 1) return;
    }
}

// Places a digit that has one open position left in a box, a column or a row. A placement takes
// effect at once, so units examined later see the reduced candidates and the order of the scan
// matters.
inline int ApplyHiddenSingles(int reportOnly) {
    int result = 0;
    for (int bx = 0; bx <= 2; ++bx) {
        for (int by = 0; by <= 2; ++by) {
            for (int d = 1; d <= 9; ++d) {
                int count = 0, fx = 0, fy = 0;
                for (int x = 3 * bx + 1; x <= 3 * bx + 3; ++x) {
                    for (int y = 3 * by + 1; y <= 3 * by + 3; ++y) {
                        if (board.cells[x][y] == 0 && board.candidates[x][y][d] == 1) {
                            ++count;
                            fx = x;
                            fy = y;
                        }
                    }
                }
                // The result is that of the last placement, not a sum. When writing, the cell was
                // open, so it is 1; when reporting, a last placement that changes nothing turns an
                // earlier 1 into 0.
                if (count == 1) result = PlaceDigit(fx, fy, d, reportOnly);
            }
        }
    }
    // The index i is a column in the first half and a row in the second, so row i is examined
    // after the placements in column i.
    for (int i = 1; i <= 9; ++i) {
        for (int d = 1; d <= 9; ++d) {
            int count = 0, fy = 0;
            for (int y = 1; y <= 9; ++y) {
                if (board.cells[i][y] == 0 && board.candidates[i][y][d] == 1) {
                    ++count;
                    fy = y;
                }
            }
            if (count == 1) result = PlaceDigit(i, fy, d, reportOnly);
        }
        for (int d = 1; d <= 9; ++d) {
            int count = 0, fx = 0;
            for (int x = 1; x <= 9; ++x) {
                if (board.cells[x][i] == 0 && board.candidates[x][i][d] == 1) {
                    ++count;
                    fx = x;
                }
            }
            if (count == 1) result = PlaceDigit(fx, i, d, reportOnly);
        }
    }
    return result;
}

// For each box and digit, marks where the digit cannot go, judging by filled cells and the
// neighbouring boxes but not by the box's own candidates. One unmarked position leads to a
// placement, unmarked positions in one line to eliminations. An elimination can only raise result
// to 1, while a placement overwrites it.
inline int ApplyLockedCandidates(int reportOnly) {
    int result = 0;
    for (int bx = 0; bx <= 2; ++bx) {
        for (int by = 0; by <= 2; ++by) {
            for (int d = 1; d <= 9; ++d) {
                bool present = false;
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j)
                        if (board.cells[3 * bx + i][3 * by + j] == d) present = true;
                if (present) continue;
                int map[4][4] = {};
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j)
                        map[i][j] = board.cells[3 * bx + i][3 * by + j] != 0 ? 1 : 0;
                for (int bx2 = 0; bx2 <= 2; ++bx2) {
                    for (int by2 = 0; by2 <= 2; ++by2) {
                        // A box beside this one shares its rows, so its cells are grouped by j;
                        // one above or below shares its columns, so they are grouped by i. The box
                        // itself and boxes that share no line with it are skipped.
                        const bool beside = by2 == by && bx2 != bx;
                        const bool aboveBelow = bx2 == bx && by2 != by;
                        if (!beside && !aboveBelow) continue;
                        int flag[4] = {};
                        for (int i = 1; i <= 3; ++i) {
                            for (int j = 1; j <= 3; ++j) {
                                const int x = 3 * bx2 + i, y = 3 * by2 + j;
                                const int line = beside ? j : i;
                                // A placed d closes its whole line in this box. Seen from box (0,
                                // 0), a 5 at (8, 2) has j = 2 and closes (1, 2), (2, 2) and (3,
                                // 2).
                                if (board.cells[x][y] == d) {
                                    for (int k = 1; k <= 3; ++k) {
                                        if (beside) {
                                            map[k][line] = 1;
                                        } else {
                                            map[line][k] = 1;
                                        }
                                    }
                                }
                                if (board.cells[x][y] == 0 && board.candidates[x][y][d] == 1) {
                                    flag[line] = 1;
                                }
                            }
                        }
                        // With candidates in one line only, the neighbour's d must end up
                        // somewhere in it, so that line is closed as if d were placed. Flags in
                        // two or three lines prove nothing.
                        if (flag[1] + flag[2] + flag[3] == 1) {
                            const int line = flag[1] ? 1 : flag[2] ? 2 : 3;
                            for (int k = 1; k <= 3; ++k) {
                                if (beside) {
                                    map[k][line] = 1;
                                } else {
                                    map[line][k] = 1;
                                }
                            }
                        }
                    }
                }
                int free = 0, fi = 0, fj = 0;
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j)
                        if (map[i][j] == 0) {
                            ++free;
                            fi = i;
                            fj = j;
                        }
                // The unmarked position is open, since filled ones were marked at the start, but
                // it may have lost d to another technique. Then nothing is placed and the code
                // below runs with one column and one row, clearing d along both outside the box.
                if (free == 1) {
                    const int x = 3 * bx + fi, y = 3 * by + fj;
                    if (board.cells[x][y] == 0 && board.candidates[x][y][d] == 1) {
                        result = PlaceDigit(x, y, d, reportOnly);
                        continue;
                    }
                }
                // The variables column and row keep the last line that has an unmarked position,
                // so they mean something only when the matching count is 1. If all nine positions
                // are marked, both counts are 0 and nothing is cleared.
                int columns = 0, rows = 0, column = 0, row = 0;
                for (int i = 1; i <= 3; ++i) {
                    bool any = false;
                    for (int j = 1; j <= 3; ++j) any = any || map[i][j] == 0;
                    if (any) {
                        ++columns;
                        column = i;
                    }
                }
                for (int j = 1; j <= 3; ++j) {
                    bool any = false;
                    for (int i = 1; i <= 3; ++i) any = any || map[i][j] == 0;
                    if (any) {
                        ++rows;
                        row = j;
                    }
                }
                if (columns == 1) {
                    const int x = 3 * bx + column;
                    for (int y = 1; y <= 9; ++y) {
                        if (y >= 3 * by + 1 && y <= 3 * by + 3) continue;
                        if (board.candidates[x][y][d] == 1) result = 1;
                        board.candidates[x][y][d] = 0;
                    }
                }
                if (rows == 1) {
                    const int y = 3 * by + row;
                    for (int x = 1; x <= 9; ++x) {
                        if (x >= 3 * bx + 1 && x <= 3 * bx + 3) continue;
                        if (board.candidates[x][y][d] == 1) result = 1;
                        board.candidates[x][y][d] = 0;
                    }
                }
            }
        }
    }
    return result;
}

// Looks for equal two-candidate cells in a row or column; boxes are left to ApplyBoxPairs.
// Clearing takes effect at once: of three cells {3, 7} in one row, the first two empty the third,
// which then shows up as a contradiction.
inline void ApplyNakedPairs() {
    for (int X = 1; X <= 9; ++X) {
        for (int Y = 1; Y <= 9; ++Y) {
            if (Count(X, Y) != 2) continue;
            int found[2] = {0, 0};
            int seen = 0;
            for (int d = 1; d <= 9; ++d)
                if (board.candidates[X][Y][d] == 1 && seen < 2) found[seen++] = d;
            const int a = found[0], b = found[1];
            for (int k = 1; k <= 9; ++k) {
                // Two candidates that include both a and b are exactly the same pair. The clearing
                // leaves out (X, Y), so a and b stay valid for the rest of the k loop.
                if (k != X && Count(k, Y) == 2 && board.candidates[k][Y][a] == 1 &&
                    board.candidates[k][Y][b] == 1) {
                    for (int m = 1; m <= 9; ++m) {
                        if (m == X || m == k) continue;
                        board.candidates[m][Y][a] = 0;
                        board.candidates[m][Y][b] = 0;
                    }
                }
                if (k != Y && Count(X, k) == 2 && board.candidates[X][k][a] == 1 &&
                    board.candidates[X][k][b] == 1) {
                    for (int m = 1; m <= 9; ++m) {
                        if (m == Y || m == k) continue;
                        board.candidates[X][m][a] = 0;
                        board.candidates[X][m][b] = 0;
                    }
                }
            }
        }
    }
}

// Tries each pair p < q in each box. Among the open cells, l counts those with p, n those with q
// and m those with both.
inline void ApplyBoxPairs() {
    for (int bx = 0; bx <= 2; ++bx) {
        for (int by = 0; by <= 2; ++by) {
            for (int p = 1; p <= 8; ++p) {
                for (int q = p + 1; q <= 9; ++q) {
                    int l = 0, n = 0, m = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                    for (int i = 1; i <= 3; ++i) {
                        for (int j = 1; j <= 3; ++j) {
                            const int x = 3 * bx + i, y = 3 * by + j;
                            if (board.cells[x][y] != 0) continue;
                            if (board.candidates[x][y][p] == 1) ++l;
                            if (board.candidates[x][y][q] == 1) ++n;
                            if (board.candidates[x][y][p] == 1 && board.candidates[x][y][q] == 1) {
                                ++m;
                                if (m == 1) {
                                    x1 = x;
                                    y1 = y;
                                } else {
                                    x2 = x;
                                    y2 = y;
                                }
                            }
                        }
                    }
                    if (m != 2) continue;
                    const int s1 = Count(x1, y1), s2 = Count(x2, y2);
                    // The first case is a naked pair, two cells with nothing but p and q. The
                    // second is a hidden pair: p and q each have two places, and as m is 2 they
                    // are the same two.
                    if (!((s1 == 2 && s2 == 2) || (l == 2 && n == 2))) continue;
                    for (int i = 1; i <= 3; ++i) {
                        for (int j = 1; j <= 3; ++j) {
                            // This clears the pair's own two cells as well; they get p and q back
                            // at the end.
                            board.candidates[3 * bx + i][3 * by + j][p] = 0;
                            board.candidates[3 * bx + i][3 * by + j][q] = 0;
                        }
                    }
                    for (int d = 1; d <= 9; ++d) {
                        if (d == p || d == q) continue;
                        // This matters for a hidden pair. If {2, 6, 8} and {2, 6} are the box's
                        // only places for 2 and 6, s1 is 3 and the first cell loses 8, while the
                        // second stays as it is.
                        if (s1 != 2) board.candidates[x1][y1][d] = 0;
                        if (s2 != 2) board.candidates[x2][y2][d] = 0;
                    }
                    board.candidates[x1][y1][p] = board.candidates[x1][y1][q] = 1;
                    board.candidates[x2][y2][p] = board.candidates[x2][y2][q] = 1;
                }
            }
        }
    }
}

// Repeats until hidden singles and locked candidates both return 0. Pairs and naked singles return
// nothing, so their changes alone start no new round. A new round follows a written cell or a
// cleared flag, so the loop ends.
inline void RunFullLogicPass() {
    for (;;) {
        ApplyNakedPairs();
        ApplyBoxPairs();
        ApplyNakedSingles(0);
        if (ApplyHiddenSingles(0) == 1) continue;
        if (ApplyLockedCandidates(0) == 1) continue;
        return;
    }
}

// Pushes both digits of each open two-candidate cell, one depth deeper than the entry at top, and
// returns the new top, unchanged if there is no such cell. Entries start at 1. The last one pushed
// is tried first: for a last cell {3, 7}, 7 comes before 3.
inline int CollectGuesses(int top) {
    auto& stack = board.guessStack;
    const int depth = stack.guessDepth[top] + 1;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] != 0 || Count(x, y) != 2) continue;
            for (int d = 1; d <= 9; ++d) {
                if (board.candidates[x][y][d] != 1) continue;
                if (top == 729) return -1;  // no room: the search gives up
                ++top;
                stack.guessDigit[top] = d;
                stack.guessX[top] = x;
                stack.guessY[top] = y;
                stack.guessDepth[top] = depth;
            }
        }
    }
    return top;
}

// The guess search, giving up at the limit of placements: the game's bound outside
// the diagnostic mode, 10000 in it. afterPlacement, when given, is called after each
// placement's logic pass, before the limit is looked at.
inline int GuessSearch(int level, int limit = keza::kGuessPlacementBound,
                       const std::function<void()>& afterPlacement = {}) {
    auto& stack = board.guessStack;
    // Holds the position before the first guess, with the digits that logic had already placed. It
    // is used to go back between guesses, not on failure: after a 1 the cells stay as the last
    // attempt left them.
    int snapshot[10][10];
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) snapshot[x][y] = board.cells[x][y];
    auto rebuild = [&](int top) {
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y) board.cells[x][y] = snapshot[x][y];
        // Places the entry at top, then going down the nearest entry of each smaller depth, which
        // is the guess it was built on. With depths 1, 1, 2, 2, 3 and top 5, entries 5, 4 and 2
        // are placed and 3 and 1 passed over.
        int wanted = stack.guessDepth[top] + 1;
        for (int i = top; i >= 1; --i) {
            if (stack.guessDepth[i] < wanted) {
                board.cells[stack.guessX[i]][stack.guessY[i]] = stack.guessDigit[i];
                --wanted;
            }
        }
        ComputeCandidates();
    };
    stack.guessDepth[0] = 0;
    int top = CollectGuesses(0);
    if (top <= 0) return 1;
    int passes = 0;
    for (;;) {
        PlaceDigit(stack.guessX[top], stack.guessY[top], stack.guessDigit[top], 0);
        RunFullLogicPass();
        ++passes;
        if (afterPlacement) afterPlacement();
        // Tested before the outcome, so a grid filled by the last allowed placement still gives 1.
        if (passes == limit) return 1;
        if (FindCellByCandidateCount(0) == 1) {
            // Entries shallower than the one above them are the guesses the failed branch stood
            // on, so they are passed over. With depths 1, 1, 2 and top 3, entry 2 is skipped and
            // entry 1 is tried next.
            int j = top - 1;
            while (j >= 1 && stack.guessDepth[j] < stack.guessDepth[j + 1]) --j;
            if (j < 1) return 1;
            top = j;
            rebuild(top);
            continue;
        }
        if (HasEmptyCell() == 1) {
            const int next = CollectGuesses(top);
            // Without a new two-candidate cell the whole search ends, even if untried entries
            // remain lower in the stack.
            if (next == top || next < 0) return 1;
            top = next;
            // From level 2 on, a branch deeper than the square of the level is cut, at level 2
            // from depth 5. Counting can stop at depth 3 because depths do not decrease going up
            // the stack.
            if (level >= 2 && stack.guessDepth[top] > level * level) {
                int c1 = 0, c2 = 0;
                for (int i = 1; i <= top && stack.guessDepth[i] < 3; ++i) {
                    if (stack.guessDepth[i] == 1) ++c1;
                    if (stack.guessDepth[i] == 2) ++c2;
                }
                int moved = top;
                // Moves to the depth 1 guess below the current one or, if just one is left, to the
                // depth 2 guess below. Counts 4 and 6 give entry 3, counts 1 and 5 give entry 5.
                // The branch is dropped undecided, so a 1 from the search does not prove the
                // puzzle unsolvable.
                if (c1 > 1) {
                    moved = c1 - 1;
                } else if (c2 > 1) {
                    moved = c1 + c2 - 1;
                }
                if (moved != top) {
                    top = moved;
                    rebuild(top);
                }
            }
            continue;
        }
        return 0;
    }
}

// Returns 0 for a filled grid and 1 otherwise. A searchLevel of 0 stops after the logic, and a
// fullLogic of 0 limits that logic to naked singles.
inline int SolvePuzzle(int searchLevel, int fullLogic, int limit = keza::kGuessPlacementBound) {
    ComputeCandidates();
    if (fullLogic != 0) {
        RunFullLogicPass();
    } else {
        ApplyNakedSingles(0);
    }
    // With several empty-candidate cells this call draws from rand, so leaving it out would shift
    // later draws even where the result stayed 1.
    if (FindCellByCandidateCount(0) == 1) return 1;
    if (HasEmptyCell() == 1) {
        if (searchLevel == 0) return 1;
        return GuessSearch(searchLevel, limit) != 0 ? 1 : 0;
    }
    return 0;
}

// SolvePuzzle without the guess search (searchLevel 0).
inline int SolveByLogic(int fullLogic) {
    ComputeCandidates();
    if (fullLogic != 0) {
        RunFullLogicPass();
    } else {
        ApplyNakedSingles(0);
    }
    if (FindCellByCandidateCount(0) == 1) return 1;
    return HasEmptyCell() == 1 ? 1 : 0;
}

// Scales a draw below 32768 to 0..n - 1: 20000 with n = 9 gives 180000 / 32768 = 5. R(1) is 0 but
// still uses up a draw.
inline int R(int n) {
    return keza::rand() * n / 32768;
}

// One generator attempt, step by step as the game's rules give it.
inline int GeneratePuzzle(int L) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            board.answer[x][y] = board.givens[x][y] = board.cells[x][y] = 0;
        }
    }
    board.cursor = {5, 5};
    // Shares 9 - 2L marks among three kinds of box, with at least one left for c2. A c0 mark
    // becomes four clues, the others two: with L = 0 and c0 = 3 that makes 12 + 12 = 24 clues
    // outside the centre box.
    const int c0 = R(7 - 2 * L);
    const int c1 = R(9 - 2 * L - c0);
    const int c2 = 9 - 2 * L - c0 - c1;
    int pattern[3][3];
    auto randomPattern = [&](int count) {
        for (auto& column : pattern)
            for (int& v : column) v = 0;
        for (int marked = 0; marked < count;) {
            const int a = R(3);
            const int b = R(3);
            // A position already marked costs two draws and is drawn again, so count must not
            // exceed 9.
            if (pattern[a][b] == 10) continue;
            // The mark 10 is no digit, so cells still waiting for theirs cause no clash when the
            // clues are chosen below.
            pattern[a][b] = 10;
            ++marked;
        }
    };
    if (c0 > 0) {
        randomPattern(c0);
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                // Mirrors the pattern left to right and top to bottom into the four corner boxes.
                board.cells[1 + a][1 + b] = pattern[a][b];
                board.cells[9 - a][1 + b] = pattern[a][b];
                board.cells[1 + a][9 - b] = pattern[a][b];
                board.cells[9 - a][9 - b] = pattern[a][b];
            }
        }
    }
    if (c1 > 0) {
        randomPattern(c1);
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                // The second box is the first turned by half a turn about the centre: a = 0, b = 1
                // marks (4, 2) and (6, 8).
                board.cells[4 + a][1 + b] = pattern[a][b];
                board.cells[6 - a][9 - b] = pattern[a][b];
            }
        }
    }
    if (c2 > 0) {
        randomPattern(c2);
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                board.cells[1 + a][4 + b] = pattern[a][b];
                board.cells[9 - a][6 - b] = pattern[a][b];
            }
        }
    }
    for (auto& column : pattern)
        for (int& v : column) v = 0;
    // With L = 0 the product is 0 and v is 10 whatever is drawn, but the draw still counts. With L
    // = 1, v is 10 or 0, and 0 leaves those positions empty.
    const int v = 10 - 10 * L * R(2);
    const int s = R(4);
    if (s == 0) pattern[0][0] = pattern[0][2] = pattern[2][0] = pattern[2][2] = v;
    if (s == 1) {
        pattern[0][0] = pattern[2][2] = 10;
        pattern[1][0] = pattern[1][2] = v;
    }
    if (s == 2) {
        pattern[0][2] = pattern[2][0] = 10;
        pattern[1][0] = pattern[1][2] = v;
    }
    if (s == 3) pattern[1][0] = pattern[1][2] = v;
    const int w = 10 - 10 * L * R(2);
    // With L = 1 this is 0 or 1, so the full middle line of the last case needs L = 0.
    const int t = R(3 - L);
    if (t == 0) pattern[0][1] = pattern[2][1] = w;
    if (t == 1) pattern[1][1] = 10;
    if (t == 2) pattern[0][1] = pattern[1][1] = pattern[2][1] = 10;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) board.cells[4 + a][4 + b] = pattern[a][b];

    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] == 0) continue;
            // R(9) is 0 to 8 and is raised before the first test, so the first digit tried is 1 to
            // 9.
            int d = R(9);
            int wraps = 0;
            for (;;) {
                ++d;
                if (d > 9) {
                    d = 1;
                    ++wraps;
                }
                bool clash = false;
                for (int k = 1; k <= 9; ++k)
                    if (board.cells[x][k] == d || board.cells[k][y] == d) clash = true;
                if (!clash) {
                    const int bx = (x - 1) / 3, by = (y - 1) / 3;
                    for (int x2 = 3 * bx + 1; x2 <= 3 * bx + 3; ++x2)
                        for (int y2 = 3 * by + 1; y2 <= 3 * by + 3; ++y2)
                            if (board.cells[x2][y2] == d) clash = true;
                }
                // Starting from 0, the digits 1 to 9 are tried three times before wraps reaches 3.
                // No digit fits then, and the attempt fails with the board partly filled.
                if (wraps > 2) return 1;
                if (!clash) break;
            }
            // The solver below writes into cells, so givens keeps the clues apart from the digits
            // it adds.
            board.givens[x][y] = d;
            board.cells[x][y] = d;
        }
    }
    // L also selects the logic: 0 means naked singles alone, any other value the full pass. The
    // attempt succeeds with 0 if that fills the grid without guessing.
    return SolveByLogic(L) == 1 ? 1 : 0;
}

}  // namespace reference
