// The box-line technique on small boards: the elimination along a box column, the
// placement a box's neighbours force, confinement by candidates alone, a box that
// already holds the digit, a forced position that lost the digit, and the result of
// a call whose last event is a placement that changes nothing; a filled cell that
// holds another digit as its candidate loses it like an open cell.
#include <cstring>

#include <gtest/gtest.h>

#include "solver/candidates.h"
#include "solver/locked_candidates.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;
using solver_test::CandidatesOf;

class LockedCandidatesTest : public solver_test::BoardTest {
protected:
    // 5 beside box (0, 0) in row 1 and the digits 1..4 in its lower right corner:
    // 5 can only go to (1, 2) or (1, 3), both in box column 1.
    static void LoadColumnBoard() {
        board.cells[5][1] = 5;
        board.cells[2][2] = 1;
        board.cells[3][2] = 2;
        board.cells[2][3] = 3;
        board.cells[3][3] = 4;
        keza::ComputeCandidates();
    }

    // 5 in rows 1 and 2 beside box (0, 0) and in columns 1 and 2 below it: only
    // (3, 3) is left for the box's 5. mirror: the same turned by half a turn, which
    // leaves (7, 7) for box (2, 2).
    static void LoadCornerBoard(bool mirror = false) {
        const int cells[4][2] = {{5, 1}, {8, 2}, {1, 5}, {2, 8}};
        for (const auto& cell : cells) {
            const int x = mirror ? 10 - cell[0] : cell[0];
            const int y = mirror ? 10 - cell[1] : cell[1];
            board.cells[x][y] = 5;
        }
        keza::ComputeCandidates();
    }

    static int ChangedFlags(const keza::BoardState& before) {
        int changed = 0;
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                for (int d = 1; d <= 9; ++d) {
                    changed += before.candidates[x][y][d] != board.candidates[x][y][d] ? 1 : 0;
                }
            }
        }
        return changed;
    }
};

TEST_F(LockedCandidatesTest, FreePositionsInOneBoxColumnClearTheRestOfTheColumn) {
    LoadColumnBoard();
    const keza::BoardState before = board;
    EXPECT_EQ(keza::ApplyLockedCandidates(keza::kWriteDigit), 1);
    for (int y = 4; y <= 9; ++y) {
        EXPECT_EQ(before.candidates[1][y][5], 1);
        EXPECT_EQ(board.candidates[1][y][5], 0) << "row " << y;
    }
    EXPECT_EQ(ChangedFlags(before), 6);
    EXPECT_EQ(std::memcmp(board.cells, before.cells, sizeof board.cells), 0);
}

TEST_F(LockedCandidatesTest, OneFreePositionGetsTheDigit) {
    LoadCornerBoard();
    EXPECT_EQ(keza::ApplyLockedCandidates(keza::kReportOnly), 1);
    EXPECT_EQ(board.cells[3][3], 0);
    EXPECT_EQ(board.foundCell.row, 3);
    EXPECT_EQ(board.foundCell.column, 3);
    EXPECT_EQ(CandidatesOf(3, 3), "5");

    keza::ResetBoardState();
    LoadCornerBoard();
    EXPECT_EQ(keza::ApplyLockedCandidates(keza::kWriteDigit), 1);
    EXPECT_EQ(board.cells[3][3], 5);
}

TEST_F(LockedCandidatesTest, ANeighboursCandidatesConfinedToOneRowRuleItOut) {
    // As the column board, but the 5 beside the box is not placed: box (1, 0) can take
    // it only in row 1.
    LoadColumnBoard();
    board.cells[5][1] = 0;
    keza::ComputeCandidates();
    for (int x = 4; x <= 6; ++x) {
        board.candidates[x][2][5] = 0;
        board.candidates[x][3][5] = 0;
    }
    EXPECT_EQ(keza::ApplyLockedCandidates(keza::kWriteDigit), 1);
    for (int y = 4; y <= 9; ++y) EXPECT_EQ(board.candidates[1][y][5], 0) << "row " << y;
    EXPECT_EQ(board.candidates[1][2][5], 1);
    EXPECT_EQ(board.candidates[1][3][5], 1);
}

