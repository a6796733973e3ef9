// The guess search: the order of the collected alternatives, the stack's bound, the
// steps it takes after a failure and at the depth limit, the board it rebuilds, its
// end when a deepening finds no two-candidate cell, the bound on placements, and what
// the diagnostic mode asks the front end to show. The puzzles are in
// guess_search_puzzles.h; what that mode shows on a screen is in
// guess_search_screen_test.cpp.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/clues.h"
#include "solver/candidates.h"
#include "solver/guess_search.h"
#include "solver/singles.h"
#include "solver/solve.h"
#include "tests/solver/guess_search_puzzles.h"
#include "tests/solver/reference_model.h"
#include "tests/solver/solver_support.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_front_end.h"

namespace {

using keza::board;
using namespace search_puzzles;

class GuessSearchTest : public solver_test::BoardTest {};

// The stack entries from first to last as "digit@x,y/depth".
std::vector<std::string> Entries(int first, int last) {
    std::vector<std::string> entries;
    const keza::GuessStack& stack = board.guessStack;
    for (int i = first; i <= last; ++i) {
        entries.push_back(std::to_string(stack.guessDigit[i]) + "@" +
                          std::to_string(stack.guessX[i]) + "," + std::to_string(stack.guessY[i]) +
                          "/" + std::to_string(stack.guessDepth[i]));
    }
    return entries;
}

TEST_F(GuessSearchTest, AlternativesAreCollectedColumnByColumnSmallerDigitFirst) {
    solver_test::LoadPuzzle(TwoRectangles());
    keza::ComputeCandidates();
    board.guessStack.guessDepth[0] = 0;
    EXPECT_EQ(keza::CollectGuesses(0), 16);
    const std::vector<std::string> expected = {
        "2@3,1/1", "7@3,1/1", "2@3,3/1", "7@3,3/1", "3@5,5/1", "5@5,5/1", "3@5,9/1", "5@5,9/1",
        "2@6,1/1", "7@6,1/1", "2@6,3/1", "7@6,3/1", "3@6,5/1", "5@6,5/1", "3@6,9/1", "5@6,9/1"};
    EXPECT_EQ(Entries(1, 16), expected);

    // Above an entry of depth 4 the group has depth 5.
    board.guessStack.guessDepth[20] = 4;
    EXPECT_EQ(keza::CollectGuesses(20), 36);
    EXPECT_EQ(Entries(21, 22), (std::vector<std::string>{"2@3,1/5", "7@3,1/5"}));
}

TEST_F(GuessSearchTest, NothingToCollectLeavesTheTopWhereItWas) {
    solver_test::LoadPuzzle(kSolved);
    keza::ComputeCandidates();
    EXPECT_EQ(keza::CollectGuesses(7), 7);
    EXPECT_EQ(board.guessStack.guessDepth[8], 0);
}

struct StackBoundCase {
    int top;
    int result;
};

class StackBoundTest : public GuessSearchTest,
                       public ::testing::WithParamInterface<StackBoundCase> {};

// Sixteen alternatives above the given top: they fit up to top 713 (ending at entry
// 729); above that the collection ends as full, and nothing lies past the stack.
TEST_P(StackBoundTest, ACollectionThatWouldPassEntry729EndsFull) {
    const StackBoundCase c = GetParam();
    solver_test::LoadPuzzle(TwoRectangles());
    keza::ComputeCandidates();
    keza::GuessStack& stack = board.guessStack;
    // Entry 0 of the three other arrays follows the end of the one before in memory,
    // and lastRemovedNote follows the stack.
    stack.guessY[0] = stack.guessX[0] = stack.guessDepth[0] = -5;
    stack.guessDigit[0] = -5;
    board.lastRemovedNote = -5;
    if (c.top >= 1 && c.top < keza::kGuessStackSize) stack.guessDepth[c.top] = 3;
    EXPECT_EQ(keza::CollectGuesses(c.top), c.result);
    EXPECT_EQ(stack.guessY[0], -5);
    EXPECT_EQ(stack.guessX[0], -5);
    EXPECT_EQ(stack.guessDepth[0], -5);
    EXPECT_EQ(stack.guessDigit[0], -5);
    EXPECT_EQ(board.lastRemovedNote, -5);
}

INSTANTIATE_TEST_SUITE_P(Tops, StackBoundTest,
                         ::testing::Values(StackBoundCase{700, 716}, StackBoundCase{713, 729},
                                           StackBoundCase{714, keza::kGuessStackFull},
                                           StackBoundCase{729, keza::kGuessStackFull},
                                           StackBoundCase{730, keza::kGuessStackFull},
                                           StackBoundCase{-1, keza::kGuessStackFull}),
    [](const auto& info) {
        const int top = info.param.top;
        return (top < 0 ? "TopMinus" : "Top") + std::to_string(top < 0 ? -top : top);
    });

TEST_F(GuessSearchTest, TheLastCellsLargerDigitIsTriedFirst) {
    // Entry 16, 5 at (6, 9), turns rectangle two against the grid it came from; then
    // rectangle one alone is collected at depth 2 and its last entry, 7 at (6, 3),
    // keeps it as it was.
    solver_test::LoadPuzzle(TwoRectangles());
    keza::srand(1);
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 0);
    std::string expected = kSolved;
    for (const Cell cell : kRectangleTwo) {
        char& c = expected[(cell.y - 1) * 9 + (cell.x - 1)];
        c = c == '3' ? '5' : '3';
    }
    EXPECT_EQ(keza::GridText(board.cells), expected);
    EXPECT_EQ(Entries(15, 16), (std::vector<std::string>{"3@6,9/1", "5@6,9/1"}));
    EXPECT_EQ(Entries(17, 24),
              (std::vector<std::string>{"2@3,1/2", "7@3,1/2", "2@3,3/2", "7@3,3/2", "2@6,1/2",
                                        "7@6,1/2", "2@6,3/2", "7@6,3/2"}));
}

