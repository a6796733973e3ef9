// Starting games: NewGame at both levels (what it sets, that it is the generator run
// until it succeeds, that the board is painted before it returns) and ResetPlay for a
// solved board and for a replay. NewGame runs on a device of its own with a window.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "generator/generator.h"
#include "generator/lifecycle.h"
#include "platform/control.h"
#include "platform/device.h"
#include "tests/solver/solver_support.h"
#include "tests/support/case_names.h"
#include "tests/support/clean_start_fixture.h"
#include "ui/paint.h"

namespace {

using keza::board;

// Each test gets a clean device whose main window takes painting, and Paints lets a test tell
// whether the code under test drew.
class LifecycleTest : public test_support::CleanStartTest {
protected:
    void SetUp() override {
        // The order matters: the base fixture is set up first, then the device is started, and the
        // window is created on that device. A fatal assertion in SetUp keeps the test body from
        // running without a window.
        CleanStartTest::SetUp();
        StartCleanDevice(profile);
        ASSERT_NE(test_support::CreateMainWindow(test_support::PaintingWindowProc, false), nullptr);
    }

    // Adds both ways of obtaining a device context, so a paint counts whichever one it uses. Only
    // the difference between two readings has meaning.
    static int Paints() {
        const device::DcCounts use = device::DcUse();
        return use.beginPaint + use.getDC;
    }
};

int CountClues() {
    int clues = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) clues += board.givens[x][y] != 0 ? 1 : 0;
    }
    return clues;
}

// Both clue bounds are inclusive.
struct NewGameCase {
    int level;
    int fewestClues;
    int mostClues;
};

class NewGameTest : public LifecycleTest, public ::testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGameTest, StartsPlayOnAFreshPuzzleAndPaintsIt) {
    const NewGameCase c = GetParam();
    // Each field is first given a value that differs from what a new game should leave, so a field
    // NewGame forgot to set shows up. The exception is lastRemovedNote, whose 6 must survive.
    std::wcscpy(board.currentFilePath, L"\\My Documents\\old.kez");
    board.notes[3][3][3] = 1;
    board.candidates[4][4][4] = 1;
    board.elapsedSeconds = 321;
    board.timerRunning = 0;
    board.cursor = {2, 8};
    board.lastRemovedNote = 6;
    keza::srand(99 + c.level);
    const int paintsBefore = Paints();
    keza::NewGame(c.level);

    // No messages are pumped between the call and this reading, so the extra paints happened
    // inside NewGame itself.
    EXPECT_GT(Paints(), paintsBefore);
    EXPECT_EQ(board.currentFilePath[0], L'\0');
    // A successful GeneratePuzzle leaves the solution in cells. NewGame has to move it to answer
    // and put cells back to the bare clues, or the player would see the solved grid.
    EXPECT_EQ(std::memcmp(board.cells, board.givens, sizeof board.cells), 0);
    EXPECT_GE(CountClues(), c.fewestClues);
    EXPECT_LE(CountClues(), c.mostClues);
    EXPECT_TRUE(solver_test::CompletesPuzzle(keza::GridText(board.answer),
                                             keza::GridText(board.givens)));
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            for (int d = 1; d <= 9; ++d) {
                EXPECT_EQ(board.notes[x][y][d], 0);
                EXPECT_EQ(board.candidates[x][y][d], 0);
            }
        }
    }
    EXPECT_EQ(board.elapsedSeconds, 0);
    EXPECT_EQ(board.timerRunning, 1);
    EXPECT_EQ(board.cursor.x, 5);
    EXPECT_EQ(board.cursor.y, 5);
    EXPECT_EQ(board.lastRemovedNote, 6);
}