TEST_F(LockedCandidatesTest, ABoxThatHoldsTheDigitIsPassedOver) {
    // The column board with a 5 in the box itself, and candidates for 5 put back in
    // column 1 below it: were the box examined for 5, they would be cleared.
    LoadColumnBoard();
    board.cells[1][1] = 5;
    keza::ComputeCandidates();
    for (int y = 4; y <= 9; ++y) board.candidates[1][y][5] = 1;
    keza::ApplyLockedCandidates(keza::kWriteDigit);
    for (int y = 4; y <= 9; ++y) EXPECT_EQ(board.candidates[1][y][5], 1) << "row " << y;
}

TEST_F(LockedCandidatesTest, AForcedPositionWithoutTheDigitClearsItsColumnAndRow) {
    LoadCornerBoard();
    board.candidates[3][3][5] = 0;
    // Flags put back on the lines outside the box, to show them cleared, and one more
    // in another line of each neighbour, so that none of them looks confined to them.
    for (int k = 4; k <= 9; ++k) board.candidates[3][k][5] = board.candidates[k][3][5] = 1;
    board.candidates[2][4][5] = board.candidates[1][7][5] = 1;
    board.candidates[4][2][5] = board.candidates[7][1][5] = 1;
    EXPECT_EQ(keza::ApplyLockedCandidates(keza::kWriteDigit), 1);
    EXPECT_EQ(board.cells[3][3], 0);
    for (int k = 4; k <= 9; ++k) {
        EXPECT_EQ(board.candidates[3][k][5], 0) << "column 3, row " << k;
        EXPECT_EQ(board.candidates[k][3][5], 0) << "row 3, column " << k;
    }
}

TEST_F(LockedCandidatesTest, ALastPlacementThatChangesNothingMakesTheResultZero) {
    // The mirrored corner board leaves (7, 7) to the last box; the column board for 6
    // in box (0, 0) clears six flags early in every call that finds them set.
    LoadCornerBoard(true);
    board.cells[5][1] = 6;
    board.cells[2][2] = 1;
    board.cells[3][2] = 2;
    board.cells[2][3] = 3;
    board.cells[3][3] = 4;
    keza::ComputeCandidates();
    EXPECT_EQ(keza::ApplyLockedCandidates(keza::kReportOnly), 1);
    EXPECT_EQ(board.foundCell.row, 7);
    EXPECT_EQ(board.foundCell.column, 7);

    for (int y = 4; y <= 9; ++y) board.candidates[1][y][6] = 1;
    board.foundCell = {0, 0};
    EXPECT_EQ(keza::ApplyLockedCandidates(keza::kReportOnly), 0);
    for (int y = 4; y <= 9; ++y) EXPECT_EQ(board.candidates[1][y][6], 0) << "row " << y;
    EXPECT_EQ(board.foundCell.row, 7);
    EXPECT_EQ(board.foundCell.column, 7);
    EXPECT_EQ(board.cells[7][7], 0);
    EXPECT_EQ(CandidatesOf(7, 7), "5");
}

TEST_F(LockedCandidatesTest, AFilledCellsOtherCandidateIsClearedLikeAnOpenCells) {
    // The column board with a 3 at (1, 7): a report of 5 there leaves the filled cell
    // with 5 as its one candidate and takes 5 from every open cell of column 1; the
    // box's 5 still lies in box column 1, so the filled cell loses it. Once from the
    // cube as it stands, once on a view that the report changed.
    for (const bool onOneView : {false, true}) {
        keza::ResetBoardState();
        board.cells[1][7] = 3;
        LoadColumnBoard();
        keza::CandidateView view;
        keza::ReadCandidateView(view);
        keza::PlaceDigit(view, 1, 7, 5, keza::kReportOnly);
        ASSERT_EQ(keza::CellCandidates(view, 1, 7), 1u << 5);
        if (!onOneView) {
            keza::WriteCandidateView(view);
            keza::ReadCandidateView(view);
        }
        EXPECT_EQ(keza::ApplyLockedCandidates(view, keza::kWriteDigit), keza::kChanged) << onOneView;
        EXPECT_EQ(keza::CellCandidates(view, 1, 7), 0u) << onOneView;
        EXPECT_EQ(board.cells[1][7], 3) << onOneView;
    }
}

}  // namespace
