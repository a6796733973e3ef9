// The two probes and the single-candidate techniques: the reservoir choice and its
// draws (counted on the runtime generator's state), naked singles in both modes, and
// hidden singles with the result of their last placement.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "solver/candidates.h"
#include "solver/singles.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;
using solver_test::CandidatesOf;
using solver_test::CountDraws;

// Puzzles the generator made: one that naked singles finish, one that needs more.
constexpr const char* kNakedSinglesPuzzle =
    "697080134003910200500000009700094000000030000000820006100000005006078900924050678";
constexpr const char* kNakedSinglesSolution =
    "697582134843916257512347869781694523269735481435821796178269345356478912924153678";

class SinglesTest : public solver_test::BoardTest {
protected:
    void LoadSolved() {
        solver_test::LoadPuzzle(kNakedSinglesSolution);
        keza::ComputeCandidates();
    }
};

TEST_F(SinglesTest, AFullGridHasNoEmptyCellAndNoCellOfAnyCount) {
    LoadSolved();
    keza::srand(99);
    EXPECT_EQ(keza::HasEmptyCell(), 0);
    for (int n = 0; n <= 9; ++n) {
        board.foundCell = {3, 3};
        EXPECT_EQ(keza::FindCellByCandidateCount(n), 0) << n;
        EXPECT_EQ(board.foundCell.row, 0);
        EXPECT_EQ(board.foundCell.column, 0);
    }
    EXPECT_EQ(device::RandState(), 99u);
}

TEST_F(SinglesTest, HasEmptyCellFindsTheLastOpenCell) {
    LoadSolved();
    board.cells[9][9] = 0;
    EXPECT_EQ(keza::HasEmptyCell(), 1);
}

// The reservoir rule worked out on the generator's numbers: hit k (from 2) replaces the
// choice when its draw r gives r * k / 32768 == 0.
int ExpectedChoice(unsigned state, int hits) {
    int chosen = 0;
    for (int k = 2; k <= hits; ++k) {
        state = state * 214013u + 2531011u;
        const int r = static_cast<int>((state >> 16) & 0x7FFF);
        if (r * k / 32768 == 0) chosen = k - 1;
    }
    return chosen;
}

struct ReservoirCase {
    int hits;
    unsigned seed;
};

class ReservoirTest : public SinglesTest, public ::testing::WithParamInterface<ReservoirCase> {};

TEST_P(ReservoirTest, OneDrawForEveryHitAfterTheFirstAndTheChoiceTheyGive) {
    const ReservoirCase c = GetParam();
    // An empty board; every hit is an open cell left with the three candidates 1, 2, 3,
    // spread over the scan order.
    keza::ComputeCandidates();
    keza::CellPosition hits[81];
    for (int h = 0; h < c.hits; ++h) {
        const int index = h * 81 / c.hits;  // scan order: column outer, row inner
        hits[h] = {index / 9 + 1, index % 9 + 1};
        solver_test::SetCandidates(hits[h].x, hits[h].y, "123");
    }
    keza::srand(c.seed);
    EXPECT_EQ(keza::FindCellByCandidateCount(3), c.hits > 0 ? 1 : 0);
    EXPECT_EQ(CountDraws(c.seed, device::RandState()), c.hits > 1 ? c.hits - 1 : 0);
    if (c.hits == 0) {
        EXPECT_EQ(board.foundCell.row, 0);
        return;
    }
    const keza::CellPosition chosen = hits[ExpectedChoice(c.seed, c.hits)];
    EXPECT_EQ(board.foundCell.column, chosen.x);
    EXPECT_EQ(board.foundCell.row, chosen.y);
}

INSTANTIATE_TEST_SUITE_P(Hits, ReservoirTest,
                         ::testing::Values(ReservoirCase{0, 5}, ReservoirCase{1, 5},
                                           ReservoirCase{2, 1}, ReservoirCase{3, 12345},
                                           ReservoirCase{3, 7}, ReservoirCase{7, 2024},
                                           ReservoirCase{30, 31337}, ReservoirCase{81, 8}),
    [](const auto& info) {
        return "Hits" + std::to_string(info.param.hits) + "Seed" + std::to_string(info.param.seed);
    });

TEST_F(SinglesTest, ContradictionSearchFindsOnlyOpenCells) {
    keza::ComputeCandidates();
    board.cells[5][5] = 4;
    solver_test::SetCandidates(5, 5, "");  // filled, no flags: never a hit
    EXPECT_EQ(keza::FindCellByCandidateCount(0), 0);
    solver_test::SetCandidates(2, 7, "");
    keza::srand(3);
    EXPECT_EQ(keza::FindCellByCandidateCount(0), 1);
    EXPECT_EQ(board.foundCell.column, 2);
    EXPECT_EQ(board.foundCell.row, 7);
    EXPECT_EQ(device::RandState(), 3u);  // a single hit draws nothing
}

