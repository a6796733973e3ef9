// What the guess search's diagnostic mode shows, on the screen of a device of its own
// with English texts: the statistics box of a solved search, the message of an
// abandoned one and the position it leaves, and nothing outside that mode.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/control.h"
#include "solver/guess_search.h"
#include "solver/solve.h"
#include "tests/solver/guess_search_puzzles.h"
#include "tests/solver/reference_model.h"
#include "tests/solver/solver_support.h"
#include "tests/support/clean_start.h"

namespace {

using keza::board;
using namespace search_puzzles;

class GuessSearchTest : public solver_test::BoardTest {};

// The diagnostic mode on a device of its own, English texts.
class DiagnosticSearchTest : public GuessSearchTest {
protected:
    void SetUp() override {
        GuessSearchTest::SetUp();
        root = test_support::MakeTempFolder();
        profile.root = root;
        ASSERT_TRUE(test_support::StartCleanDevice(profile));
        board.diagnosticMode = 1;
        board.languageOffset = 10;
    }
    void TearDown() override { test_support::CloseDeviceRoot(profile); }

    std::string root;
    device::Profile profile;
};

TEST_F(DiagnosticSearchTest, ASolvedSearchShowsLevelPlacementsAndDepth) {
    for (const int level : {1, 3}) {
        solver_test::LoadPuzzle(TwoRectangles());
        device::QueueAnswer(IDOK);
        EXPECT_EQ(keza::SolvePuzzle(level, keza::kFullLogic), 0);
    }
    const std::vector<device::BoxRecord> boxes = device::Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"fg=1\nlp=2\nly=2\n");
    EXPECT_EQ(boxes[1].text, L"fg=3\nlp=2\nly=2\n");
    EXPECT_EQ(boxes[0].caption, L"Keza");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
}

TEST_F(DiagnosticSearchTest, TheTenThousandthPlacementEndsTheSearchWithAMessage) {
    solver_test::LoadPuzzle(kLongSearch);
    device::QueueAnswer(IDOK);
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 1);
    std::vector<device::BoxRecord> boxes = device::Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Wait a minute...");
    EXPECT_EQ(boxes[0].caption, L"Keza");

    board.languageOffset = 0;
    solver_test::LoadPuzzle(kLongSearch);
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 1);
    boxes = device::Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, L"ファイルの問題の解答を用意するのに時間がかかります...");
}

// The repaint shows the board and candidates the search reached: the cube at the
// abandoned search is the one the reference model reaches in 10000 placements.
TEST_F(DiagnosticSearchTest, TheAbandonedSearchLeavesItsPositionInTheCube) {
    solver_test::LoadPuzzle(kLongSearch);
    keza::srand(3);
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 1);
    static keza::BoardState game;
    game = board;
    const unsigned gameRand = device::RandState();

    board.diagnosticMode = 0;
    solver_test::LoadPuzzle(kLongSearch);
    keza::srand(3);
    EXPECT_EQ(reference::SolvePuzzle(1, 1, keza::kDiagnosticPlacementLimit), 1);
    EXPECT_EQ(std::memcmp(game.cells, board.cells, sizeof board.cells), 0);
    EXPECT_EQ(std::memcmp(game.candidates, board.candidates, sizeof board.candidates), 0);
    EXPECT_EQ(std::memcmp(&game.guessStack, &board.guessStack, sizeof board.guessStack), 0);
    EXPECT_EQ(gameRand, device::RandState());
}

TEST_F(DiagnosticSearchTest, OutsideTheDiagnosticModeNothingIsShown) {
    board.diagnosticMode = 0;
    solver_test::LoadPuzzle(TwoRectangles());
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 0);
    solver_test::LoadPuzzle(kOneTwoCandidateCell);
    EXPECT_EQ(keza::SolvePuzzle(1, keza::kFullLogic), 1);
    EXPECT_TRUE(device::Boxes().empty());
}

}  // namespace
