// The candidate sweep and PlaceDigit: what a cell keeps, what its peers lose, when a
// placement counts as a change, and that nothing outside the cells 1..9 and digits
// 1..9 is ever written.
#include <cstring>

#include <gtest/gtest.h>

#include "solver/candidates.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;
using solver_test::CandidatesOf;

class CandidatesTest : public solver_test::BoardTest {};

TEST_F(CandidatesTest, EmptyGridLeavesEveryCellAllNine) {
    keza::ComputeCandidates();
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) EXPECT_EQ(CandidatesOf(x, y), "123456789") << x << "," << y;
    }
}

TEST_F(CandidatesTest, OpenCellsLoseTheirPeersDigitsAndFilledCellsKeepTheirOwn) {
    // Column 1 holds 1 and 2, row 1 holds 3, box (0, 0) holds 4; (1, 5) repeats the 1
    // of (1, 4), which the sweep does not notice.
    board.cells[1][4] = 1;
    board.cells[1][5] = 1;
    board.cells[1][9] = 2;
    board.cells[9][1] = 3;
    board.cells[3][3] = 4;
    keza::ComputeCandidates();
    EXPECT_EQ(CandidatesOf(1, 1), "56789");     // column, row and box
    EXPECT_EQ(CandidatesOf(2, 2), "12356789");  // the box only
    EXPECT_EQ(CandidatesOf(5, 1), "12456789");  // the row only
    EXPECT_EQ(CandidatesOf(1, 5), "1");         // a filled cell keeps its digit
    EXPECT_EQ(CandidatesOf(1, 4), "1");
    EXPECT_EQ(CandidatesOf(5, 6), "123456789");  // no peer holds anything
}

TEST_F(CandidatesTest, CellWhosePeersHoldAllNineEndsEmptyAndTheSweepGoesOn) {
    for (int x = 2; x <= 9; ++x) board.cells[x][1] = x - 1;  // row 1: 1..8
    board.cells[1][9] = 9;
    keza::ComputeCandidates();
    EXPECT_EQ(CandidatesOf(1, 1), "");
    EXPECT_EQ(CandidatesOf(1, 2), "345678");  // after (1, 1) in the scan
    EXPECT_EQ(CandidatesOf(9, 9), "1234567");
}

TEST_F(CandidatesTest, NothingOutsideTheCellsAndDigitsIsWritten) {
    constexpr int kMark = 7;
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            board.candidates[0][a][b] = board.candidates[a][0][b] = kMark;
            board.candidates[a][b][0] = kMark;
        }
    }
    board.cells[4][4] = 5;
    keza::ComputeCandidates();
    keza::PlaceDigit(5, 5, 6, keza::kWriteDigit);
    keza::PlaceDigit(9, 9, 1, keza::kReportOnly);
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            EXPECT_EQ(board.candidates[0][a][b], kMark);
            EXPECT_EQ(board.candidates[a][0][b], kMark);
            EXPECT_EQ(board.candidates[a][b][0], kMark);
        }
    }
}

// Values outside 1..9 in cells exclude nothing: taken as digits they would index
// flags of other cells (10 at (1, 1) is (1, 2)'s index 0; -3 in row 2 reaches row 1).
TEST_F(CandidatesTest, ValuesOutsideOneToNineAreNoDigits) {
    board.cells[1][1] = 10;
    board.cells[2][2] = -3;
    board.candidates[1][2][0] = 0;
    keza::ComputeCandidates();
    EXPECT_EQ(CandidatesOf(1, 1), "");
    EXPECT_EQ(CandidatesOf(2, 2), "");
    EXPECT_EQ(CandidatesOf(5, 1), "123456789");
    EXPECT_EQ(CandidatesOf(5, 2), "123456789");
    EXPECT_EQ(board.candidates[1][2][0], 0);
}

// PlaceDigit from a freshly swept empty board, 7 at (4, 5).
class PlaceDigitTest : public CandidatesTest {
protected:
    void SetUp() override {
        CandidatesTest::SetUp();
        keza::ComputeCandidates();
    }

