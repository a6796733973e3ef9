// The menu's commands on a running game: the language chosen at creation, the
// confirmations answered Yes and No, Version/Exit and the number pad.
#include <fstream>

#include "app/commands.h"
#include "resources/resource.h"
#include "tests/app/game_fixture.h"
#include "tests/support/case_names.h"

namespace {

using app_test::BoardSnapshot;
using app_test::GameTest;
using keza::board;

// Counts over indices 1 to 9, the range the board's cells use; row and column 0 of the 10 by 10
// array are left out.
int ClueCount() {
    int count = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) count += board.givens[x][y] != 0 ? 1 : 0;
    }
    return count;
}

// The parameters are references to whole arrays, so sizeof a is the full 400 bytes and not a
// pointer's size. Index 0 is compared too, so a difference in that unused border also makes two
// grids unequal.
bool SameGrid(const int32_t (&a)[10][10], const int32_t (&b)[10][10]) {
    return std::memcmp(a, b, sizeof a) == 0;
}

struct LanguageCase {
    device::Locale locale;
    const char* markerFile;  // nullptr: none
    int languageOffset;
    const wchar_t* newGameQuestion;
};

class LanguageTest : public GameTest, public ::testing::WithParamInterface<LanguageCase> {};

// Locale and marker file are set up before StartGame, since the language is chosen at creation.
// Answering No keeps the game as it is; the box is raised just to read its text.
TEST_P(LanguageTest, LocaleAndMarkerFileChooseTheTexts) {
    const LanguageCase& c = GetParam();
    profile.locale = c.locale;
    // The temporary stream is destroyed at the end of this statement, so the file is closed on
    // disk before the game starts.
    if (c.markerFile != nullptr) std::ofstream(std::filesystem::path(root) / c.markerFile) << "any content";
    StartGame();
    EXPECT_EQ(board.languageOffset, c.languageOffset);
    device::QueueAnswer(IDNO);
    device::Command(IDM_NEW_GAME);
    ASSERT_EQ(device::Boxes().size(), 1u);
    EXPECT_EQ(device::Boxes()[0].text, c.newGameQuestion);
    EXPECT_EQ(device::Boxes()[0].caption, L"Keza");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LanguageTest,
    ::testing::Values(LanguageCase{device::Locale::Japanese, nullptr, 0, L"新規問題をしますか？"},
                      LanguageCase{device::Locale::Japanese, "kezaen.txt", 10, L"NewGame?"},
                      // Found whatever the case of its name, as on the handheld.
                      LanguageCase{device::Locale::Japanese, "KEZAEN.TXT", 10, L"NewGame?"},
                      LanguageCase{device::Locale::Japanese, "kezaen.txt.bak", 0, L"新規問題をしますか？"},
                      LanguageCase{device::Locale::English, nullptr, 10, L"NewGame?"},
                      LanguageCase{device::Locale::English, "kezaen.txt", 10, L"NewGame?"}),
    [](const auto& info) {
        // Test names must be unique within the suite. A case with no marker file is named by its
        // locale alone, so a second one for the same locale would clash.
        const std::string locale = info.param.locale == device::Locale::Japanese ? "Japanese" : "English";
        return info.param.markerFile == nullptr ? locale : locale + "_" + test_support::CaseName(info.param.markerFile);
    });

struct Confirmation {
    UINT command;
    const wchar_t* question;
};

class ConfirmationTest : public GameTest, public ::testing::WithParamInterface<Confirmation> {};

// The path, the elapsed time and the entered digit are things a Yes can reset, so they are given
// non-default values first. The snapshot has to come after these edits, or they would themselves
// count as changes.
TEST_P(ConfirmationTest, NoChangesNothing) {
    StartGame();
    wcscpy(board.currentFilePath, L"\\My Documents\\kept.kez");
    device::Advance(3000);
    const keza::CellPosition cell = OpenCell();
    board.cells[cell.x][cell.y] = 5;
    const BoardSnapshot before;
    device::QueueAnswer(IDNO);
    device::Command(GetParam().command);
    EXPECT_TRUE(before.Unchanged());
    ASSERT_EQ(device::Boxes().size(), 1u);
    EXPECT_EQ(device::Boxes()[0].text, GetParam().question);
    // Equality with the whole type value also rules out an added icon or default-button flag. The
    // cast avoids comparing a signed constant with an unsigned field.
    EXPECT_EQ(device::Boxes()[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_FALSE(device::Exited());
}

INSTANTIATE_TEST_SUITE_P(Commands, ConfirmationTest,
                         ::testing::Values(Confirmation{IDM_NEW_GAME, L"NewGame?"},
                                           Confirmation{IDM_NEW_GAME_HARD, L"NewGame(Hi-Lev)?"},
                                           Confirmation{IDM_REPLAY, L"RePlay?"},
                                           Confirmation{IDM_VERSION_EXIT, L"Ver.7.00\n\nExit?"}),
    [](const auto& info) { return test_support::CaseName(info.param.question); });

// The old clues are copied because the new game overwrites board.givens in place. The path and
// five seconds of play are set beforehand so that finding them cleared proves a reset.
TEST_F(GameTest, NewGameOnYesStartsAFreshNormalGame) {
    StartGame();
    int32_t oldGivens[10][10];
    std::memcpy(oldGivens, board.givens, sizeof oldGivens);
    wcscpy(board.currentFilePath, L"\\My Documents\\old.kez");
    device::Advance(5000);
    device::QueueAnswer(IDYES);
    device::Command(IDM_NEW_GAME);
    EXPECT_FALSE(SameGrid(oldGivens, board.givens));
    EXPECT_GE(ClueCount(), 21);
    EXPECT_LE(ClueCount(), 37);
    EXPECT_EQ(board.elapsedSeconds, 0);
    EXPECT_EQ(board.currentFilePath[0], L'\0') << "a new game has no file";
}

TEST_F(GameTest, HarderGameOnYesHasFourteenToTwentyEightClues) {
    StartGame();
    for (int game = 0; game < 5; ++game) {
        // One answer is queued per game, as each command raises its own confirmation.
        device::QueueAnswer(IDYES);
        device::Command(IDM_NEW_GAME_HARD);
        EXPECT_GE(ClueCount(), 14);
        EXPECT_LE(ClueCount(), 28);
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                // A half turn takes (x, y) to (10 - x, 10 - y): (1, 2) pairs with (9, 8), and the
                // centre (5, 5) with itself.
                EXPECT_EQ(board.givens[x][y] != 0, board.givens[10 - x][10 - y] != 0) << "half-turn symmetry";
                EXPECT_EQ(board.cells[x][y], board.givens[x][y]);
            }
        }
    }
}

