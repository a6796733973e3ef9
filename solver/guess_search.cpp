// The trial-and-error search: depth-first over open cells with exactly two
// candidates, the full logic pass after every placement. The pending guesses live on
// board.guessStack (entry 0 is the depth-0 sentinel, 1..729 hold guesses); the board
// is rebuilt from a snapshot plus the chain of guesses under the top entry, by way of
// the boards of the chain's shallower depths, kept as the search goes.
// Results: kSolved when the cells grid was completed, kUnsolved when the search failed
// or gave up.
#include "solver/guess_search.h"

#include <cstring>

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
    bool full = false;
    // The open cells with exactly two candidates, in scan order.
    ForEachCell(view.open & CellsWithTwoCandidates(view), [&](int place) {
        for (unsigned bits = view.bits[place]; bits != 0 && !full; bits &= bits - 1) {
            // A full stack ends the collection; the search then gives up.
            if (top >= kTopEntry) {
                full = true;
                break;
            }
            ++top;
            stack.guessDigit[top] = __builtin_ctz(bits);
            stack.guessX[top] = kPlaces[place].x;
            stack.guessY[top] = kPlaces[place].y;
            stack.guessDepth[top] = depth;
        }
    });
    return full ? kGuessStackFull : top;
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

// The deepest chain of guesses: each guess fills an open cell.
constexpr int kDeepestChain = 81;

int64_t placementsMade = 0;

// The boards the search rebuilds, by depth of the chain's entries: position[k] is the
// snapshot with the chain's digits of depths 1..k written in and its candidates
// computed afresh, as RebuildBoard leaves it for a top entry of depth k. A rebuild
// then starts from the position one depth above the top entry and writes that entry
// alone. Positions 0..valid belong to the chain as it stands. In static storage, as
// the guess stack is: some eighty views are too many for the call's stack.
struct ChainPositions {
    CandidateView position[kDeepestChain + 1];
    int entry[kDeepestChain + 1];  // the chain's entry at each depth, 1..
    int valid;
    // The cells grid when the search started, laid out as the board's, so that it is
    // copied back whole; index 0 of each axis is as the board has it, which nothing
    // writes during a search.
    int32_t cells[10][10];
};
ChainPositions chain;

// The top entry is the chain's entry at its depth; the positions from that depth on
// no longer belong to the chain. The entries below stay the chain's: a deepening
// puts its group above the top entry, a backtrack takes a sibling of a chain entry,
// and the depth limit takes a depth-1 entry, or a depth-2 one above the last depth-1
// entry, which is the chain's.
void TakeChainEntry(int top) {
    const int depth = board.guessStack.guessDepth[top];
    if (depth < 1 || depth > kDeepestChain) {
        chain.valid = -1;
        return;
    }
    chain.entry[depth] = top;
    if (chain.valid >= depth) chain.valid = depth - 1;
}

// Writes the chain entry's digit into the cells and, on a view the sweep made of the
// cells without it, into the view. False when the entry's cell is not open there.
bool WriteChainEntry(CandidateView& view, int entry) {
    const GuessStack& stack = board.guessStack;
    const int x = stack.guessX[entry];
    const int y = stack.guessY[entry];
    const int d = stack.guessDigit[entry];
    if (x < 1 || x > 9 || y < 1 || y > 9 || d < 1 || d > 9 || !Has(view.open, CellPosition{x, y}.Place())) {
        return false;
    }
    WriteSweptDigit(view, CellPosition{x, y}.Place(), d);
    return true;
}

// RebuildBoard for the top entry, from the positions of the chain above it.
void RebuildFromChain(const int32_t snapshot[9][9], int top, CandidateView& view) {
    const GuessStack& stack = board.guessStack;
    const int depth = stack.guessDepth[top];
    std::memcpy(board.cells, chain.cells, sizeof board.cells);
    bool swept = depth >= 1 && depth <= kDeepestChain;
    if (swept && chain.valid < 0) {
        ComputeCandidates(chain.position[0]);
        chain.valid = 0;
    }
    for (int k = 1; swept && k < depth; ++k) {
        const int entry = chain.entry[k];
        if (k <= chain.valid) {
            board.cells[stack.guessX[entry]][stack.guessY[entry]] = stack.guessDigit[entry];
            continue;
        }
        chain.position[k] = chain.position[k - 1];
        swept = WriteChainEntry(chain.position[k], entry);
        if (swept) chain.valid = k;
    }
    if (swept) {
        view = chain.position[depth - 1];
        swept = WriteChainEntry(view, top);
    }
    // A chain the positions cannot follow: the board is rebuilt from the snapshot.
    if (!swept) {
        chain.valid = -1;
        RebuildBoard(snapshot, top, view);
    }
}

// The search proper, on the view; snapshot is the board before any guess.
SolveResult Search(int level, int placementBound, const int32_t snapshot[9][9], CandidateView& view) {
    GuessStack& stack = board.guessStack;
    stack.guessDepth[0] = 0;
    int top = CollectGuesses(view, 0);
    if (top == 0 || top == kGuessStackFull) return kUnsolved;
    chain.valid = -1;
    std::memcpy(chain.cells, board.cells, sizeof chain.cells);
    TakeChainEntry(top);

    int passes = 0;
    // The placements are counted once the search ends, however it ends.
    struct Tally {
        const int& passes;
        ~Tally() { placementsMade += passes; }
    } tally{passes};
    for (;;) {
        PlaceDigit(view, stack.guessX[top], stack.guessY[top], stack.guessDigit[top], kWriteDigit);
        RunFullLogicPass(view);

        ++passes;
        if (board.diagnosticMode != 0) {
            if (passes == kDiagnosticPlacementLimit) {
                ShowGivingUp(view);
                return kUnsolved;
            }
        } else if (passes >= placementBound) {
            return kUnsolved;
        }

        if (FindCellByCandidateCount(view, kNoCandidate) == kFound) {
            top = BacktrackEntry(top);
            if (top == 0) return kUnsolved;
            TakeChainEntry(top);
            RebuildFromChain(snapshot, top, view);
            continue;
        }
        if (Any(view.open)) {
            const int collected = CollectGuesses(view, top);
            // No open cell with two candidates: the whole search fails, no backtracking.
            if (collected == top || collected == kGuessStackFull) return kUnsolved;
            top = collected;
            TakeChainEntry(top);
            const int limited = LimitDepth(level, top);
            if (limited != top) {
                top = limited;
                TakeChainEntry(top);
                RebuildFromChain(snapshot, top, view);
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

int64_t GuessPlacementsMade() {
    return placementsMade;
}

SolveResult GuessSearch(int level) {
    return GuessSearch(level, kGuessPlacementBound);
}

SolveResult GuessSearch(int level, int placementBound) {
    int32_t snapshot[9][9];
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) snapshot[x - 1][y - 1] = board.cells[x][y];
    }
    CandidateView view;
    ReadCandidateView(view);
    const SolveResult result = Search(level, placementBound, snapshot, view);
    WriteCandidateView(view);
    return result;
}

}  // namespace keza