    static void ExpectPlacedAt(int x, int y, int d) {
        EXPECT_EQ(CandidatesOf(x, y), std::string(1, static_cast<char>('0' + d)));
        for (int k = 1; k <= 9; ++k) {
            if (k != y) {
                EXPECT_EQ(board.candidates[x][k][d], 0) << "column, row " << k;
            }
            if (k != x) {
                EXPECT_EQ(board.candidates[k][y][d], 0) << "row, column " << k;
            }
        }
        const int left = (x - 1) / 3 * 3 + 1;
        const int top = (y - 1) / 3 * 3 + 1;
        for (int bx = left; bx < left + 3; ++bx) {
            for (int by = top; by < top + 3; ++by) {
                if (bx != x || by != y) {
                    EXPECT_EQ(board.candidates[bx][by][d], 0);
                }
            }
        }
    }
};

TEST_F(PlaceDigitTest, WriteModeFillsTheCellAndTakesTheDigitFromItsPeers) {
    EXPECT_EQ(keza::PlaceDigit(4, 5, 7, keza::kWriteDigit), 1);
    EXPECT_EQ(board.cells[4][5], 7);
    ExpectPlacedAt(4, 5, 7);
    EXPECT_EQ(CandidatesOf(1, 1), "123456789");  // not a peer
    EXPECT_EQ(CandidatesOf(5, 6), "12345689");   // box peer
    EXPECT_EQ(board.foundCell.row, 0);
}

TEST_F(PlaceDigitTest, RepeatingAWriteChangesNothingAndReturnsZero) {
    keza::PlaceDigit(4, 5, 7, keza::kWriteDigit);
    const keza::BoardState before = board;
    EXPECT_EQ(keza::PlaceDigit(4, 5, 7, keza::kWriteDigit), 0);
    EXPECT_EQ(std::memcmp(&before, &board, sizeof board), 0);
}

TEST_F(PlaceDigitTest, ReportOnlyNarrowsTheCandidatesAndRecordsRowThenColumn) {
    EXPECT_EQ(keza::PlaceDigit(4, 5, 7, keza::kReportOnly), 1);
    EXPECT_EQ(board.cells[4][5], 0);
    EXPECT_EQ(board.foundCell.row, 5);
    EXPECT_EQ(board.foundCell.column, 4);
    ExpectPlacedAt(4, 5, 7);

    // Again: nothing left to clear, but the cell is recorded once more.
    board.foundCell = {0, 0};
    EXPECT_EQ(keza::PlaceDigit(4, 5, 7, keza::kReportOnly), 0);
    EXPECT_EQ(board.foundCell.row, 5);
    EXPECT_EQ(board.foundCell.column, 4);
}

TEST_F(PlaceDigitTest, AChangeIsCountedOnlyForAFlagThatWasSet) {
    // Peers without 7 and a cell holding only 7: a report-only placement clears
    // nothing, while one peer still holding 7 makes it a change.
    keza::PlaceDigit(4, 5, 7, keza::kReportOnly);
    board.candidates[4][9][7] = 1;
    EXPECT_EQ(keza::PlaceDigit(4, 5, 7, keza::kReportOnly), 1);
    EXPECT_EQ(board.candidates[4][9][7], 0);
    board.candidates[4][5][3] = 1;  // the cell's own other digit counts as well
    EXPECT_EQ(keza::PlaceDigit(4, 5, 7, keza::kReportOnly), 1);
    EXPECT_EQ(CandidatesOf(4, 5), "7");
}

TEST_F(PlaceDigitTest, ADigitThatWasNoCandidateBecomesTheOnlyOne) {
    solver_test::SetCandidates(2, 8, "13");
    EXPECT_EQ(keza::PlaceDigit(2, 8, 5, keza::kWriteDigit), 1);
    EXPECT_EQ(CandidatesOf(2, 8), "5");
    EXPECT_EQ(board.cells[2][8], 5);
}

}  // namespace