TEST_F(GameTest, ReplayOnYesKeepsThePuzzleAndTheFile) {
    StartGame();
    const std::vector<keza::CellPosition> open = OpenCells();
    // Two separate open cells are needed, one for a digit and one for a note, so that the clearing
    // of each is checked on its own.
    ASSERT_GE(open.size(), 2u);
    board.cells[open[0].x][open[0].y] = 3;
    board.notes[open[1].x][open[1].y][7] = 1;
    wcscpy(board.currentFilePath, L"\\My Documents\\kept.kez");
    device::Advance(4000);
    int32_t answer[10][10];
    std::memcpy(answer, board.answer, sizeof answer);
    device::QueueAnswer(IDYES);
    device::Command(IDM_REPLAY);
    // Equal grids mean the 3 entered above is gone and the clues are still in place.
    EXPECT_TRUE(SameGrid(board.cells, board.givens));
    EXPECT_TRUE(SameGrid(board.answer, answer));
    EXPECT_EQ(board.notes[open[1].x][open[1].y][7], 0);
    EXPECT_EQ(board.elapsedSeconds, 0);
    EXPECT_EQ(board.timerRunning, 1);
    EXPECT_STREQ(board.currentFilePath, L"\\My Documents\\kept.kez");
}

TEST_F(GameTest, VersionExitOnYesEndsTheProgramWithZero) {
    profile.locale = device::Locale::Japanese;
    StartGame();
    device::QueueAnswer(IDYES);
    device::Command(IDM_VERSION_EXIT);
    ASSERT_EQ(device::Boxes().size(), 1u);
    EXPECT_EQ(device::Boxes()[0].text, L"Ver.7.00\n\n終了しますか？");
    EXPECT_TRUE(device::Exited());
    EXPECT_EQ(device::ExitCode(), 0);
}

TEST_F(GameTest, TheClockRunsWhileAConfirmationIsOpen) {
    StartGame();
    const int before = board.elapsedSeconds;
    // The answer arrives after 5000 ms. Four seconds are enough to pass, which leaves one for
    // where the clock stood within its second. A Yes would reset the count, so No is used.
    device::QueueAnswer(IDNO, 5000);
    device::Command(IDM_NEW_GAME);
    EXPECT_GE(board.elapsedSeconds, before + 4);
}

TEST_F(GameTest, NumberPadSwitchesOnAndOffInPortrait) {
    StartGame();
    ASSERT_EQ(board.keypadShown, 0);
    const int top = board.boardTop;
    device::Command(IDM_NUM_PAD);
    EXPECT_EQ(board.keypadShown, 1);
    EXPECT_NE(board.boardTop, top) << "the board is laid out again above the pad";
    device::Command(IDM_NUM_PAD);
    EXPECT_EQ(board.keypadShown, 0);
    EXPECT_EQ(board.boardTop, top);
}

TEST_F(GameTest, NumberPadIsRefusedInLandscapeButSwitchesOffThere) {
    StartGame();
    // The first turn leads to landscape, the second back to portrait and the third to landscape
    // again. The paint counts are copied after this turn, so its own drawing is not blamed on the
    // refused command.
    device::Rotate();
    const device::DcCounts paints = device::DcUse();
    device::Command(IDM_NUM_PAD);
    EXPECT_EQ(board.keypadShown, 0);
    EXPECT_EQ(device::DcUse().beginPaint, paints.beginPaint) << "a refused switch paints nothing";
    EXPECT_EQ(device::DcUse().getDC, paints.getDC);

    device::Rotate();
    device::Command(IDM_NUM_PAD);
    // Without the pad really on here, the final check for 0 would pass even if the command did
    // nothing in landscape.
    ASSERT_EQ(board.keypadShown, 1);
    device::Rotate();
    device::Command(IDM_NUM_PAD);
    EXPECT_EQ(board.keypadShown, 0);
}

}  // namespace
