// The trial-and-error search: depth-first over open cells with exactly two
// candidates, the full logic pass after every placement. The pending guesses live on
// board.guessStack (entry 0 is the depth-0 sentinel, 1..729 hold guesses); the board
// is rebuilt from a snapshot plus the chain of guesses under the top entry.
// Results: kSolved when the cells grid was completed, kUnsolved when the search failed
// or gave up.
#include "solver/guess_search.h"

#include "board/board_state.h"
#include "board/front_end.h"
#include "resources/resource.h"
#include "solver/candidates.h"
#include "solver/results.h"
#include "solver/singles.h"
#include "solver/solve.h"

namespace keza {

namespace {

constexpr int kTopEntry = kGuessStackSize - 1;  // the last entry the stack can hold
constexpr int kMessageLength = 100;

// Shows the position the search has reached, candidates included, on a diagnostic
// build's screen.
void PaintSearchPosition(const CandidateView& view) {
    WriteCandidateView(view);
    frontEnd->redrawBoard();
}

void ShowStatistics(const CandidateView& view, int level, int passes, int depth) {
    PaintSearchPosition(view);
    WCHAR text[kMessageLength];
    wsprintfW(text, L"fg=%d\nlp=%d\nly=%d\n", level, passes, depth);
    frontEnd->showText(text);
}

void ShowGivingUp(const CandidateView& view) {
    PaintSearchPosition(view);
    frontEnd->showMessage(IDS_WAIT_A_MINUTE);
}

}  // namespace

int CollectGuesses(int top) {
    CandidateView view;
    ReadCandidateView(view);
    return CollectGuesses(view, top);
}

int CollectGuesses(const CandidateView& view, int top) {
    GuessStack& stack = board.guessStack;
    if (top < 0 || top > kTopEntry) return kGuessStackFull;
    const int depth = stack.guessDepth[top] + 1;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] != 0 || BitCount(view.bits[CellPosition{x, y}.Slot()]) != 2) continue;
            for (int d = 1; d <= 9; ++d) {
                if ((view.bits[CellPosition{x, y}.Slot()] >> d & 1) == 0) continue;
                // A full stack ends the collection; the search then gives up.
                if (top >= kTopEntry) return kGuessStackFull;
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

int BacktrackEntry(int top) {
    if (top < 1 || top > kTopEntry) return 0;
    const int32_t* depth = board.guessStack.guessDepth;
    // Depths never decrease up the stack, so "not less" means the same group.
    for (int j = top - 1; j >= 1; --j) {
        if (depth[j] >= depth[j + 1]) return j;
    }
    return 0;
}

int LimitDepth(int level, int top) {
    if (top < 1 || top > kTopEntry) return top;
    const int32_t* depth = board.guessStack.guessDepth;
    if (level < 2 || depth[top] <= level * level) return top;
    // Depth-1 entries first, then depth-2 ones, from entry 1 up.
    int depthOne = 0;
    int depthTwo = 0;
    for (int i = 1; i <= top && depth[i] < 3; ++i) {
        if (depth[i] == 1) {
            ++depthOne;
        } else if (depth[i] == 2) {
            ++depthTwo;
        }
    }
    if (depthOne > 1) return depthOne - 1;
    if (depthTwo > 1) return depthOne + depthTwo - 1;
    return top;
}

void RebuildBoard(const int32_t snapshot[9][9], int top, CandidateView& view) {
    const GuessStack& stack = board.guessStack;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) board.cells[x][y] = snapshot[x - 1][y - 1];
    }
    // The top entry and, for each lower depth, the topmost entry of that depth
    // beneath it.
    if (top >= 1 && top <= kTopEntry) {
        int wanted = stack.guessDepth[top] + 1;
        for (int i = top; i >= 1; --i) {
            if (stack.guessDepth[i] >= wanted) continue;
            const int x = stack.guessX[i];
            const int y = stack.guessY[i];
            if (x >= 1 && x <= 9 && y >= 1 && y <= 9) board.cells[x][y] = stack.guessDigit[i];
            --wanted;
        }
    }
    ComputeCandidates(view);
}

namespace {

// The search proper, on the view; snapshot is the board before any guess.
SolveResult Search(int level, const int32_t snapshot[9][9], CandidateView& view) {
    GuessStack& stack = board.guessStack;
    stack.guessDepth[0] = 0;
    int top = CollectGuesses(view, 0);
    if (top == 0 || top == kGuessStackFull) return kUnsolved;

    int passes = 0;
    for (;;) {
        PlaceDigit(view, stack.guessX[top], stack.guessY[top], stack.guessDigit[top], kWriteDigit);
        RunFullLogicPass(view);

        ++passes;
        if (board.diagnosticMode != 0) {
            if (passes == kDiagnosticPlacementLimit) {
                ShowGivingUp(view);
                return kUnsolved;
            }
        } else if (passes >= kGuessPlacementBound) {
            return kUnsolved;
        }

        if (FindCellByCandidateCount(view, kNoCandidate) == kFound) {
            top = BacktrackEntry(top);
            if (top == 0) return kUnsolved;
            RebuildBoard(snapshot, top, view);
            continue;
        }
        if (HasEmptyCell() == kFound) {
            const int collected = CollectGuesses(view, top);
            // No open cell with two candidates: the whole search fails, no backtracking.
            if (collected == top || collected == kGuessStackFull) return kUnsolved;
            top = collected;
            const int limited = LimitDepth(level, top);
            if (limited != top) {
                top = limited;
                RebuildBoard(snapshot, top, view);
            }
            continue;
        }

        if (board.diagnosticMode != 0) {
            ShowStatistics(view, level, passes, stack.guessDepth[top]);
        }
        return kSolved;
    }
}

}  // namespace

SolveResult GuessSearch(int level) {
    int32_t snapshot[9][9];
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) snapshot[x - 1][y - 1] = board.cells[x][y];
    }
    CandidateView view;
    ReadCandidateView(view);
    const SolveResult result = Search(level, snapshot, view);
    WriteCandidateView(view);
    return result;
}

}  // namespace keza
