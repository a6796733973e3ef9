// The solve driver: when it finishes by logic, when it gives up at once, when it hands
// over to the guess search (seen on the stack's sentinel, which only a search resets),
// and naked singles alone against the full logic pass.
#include <string>

#include <gtest/gtest.h>

#include "solver/singles.h"
#include "solver/solve.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;

constexpr const char* kNakedSinglesPuzzle =
    "697080134003910200500000009700094000000030000000820006100000005006078900924050678";
constexpr const char* kNakedSinglesSolution =
    "697582134843916257512347869781694523269735481435821796178269345356478912924153678";
// Needs more than naked singles (a generated puzzle of the harder level).
constexpr const char* kFullLogicPuzzle =
    "400000005080509020001000600034012000000060000000780460002000700070603080100000002";
constexpr const char* kFullLogicSolution =
    "423176895786549321591238647634912578857364219219785463342891756975623184168457932";
// An open cell, (1, 1), whose row holds 1..8 and whose column holds 9.
const std::string kContradiction = solver_test::GridOf({{2, 1, 1},
                                                        {3, 1, 2},
                                                        {4, 1, 3},
                                                        {5, 1, 4},
                                                        {6, 1, 5},
                                                        {7, 1, 6},
                                                        {8, 1, 7},
                                                        {9, 1, 8},
                                                        {1, 9, 9}});

constexpr int kUntouched = 99;  // in guessDepth[0], which every search sets to 0

class SolveTest : public solver_test::BoardTest {
protected:
    int Solve(const std::string& puzzle, int searchLevel, keza::LogicMode fullLogic) {
        solver_test::LoadPuzzle(puzzle);
        board.guessStack.guessDepth[0] = kUntouched;
        keza::srand(11);
        return keza::SolvePuzzle(searchLevel, fullLogic);
    }
    bool Searched() const { return board.guessStack.guessDepth[0] != kUntouched; }
};

TEST_F(SolveTest, LogicAloneFinishesWithoutSearching) {
    for (const keza::LogicMode fullLogic : {keza::kNakedSinglesOnly, keza::kFullLogic}) {
        EXPECT_EQ(Solve(kNakedSinglesPuzzle, 3, fullLogic), 0);
        EXPECT_EQ(keza::GridText(board.cells), kNakedSinglesSolution);
        EXPECT_FALSE(Searched());
    }
    EXPECT_EQ(Solve(kFullLogicPuzzle, 2, keza::kFullLogic), 0);
    EXPECT_EQ(keza::GridText(board.cells), kFullLogicSolution);
    EXPECT_FALSE(Searched());
}

TEST_F(SolveTest, NakedSinglesAloneCannotFinishAPuzzleThatNeedsMore) {
    EXPECT_EQ(Solve(kFullLogicPuzzle, 0, keza::kNakedSinglesOnly), 1);
    EXPECT_EQ(keza::HasEmptyCell(), 1);
}

TEST_F(SolveTest, AnOpenCellWithoutCandidatesFailsAtOnceAtEveryLevel) {
    for (int level = 0; level <= 3; ++level) {
        EXPECT_EQ(Solve(kContradiction, level, keza::kFullLogic), 1) << level;
        EXPECT_FALSE(Searched()) << level;
    }
}

TEST_F(SolveTest, WithoutSearchOpenCellsLeftMeanFailure) {
    const std::string oneClue = "5" + std::string(80, '.');
    EXPECT_EQ(Solve(oneClue, 0, keza::kFullLogic), 1);
    EXPECT_FALSE(Searched());
    EXPECT_EQ(keza::HasEmptyCell(), 1);
}

TEST_F(SolveTest, WithSearchOpenCellsGoToTheGuessSearch) {
    // Every cell but one clue is open: no cell has two candidates, so the search
    // fails at once, but it was asked.
    const std::string oneClue = "5" + std::string(80, '.');
    EXPECT_EQ(Solve(oneClue, 1, keza::kFullLogic), 1);
    EXPECT_TRUE(Searched());
}

}  // namespace
