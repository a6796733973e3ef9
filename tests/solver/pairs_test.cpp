// Pair eliminations on hand-set candidates: a naked pair in a row, box pairs that are
// and are not pairs, a hidden pair, and two equal pairs too far apart to matter.
#include <cstring>

#include <gtest/gtest.h>

#include "solver/candidates.h"
#include "solver/pairs.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;
using solver_test::CandidatesOf;
using solver_test::SetCandidates;

class PairsTest : public solver_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        keza::ComputeCandidates();  // an empty board: every cell all nine
    }

    // Box (1, 1) with its cells filled with the given digits in scan order, 0 for the
    // open cells whose candidates follow in open.
    static void FillCentreBox(const int digits[9]) {
        for (int i = 0; i < 9; ++i) {
            const int x = 4 + i / 3;
            const int y = 4 + i % 3;
            board.cells[x][y] = digits[i];
            if (digits[i] != 0) {
                SetCandidates(x, y, std::string(1, static_cast<char>('0' + digits[i])));
            }
        }
    }
};

TEST_F(PairsTest, NakedPairInARowClearsItsDigitsFromTheRest) {
    SetCandidates(1, 4, "37");
    SetCandidates(5, 4, "37");
    SetCandidates(8, 4, "357");
    keza::ApplyNakedPairs();
    EXPECT_EQ(CandidatesOf(1, 4), "37");
    EXPECT_EQ(CandidatesOf(5, 4), "37");
    EXPECT_EQ(CandidatesOf(8, 4), "5");
    for (const int x : {2, 3, 4, 6, 7, 9}) EXPECT_EQ(CandidatesOf(x, 4), "1245689") << x;
    EXPECT_EQ(CandidatesOf(1, 5), "123456789");  // the pair's columns are not lines of it
}

TEST_F(PairsTest, ThreeCellsHoldingBothDigitsAreNoBoxPair) {
    const int digits[9] = {0, 1, 2, 0, 4, 6, 0, 8, 9};
    FillCentreBox(digits);
    SetCandidates(4, 4, "37");
    SetCandidates(5, 4, "37");
    SetCandidates(6, 4, "357");
    const keza::BoardState before = board;
    keza::ApplyBoxPairs();
    EXPECT_EQ(std::memcmp(board.candidates, before.candidates, sizeof board.candidates), 0);
}

TEST_F(PairsTest, NakedPairInABoxClearsItsDigitsFromTheBox) {
    const int digits[9] = {0, 1, 2, 0, 4, 6, 0, 8, 9};
    FillCentreBox(digits);
    SetCandidates(4, 4, "37");
    SetCandidates(5, 4, "37");
    SetCandidates(6, 4, "35");
    keza::ApplyBoxPairs();
    EXPECT_EQ(CandidatesOf(4, 4), "37");
    EXPECT_EQ(CandidatesOf(5, 4), "37");
    EXPECT_EQ(CandidatesOf(6, 4), "5");
    EXPECT_EQ(CandidatesOf(4, 5), "1");          // filled cells keep their digit
    EXPECT_EQ(CandidatesOf(4, 1), "123456789");  // outside the box
}

TEST_F(PairsTest, HiddenPairStripsItsCellsToThePair) {
    const int digits[9] = {0, 1, 2, 4, 0, 6, 5, 8, 9};
    FillCentreBox(digits);
    SetCandidates(4, 4, "137");
    SetCandidates(5, 5, "3579");
    const keza::BoardState before = board;
    keza::ApplyBoxPairs();
    EXPECT_EQ(CandidatesOf(4, 4), "37");
    EXPECT_EQ(CandidatesOf(5, 5), "37");
    int changedCells = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            changedCells += std::memcmp(board.candidates[x][y], before.candidates[x][y],
                                        sizeof board.candidates[x][y]) != 0;
        }
    }
    EXPECT_EQ(changedCells, 2);
}

TEST_F(PairsTest, EqualPairsInNoCommonUnitChangeNothing) {
    // Two open cells {3, 7} with no row, column or box in common, on a board whose other
    // cells are filled, so no other pair can form.
    solver_test::LoadPuzzle(
        "652483917978162435314975628825736149791824563436519872269348751547291386183657294");
    board.cells[1][1] = 0;
    board.cells[9][9] = 0;
    keza::ComputeCandidates();
    SetCandidates(1, 1, "37");
    SetCandidates(9, 9, "37");
    const keza::BoardState before = board;
    keza::ApplyNakedPairs();
    keza::ApplyBoxPairs();
    EXPECT_EQ(std::memcmp(board.candidates, before.candidates, sizeof board.candidates), 0);
}

}  // namespace