TEST_F(GuessSearchTest, ADeepeningWithoutTwoCandidateCellsEndsTheSearch) {
    solver_test::LoadPuzzle(kOneTwoCandidateCell);
    keza::srand(1);
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 1);
    // Only (1, 1) was collected; its larger digit was tried, and the smaller never.
    EXPECT_EQ(Entries(1, 2), (std::vector<std::string>{"8@1,1/1", "9@1,1/1"}));
    EXPECT_EQ(board.guessStack.guessDepth[3], 0);
    EXPECT_EQ(board.cells[1][1], 9);
    EXPECT_EQ(keza::HasEmptyCell(), 1);
    EXPECT_EQ(keza::FindCellByCandidateCount(0), 0);
}

// Stacks written as the depths of entries 1, 2, ...
void LoadDepths(const std::vector<int>& depths) {
    for (size_t i = 0; i < depths.size(); ++i) board.guessStack.guessDepth[i + 1] = depths[i];
}

struct BacktrackCase {
    std::vector<int> depths;
    int top;
    int next;
    const char* why;
};

class BacktrackTest : public GuessSearchTest,
                      public ::testing::WithParamInterface<BacktrackCase> {};

TEST_P(BacktrackTest, AFailedEntryGivesWayToItsSiblingOrItsParentsSibling) {
    const BacktrackCase c = GetParam();
    LoadDepths(c.depths);
    EXPECT_EQ(keza::BacktrackEntry(c.top), c.next) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, BacktrackTest,
    ::testing::Values(
        BacktrackCase{{1, 1, 1, 1}, 4, 3, "the entry below is of the same group"},
        BacktrackCase{{1, 1, 2, 2}, 3, 1, "a failed group drops its parent too"},
        BacktrackCase{{1, 1, 1, 2, 3}, 5, 2, "and so on down, to the grandparent's sibling"},
        BacktrackCase{{1, 1, 2, 2, 3, 3}, 5, 3, "the parent's sibling at depth 2"},
        BacktrackCase{{1, 2, 2}, 2, 0, "entry 1 failed with its group: nothing is left"},
        BacktrackCase{{1}, 1, 0, "entry 1 alone"}),
    [](const auto& info) { return test_support::CaseName(info.param.why); });

struct LimitCase {
    int level;
    std::vector<int> depths;
    int next;
    const char* why;
};