TEST_F(SinglesTest, NakedSinglesInWriteModeFinishAPuzzleTheyCanSolve) {
    solver_test::LoadPuzzle(kNakedSinglesPuzzle);
    keza::ComputeCandidates();
    keza::srand(17);
    keza::ApplyNakedSingles(keza::kWriteDigit);
    EXPECT_EQ(keza::GridText(board.cells), kNakedSinglesSolution);
}

// k open cells, each with its one candidate, in a full grid: the passes see k, k-1,
// ..., 1 singles and draw (k-1) + (k-2) + ... + 0 numbers.
TEST_F(SinglesTest, NakedSinglesDrawForEveryCandidateCellOfEveryPass) {
    for (int open = 1; open <= 5; ++open) {
        LoadSolved();
        for (int k = 0; k < open; ++k) board.cells[1 + 2 * k][1 + k] = 0;
        keza::ComputeCandidates();
        keza::srand(4242);
        keza::ApplyNakedSingles(keza::kWriteDigit);
        EXPECT_EQ(keza::GridText(board.cells), kNakedSinglesSolution);
        EXPECT_EQ(CountDraws(4242, device::RandState()), open * (open - 1) / 2) << open;
    }
}

TEST_F(SinglesTest, NakedSinglesInReportModeReportOneCellAndWriteNone) {
    solver_test::LoadPuzzle(kNakedSinglesPuzzle);
    keza::ComputeCandidates();
    const keza::BoardState before = board;
    keza::srand(5);
    keza::ApplyNakedSingles(keza::kReportOnly);
    EXPECT_EQ(std::memcmp(board.cells, before.cells, sizeof board.cells), 0);
    const int x = board.foundCell.column;
    const int y = board.foundCell.row;
    ASSERT_GE(x, 1);
    ASSERT_GE(y, 1);
    EXPECT_EQ(board.cells[x][y], 0);
    // It was a naked single, and it keeps that one candidate: the solution's digit.
    int count = 0;
    for (int d = 1; d <= 9; ++d) count += before.candidates[x][y][d];
    EXPECT_EQ(count, 1);
    EXPECT_EQ(
        CandidatesOf(x, y),
        std::string(1, static_cast<char>('0' + solver_test::DigitAt(kNakedSinglesSolution, x, y))));
}

TEST_F(SinglesTest, HiddenSingleInARowIsPlaced) {
    // An empty board on which 5 is left only at (7, 3) in row 3.
    keza::ComputeCandidates();
    for (int x = 1; x <= 9; ++x) {
        if (x != 7) board.candidates[x][3][5] = 0;
    }
    EXPECT_EQ(keza::ApplyHiddenSingles(keza::kWriteDigit), 1);
    EXPECT_EQ(board.cells[7][3], 5);
    int filled = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) filled += board.cells[x][y] != 0 ? 1 : 0;
    }
    EXPECT_EQ(filled, 1);
}

TEST_F(SinglesTest, HiddenSinglesReturnTheLastPlacementsResult) {
    // 5 is left only at (2, 2) in box (0, 0): found in the box (a change), then found
    // again in column 2 and row 2 with nothing left to clear, so the call returns 0.
    keza::ComputeCandidates();
    for (int x = 1; x <= 3; ++x) {
        for (int y = 1; y <= 3; ++y) {
            if (x != 2 || y != 2) board.candidates[x][y][5] = 0;
        }
    }
    EXPECT_EQ(keza::ApplyHiddenSingles(keza::kReportOnly), 0);
    EXPECT_EQ(board.cells[2][2], 0);
    EXPECT_EQ(board.foundCell.row, 2);
    EXPECT_EQ(board.foundCell.column, 2);
    EXPECT_EQ(CandidatesOf(2, 2), "5");
    EXPECT_EQ(board.candidates[2][9][5], 0);  // the box placement cleared its column

    // In write mode the same board places the 5 and the call returns 1.
    keza::ResetBoardState();
    keza::ComputeCandidates();
    for (int x = 1; x <= 3; ++x) {
        for (int y = 1; y <= 3; ++y) {
            if (x != 2 || y != 2) board.candidates[x][y][5] = 0;
        }
    }
    EXPECT_EQ(keza::ApplyHiddenSingles(keza::kWriteDigit), 1);
    EXPECT_EQ(board.cells[2][2], 5);
}

}  // namespace
