// The one loader of clues: how clue characters become givens and cells, which clues
// repeat a digit, and the checked solve, which refuses such clues even where the
// solver alone would report a finished grid, at each level and in the load order.
#include <string>

#include <gtest/gtest.h>

#include "board/board_state.h"
#include "files/clues.h"
#include "generator/generator.h"
#include "solver/solve.h"
#include "tests/files/files_fixture.h"

namespace {

using keza::GridText;
using keza::board;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class CluesTest : public ::testing::Test {
protected:
    void SetUp() override { keza::ResetBoardState(); }
};

TEST_F(CluesTest, ARowTakesDigitsOneToNineAndLeavesEverythingElseOpen) {
    struct Case {
        std::wstring text;
        std::string row;
    } cases[] = {
        {L"530070000", "530070000"},
        {L"5.3x 9\n", "503009000"},          // any other character, and the line end, is open
        {L"", "000000000"},                  // a missing line
        {L"1234567899999", "123456789"},     // only the first nine characters count
        {std::wstring(L"7\x0661\xFF18") + L"8", "700800000"},  // digits of other scripts are no clues
    };
    for (const Case& c : cases) {
        for (int x = 1; x <= 9; ++x) board.givens[x][4] = board.cells[x][4] = 9;
        board.cells[1][5] = 3;
        keza::ReadClueRow(4, c.text.c_str());
        std::string givens;
        std::string cells;
        for (int x = 1; x <= 9; ++x) {
            givens += static_cast<char>('0' + board.givens[x][4]);
            cells += static_cast<char>('0' + board.cells[x][4]);
        }
        EXPECT_EQ(givens, c.row) << c.row;
        EXPECT_EQ(cells, c.row) << c.row;
        EXPECT_EQ(board.cells[1][5], 3) << "other rows stay";
    }
}

TEST_F(CluesTest, EightyOneCharactersRowByRow) {
    keza::ReadClues(Wide(files_test::kClues).c_str());
    EXPECT_EQ(GridText(board.givens), files_test::Zeros(files_test::kClues));
    EXPECT_EQ(GridText(board.cells), files_test::Zeros(files_test::kClues));
    EXPECT_EQ(board.givens[2][1], 5);  // column 2 of row 1
    EXPECT_EQ(board.givens[1][3], 3);  // column 1 of row 3

    // A text that ends early leaves the rest of the board open.
    keza::ReadClues(L"123456789123");
    EXPECT_EQ(GridText(board.givens), "123456789123" + std::string(69, '0'));
}

TEST_F(CluesTest, RepeatedDigitsInARowAColumnOrABox) {
    struct Case {
        const char* what;
        std::string clues;
        bool repeats;
    } cases[] = {
        {"a valid puzzle", files_test::kClues, false},
        {"row", "1..1" + std::string(77, '.'), true},
        {"column", "1" + std::string(26, '.') + "1" + std::string(53, '.'), true},
        {"box", "1" + std::string(9, '.') + "1" + std::string(70, '.'), true},
        {"another row, column and box", "1" + std::string(12, '.') + "1" + std::string(67, '.'), false},
        {"the last box", std::string(60, '.') + "9" + std::string(19, '.') + "9", true},
        {"an empty board", std::string(81, '.'), false},
    };
    for (const Case& c : cases) {
        keza::ReadClues(Wide(c.clues).c_str());
        EXPECT_EQ(keza::CluesRepeatADigit(), c.repeats) << c.what;
    }
}

TEST_F(CluesTest, RepeatedCluesAreRefusedWhereTheSolverAloneWouldFinish) {
    // The full solution with 5 in place of the 6 at (1, 1), 5 twice in row 1, column 1
    // and box 1, and (9, 9) open: the solver fills (9, 9) and reports a finished grid.
    std::string clues = files_test::kSolution;
    clues[0] = '5';
    clues[80] = '.';
    for (const int level : {0, 1, 2, 3}) {
        keza::ClearBoard();
        keza::ReadClues(Wide(clues).c_str());
        ASSERT_EQ(keza::SolvePuzzle(level, keza::kFullLogic), 0) << "the solver's own result, level " << level;
        ASSERT_EQ(board.cells[9][9], 4);
        EXPECT_EQ(keza::SolveClueText(Wide(clues).c_str(), level), keza::kCluesNotSolved) << level;
        EXPECT_EQ(board.cells[9][9], 0) << "refused before the solver runs";
    }
    EXPECT_EQ(keza::SolveClueTextAsLoaded(Wide(clues).c_str()), keza::kCluesNotSolved);
}

TEST_F(CluesTest, TheLoadOrderSolvesFromTheCluesAfresh) {
    ASSERT_EQ(sizeof keza::kLoadLevels / sizeof keza::kLoadLevels[0], 3u);
    EXPECT_EQ(keza::kLoadLevels[0], 2);
    EXPECT_EQ(keza::kLoadLevels[1], 3);
    EXPECT_EQ(keza::kLoadLevels[2], 1);

    board.cells[5][5] = 4;  // left over from earlier play: cleared first
    board.cursor = {1, 1};
    EXPECT_EQ(keza::SolveClueTextAsLoaded(Wide(files_test::kClues).c_str()), keza::kCluesSolved);
    EXPECT_EQ(GridText(board.cells), files_test::kSolution);
    EXPECT_EQ(GridText(board.givens), files_test::Zeros(files_test::kClues));
    EXPECT_EQ(board.cursor.x, 5);
    EXPECT_EQ(board.cursor.y, 5);

    EXPECT_EQ(keza::SolveClueTextAsLoaded(Wide(files_test::SearchCannotFinish()).c_str()),
              keza::kCluesNotSolved);
    // One level alone, as the puzzle tool's --level asks: logic finishes this one.
    EXPECT_EQ(keza::SolveClueText(Wide(files_test::kClues).c_str(), 0), keza::kCluesSolved);
    EXPECT_EQ(GridText(board.cells), files_test::kSolution);
}

}  // namespace