class DepthLimitTest : public GuessSearchTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DepthLimitTest, AGroupDeeperThanTheLevelSquaredMovesTheTop) {
    const LimitCase c = GetParam();
    LoadDepths(c.depths);
    EXPECT_EQ(keza::LimitDepth(c.level, static_cast<int>(c.depths.size())), c.next) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DepthLimitTest,
    ::testing::Values(
        LimitCase{2, {1, 1, 1, 1, 2, 2, 3, 4, 4}, 9, "depth 4 at level 2 is within the limit"},
        LimitCase{2, {1, 1, 1, 1, 2, 2, 3, 4, 5, 5}, 3, "depth 5: the next depth-1 entry"},
        LimitCase{2, {1, 2, 2, 2, 3, 4, 5}, 3, "one depth-1 entry: the next depth-2 entry"},
        LimitCase{2, {1, 2, 3, 4, 5, 5}, 6, "one of each: deeper without a bound"},
        LimitCase{3, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, "depth 9 at level 3 is within"},
        LimitCase{3, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, "depth 10 at level 3"},
        LimitCase{1, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, "level 1 has no limit"}),
    [](const auto& info) { return test_support::CaseName(info.param.why); });

TEST_F(GuessSearchTest, RebuildWritesTheSnapshotAndTheChainUnderTheTop) {
    // Entries: 1@(1,1)/1, 2@(2,2)/1, 3@(3,3)/2, 4@(4,4)/2, 5@(5,5)/3.
    keza::GuessStack& stack = board.guessStack;
    for (int i = 1; i <= 5; ++i) {
        stack.guessDigit[i] = i;
        stack.guessX[i] = stack.guessY[i] = i;
    }
    LoadDepths({1, 1, 2, 2, 3});
    int32_t snapshot[9][9] = {};
    snapshot[8][8] = 9;  // (9, 9)
    struct RebuildCase {
        int top;
        const char* written;  // digits on the diagonal (1,1) .. (5,5)
    };
    const RebuildCase cases[] = {
        {5, "02045"}, {4, "02040"}, {3, "02300"}, {2, "02000"}, {1, "10000"}};
    for (const RebuildCase c : cases) {
        board.cells[1][1] = board.cells[6][6] = 7;  // gone after the rebuild
        keza::CandidateView view;
        keza::RebuildBoard(snapshot, c.top, view);
        std::string diagonal;
        for (int i = 1; i <= 5; ++i) diagonal += static_cast<char>('0' + board.cells[i][i]);
        EXPECT_EQ(diagonal, c.written) << "top " << c.top;
        EXPECT_EQ(board.cells[6][6], 0);
        EXPECT_EQ(board.cells[9][9], 9);
        // The view holds the rebuilt board's candidates.
        EXPECT_EQ(keza::CellCandidates(view, 9, 1) >> 9 & 1, 0u);
        EXPECT_EQ(keza::CellCandidates(view, 2, 3) >> 2 & 1, c.top >= 2 ? 0u : 1u);
        EXPECT_EQ(keza::CellCandidates(view, 9, 9), 1u << 9);
    }
}

TEST_F(GuessSearchTest, TheDepthLimitRebuildsWithOnlyTheNextDepthOneEntry) {
    // Four depth-1 entries and a group of depth 5 collected at level 2: the search
    // goes on with entry 3 on the snapshot with that entry's digit alone.
    keza::GuessStack& stack = board.guessStack;
    LoadDepths({1, 1, 1, 1, 2, 3, 4, 5});
    for (int i = 1; i <= 8; ++i) {
        stack.guessDigit[i] = i;
        stack.guessX[i] = i;
        stack.guessY[i] = 9;
    }
    const int top = keza::LimitDepth(2, 8);
    EXPECT_EQ(top, 3);
    int32_t snapshot[9][9] = {};
    keza::CandidateView view;
    keza::RebuildBoard(snapshot, top, view);
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(board.cells[x][9], x == 3 ? 3 : 0) << x;
}

TEST_F(GuessSearchTest, ASearchGivesUpAtItsBoundOfPlacements) {
    // At each level, from the clues afresh; unbounded, each of these would run for
    // hours. The search makes exactly the placements its bound allows, and says so.
    for (const int level : keza::kLoadLevels) {
        for (const int bound : {1, 2000}) {
            solver_test::LoadPuzzle(kPublishedHard);
            ASSERT_EQ(keza::SolvePuzzle(0, keza::kFullLogic), keza::kUnsolved);
            const int64_t before = keza::GuessPlacementsMade();
            EXPECT_EQ(keza::GuessSearch(level, bound), keza::kUnsolved) << level;
            EXPECT_EQ(keza::GuessPlacementsMade() - before, bound) << level;
        }
    }
}