INSTANTIATE_TEST_SUITE_P(Levels, NewGameTest,
                         ::testing::Values(NewGameCase{0, 21, 37}, NewGameCase{1, 14, 28}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LifecycleTest, NewGameIsTheGeneratorRunUntilItSucceeds) {
    for (int level = 0; level <= 1; ++level) {
        keza::srand(5150);
        while (keza::GeneratePuzzle(level) == 1) {
        }
        const std::string givens = keza::GridText(board.givens);
        const std::string solution = keza::GridText(board.cells);
        // The state has to be read before the reseeding below. Comparing it later shows that
        // NewGame made exactly the same draws, not just the same puzzle.
        const unsigned after = device::RandState();

        keza::srand(5150);
        keza::NewGame(level);
        EXPECT_EQ(keza::GridText(board.givens), givens);
        EXPECT_EQ(keza::GridText(board.answer), solution);
        EXPECT_EQ(device::RandState(), after);  // painting draws nothing
    }
}

// A game in progress: the answer set, right and wrong entries, notes, a stopped clock.
void PlayAGame() {
    const std::string solution =
        "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
    const std::string clues =
        ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
    solver_test::LoadPuzzle(clues);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) board.answer[x][y] = solver_test::DigitAt(solution, x, y);
    }
    // Entries go into cells and not into givens, so copying givens back over cells removes right
    // and wrong ones alike.
    board.cells[1][1] = 6;  // right
    board.cells[3][1] = 9;  // wrong
    board.notes[4][1][2] = board.notes[4][1][7] = 1;
    board.candidates[7][1][9] = 1;
    board.elapsedSeconds = 77;
    board.timerRunning = 0;
    // Away from the centre, so a kept cursor can be told from the (5, 5) that NewGame sets.
    board.cursor = {3, 1};
    std::wcscpy(board.currentFilePath, L"\\My Documents\\game.kez");
}

TEST_F(LifecycleTest, ReplayKeepsPuzzleAnswerCursorAndFileAndClearsThePlay) {
    PlayAGame();
    // ResetPlay changes the global board in place, so the comparison needs a full copy taken
    // beforehand.
    const keza::BoardState before = board;
    keza::ResetPlay(keza::kReplayPuzzle);
    EXPECT_EQ(std::memcmp(board.cells, board.givens, sizeof board.cells), 0);
    EXPECT_EQ(std::memcmp(board.givens, before.givens, sizeof board.givens), 0);
    EXPECT_EQ(std::memcmp(board.answer, before.answer, sizeof board.answer), 0);
    EXPECT_EQ(board.notes[4][1][2], 0);
    EXPECT_EQ(board.notes[4][1][7], 0);
    EXPECT_EQ(board.candidates[7][1][9], 0);
    EXPECT_EQ(board.elapsedSeconds, 0);
    EXPECT_EQ(board.timerRunning, 1);
    EXPECT_EQ(board.cursor.x, 3);
    EXPECT_EQ(board.cursor.y, 1);
    EXPECT_EQ(std::wstring(board.currentFilePath), L"\\My Documents\\game.kez");
}

TEST_F(LifecycleTest, ReplayOfAFullBoardLeavesTheAnswerAlone) {
    PlayAGame();
    // With no cell empty, a reset that took a full board for a solved one would overwrite the
    // answer with 1s. The mode passed in has to decide, not the fullness.
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) board.cells[x][y] = 1;  // full, and all wrong
    }
    const keza::BoardState before = board;
    keza::ResetPlay(keza::kReplayPuzzle);
    EXPECT_EQ(std::memcmp(board.answer, before.answer, sizeof board.answer), 0);
}

TEST_F(LifecycleTest, ResetPlayOfASolvedBoardMakesItTheAnswer) {
    PlayAGame();
    const std::string solved = keza::GridText(board.answer);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // The same state a successful GeneratePuzzle leaves: the solution in cells and zeros
            // in answer. As answer is emptied here, the digits found in it afterwards can only
            // have come from cells.
            board.cells[x][y] = board.answer[x][y];
            board.answer[x][y] = 0;
        }
    }
    // In this mode cells must be copied to answer before givens are copied over cells. The other
    // way round, the answer would hold only the clues.
    keza::ResetPlay(keza::kStartSolvedPuzzle);
    EXPECT_EQ(keza::GridText(board.answer), solved);
    EXPECT_EQ(std::memcmp(board.cells, board.givens, sizeof board.cells), 0);
    EXPECT_EQ(board.timerRunning, 1);
}

}  // namespace