// Puzzles whose searches take a few hundred thousand placements, loaded as an Open
// loads them (levels 2, 3 and 1 in turn): the two with one solution are solved, the
// one with several answers as the level-2 search does, each after as many
// placements as the reference model's search makes.
TEST_F(GuessSearchTest, SearchesOfSeveralHundredThousandPlacementsEndInTheirAnswers) {
    struct LongLoad {
        const char* clues;
        const char* answer;
        int64_t placements;  // at every level tried, up to the one that solved it
    };
    const LongLoad loads[] = {
        // Level 2 gives up after 1282 placements, level 3 solves it in 154052.
        {"...........6.9345.7..4.5.8.6...47..........6.....58.7.3.8.....9.9.5.2...52.....3.",
         "452861397816793452739425186683247915275319864941658273368174529197532648524986731",
         1282 + 154052},
        // Level 2 gives up after 80, level 3 solves it in 533363.
        {"..........1.5273..7.5..96.1....419..2.79.5...............2...4.5.91....33.......7",
         "492316785618527394735489621863741952247965138951832476176253849589174263324698517",
         80 + 533363},
        // Several solutions: level 2 answers after 269435 placements (with a bound below
        // that, levels 2 and 3 give up and level 1 gives another answer, 586142397...).
        {"086040300000050140000009000070010400000007000003400700060800004000000008007020010",
         "786142395932658147154739826678913452415287963293465781569871234321594678847326519",
         269435},
    };
    for (const LongLoad& load : loads) {
        const std::string clues = load.clues;
        const int64_t before = keza::GuessPlacementsMade();
        EXPECT_EQ(keza::SolveClueTextAsLoaded(std::wstring(clues.begin(), clues.end()).c_str()),
                  keza::kCluesSolved)
            << clues;
        EXPECT_EQ(keza::GridText(board.cells), load.answer) << clues;
        EXPECT_EQ(keza::GuessPlacementsMade() - before, load.placements) << clues;
    }
    // The first two have one solution each: their answers complete them.
    EXPECT_TRUE(solver_test::CompletesPuzzle(loads[0].answer, loads[0].clues));
    EXPECT_TRUE(solver_test::CompletesPuzzle(loads[1].answer, loads[1].clues));
}

TEST_F(GuessSearchTest, ALongSearchWithinTheBoundGoesOn) {
    solver_test::LoadPuzzle(kLongSearch);
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 0);
    EXPECT_TRUE(solver_test::CompletesPuzzle(keza::GridText(board.cells), kLongSearch));
}

// The diagnostic mode's display with no screen: the position the search reached
// redrawn, then the statistics of a solved search or the message of one abandoned at
// its limit of placements; outside that mode nothing, whether the search ends solved
// or failed.
TEST_F(GuessSearchTest, TheDiagnosticModeShowsThePositionThenItsResult) {
    const struct {
        const char* name;
        std::string puzzle;
        int level;
        int diagnosticMode;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"solved at level 1", TwoRectangles(), 1, 1, {L"redraw", L"text fg=1\nlp=2\nly=2\n"}},
        {"solved at level 3", TwoRectangles(), 3, 1, {L"redraw", L"text fg=3\nlp=2\nly=2\n"}},
        {"abandoned", kLongSearch, 1, 1, {L"redraw", L"message 40051"}},
        {"solved, not diagnostic", TwoRectangles(), 1, 0, {}},
        {"failed, not diagnostic", kOneTwoCandidateCell, 1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        solver_test::LoadPuzzle(c.puzzle);
        board.diagnosticMode = c.diagnosticMode;
        test_support::RecordingFrontEnd frontEnd;
        keza::SolvePuzzle(c.level, keza::kFullLogic);
        EXPECT_EQ(frontEnd.Names(), c.calls);
        for (const test_support::FrontEndCall& call : frontEnd.Made()) {
            EXPECT_EQ(call.cells, keza::GridText(board.cells)) << "the position the search ended on";
        }
    }
}

}  // namespace
