// The puzzle generator: ClearBoard, the clue layouts of both levels (half-turn
// symmetry, clue counts, the boxes each pattern fills), the digits and the solution of
// a successful attempt, and seeded runs: repeatable, and attempt by attempt the same
// as the reference model in tests/solver/reference_model.h.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "generator/generator.h"
#include "generator/instruction_set.h"
#include "platform/runtime/runtime.h"
#include "tests/solver/reference_model.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;

class GeneratorTest : public solver_test::BoardTest {};

// The cells an attempt marked for clues, as '#' in an 81-character text: the clues,
// or, when the digit fill gave up (a mark 10 is left), every cell holding a digit or a
// mark, as no solving followed.
std::string MarkedCells() {
    bool fillGaveUp = false;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) fillGaveUp = fillGaveUp || board.cells[x][y] == 10;
    }
    std::string marked(81, '.');
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int value = fillGaveUp ? board.cells[x][y] : board.givens[x][y];
            if (value != 0) marked[(y - 1) * 9 + (x - 1)] = '#';
        }
    }
    return marked;
}

int MarksIn(const std::string& marked, int left, int top) {
    int count = 0;
    for (int x = left; x < left + 3; ++x) {
        for (int y = top; y < top + 3; ++y) count += marked[(y - 1) * 9 + (x - 1)] == '#' ? 1 : 0;
    }
    return count;
}

TEST_F(GeneratorTest, ClearBoardEmptiesTheGridsAndCentresTheCursor) {
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            board.cells[a][b] = board.givens[a][b] = board.answer[a][b] = 4;
        }
    }
    board.notes[2][3][4] = 1;
    board.candidates[5][6][7] = 1;
    keza::ClearBoard();
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            const int expected = a == 0 || b == 0 ? 4 : 0;  // index 0 is never a cell
            EXPECT_EQ(board.cells[a][b], expected);
            EXPECT_EQ(board.givens[a][b], expected);
            EXPECT_EQ(board.answer[a][b], expected);
        }
    }
    EXPECT_EQ(board.cursor.x, 5);
    EXPECT_EQ(board.cursor.y, 5);
    EXPECT_EQ(board.notes[2][3][4], 1);
    EXPECT_EQ(board.candidates[5][6][7], 1);
}

struct LevelCase {
    int level;
    int fewestClues;
    int mostClues;
};

class LayoutTest : public GeneratorTest, public ::testing::WithParamInterface<LevelCase> {};

// Every attempt, successful or not, marks a layout of the level's shape; across many
// attempts each kind of pattern draw shows.
TEST_P(LayoutTest, EveryAttemptMarksASymmetricLayoutOfTheLevel) {
    const LevelCase c = GetParam();
    keza::srand(31u + c.level);
    int emptyCorners = 0, emptyTopBottom = 0, emptyCentre = 0, fullMiddleRow = 0;
    for (int attempt = 0; attempt < 3000; ++attempt) {
        keza::GeneratePuzzle(c.level);
        const std::string marked = MarkedCells();
        SCOPED_TRACE("layout " + marked);
        int count = 0;
        for (int i = 0; i < 81; ++i) {
            ASSERT_EQ(marked[i], marked[80 - i]);  // (x, y) and (10 - x, 10 - y)
            count += marked[i] == '#' ? 1 : 0;
        }
        ASSERT_GE(count, c.fewestClues);
        ASSERT_LE(count, c.mostClues);
        // The corner boxes are mirror images; the middle-left and -right boxes always
        // hold a clue; at level 0 the centre box holds 3 to 7.
        const int corner = MarksIn(marked, 1, 1);
        ASSERT_EQ(MarksIn(marked, 7, 1), corner);
        ASSERT_EQ(MarksIn(marked, 1, 7), corner);
        ASSERT_GE(MarksIn(marked, 1, 4), 1);
        ASSERT_GE(MarksIn(marked, 7, 4), 1);
        const int centre = MarksIn(marked, 4, 4);
        if (c.level == 0) {
            ASSERT_GE(centre, 3);
            ASSERT_LE(centre, 7);
        }
        emptyCorners += corner == 0 ? 1 : 0;
        emptyTopBottom += MarksIn(marked, 4, 1) == 0 ? 1 : 0;
        emptyCentre += centre == 0 ? 1 : 0;
        fullMiddleRow += marked.compare(39, 3, "###") == 0 ? 1 : 0;  // (4..6, 5)
    }
    EXPECT_GT(emptyCorners, 0);
    EXPECT_GT(emptyTopBottom, 0);
    if (c.level == 0) {
        EXPECT_GT(fullMiddleRow, 0);
    } else {
        EXPECT_GT(emptyCentre, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LayoutTest,
                         ::testing::Values(LevelCase{0, 21, 37}, LevelCase{1, 14, 28}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class GeneratedPuzzleTest : public GeneratorTest,
                            public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GeneratedPuzzleTest, ASuccessfulAttemptIsAPuzzleItsLevelsLogicSolves) {
    const LevelCase c = GetParam();
    keza::srand(20240601u + c.level);
    for (int puzzle = 0; puzzle < 150; ++puzzle) {
        while (keza::GeneratePuzzle(c.level) == 1) {
        }
        const std::string givens = keza::GridText(board.givens);
        const std::string solution = keza::GridText(board.cells);
        SCOPED_TRACE("puzzle " + givens);
        int clues = 0;
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                ASSERT_EQ(board.givens[x][y] != 0, board.givens[10 - x][10 - y] != 0);
                clues += board.givens[x][y] != 0 ? 1 : 0;
                ASSERT_EQ(board.answer[x][y], 0);
            }
        }
        ASSERT_GE(clues, c.fewestClues);
        ASSERT_LE(clues, c.mostClues);
        ASSERT_TRUE(solver_test::CompletesPuzzle(solution, givens));
        ASSERT_EQ(board.cursor.x, 5);
        ASSERT_EQ(board.cursor.y, 5);
        // The level's logic alone solves the clues, by the reference model too.
        solver_test::LoadPuzzle(givens);
        ASSERT_EQ(reference::SolveByLogic(c.level), 0);
        ASSERT_EQ(keza::GridText(board.cells), solution);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedPuzzleTest,
                         ::testing::Values(LevelCase{0, 21, 37}, LevelCase{1, 14, 28}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(GeneratorTest, TheSameSeedGivesTheSamePuzzles) {
    for (int level = 0; level <= 1; ++level) {
        std::string first[2];
        unsigned after[2];
        for (int run = 0; run < 2; ++run) {
            keza::srand(424242);
            for (int puzzle = 0; puzzle < 5; ++puzzle) {
                while (keza::GeneratePuzzle(level) == 1) {
                }
                first[run] += keza::GridText(board.givens);
            }
            after[run] = device::RandState();
        }
        EXPECT_EQ(first[0], first[1]);
        EXPECT_EQ(after[0], after[1]);
    }
}

// Attempt by attempt the same result and the same draws as the reference model run to
// its end, and on success the same board record. A failed attempt stops at its last
// draw and keeps only the clues it chose: givens, answer and cursor as the reference
// model leaves them, and cells too when the digit fill gave up. In the build the
// processor gets and in the plain one, asked for.
class EveryAttemptTest : public GeneratorTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override { keza::AskForPlainInstructions(false); }
};

TEST_P(EveryAttemptTest, MatchesTheReferenceModel) {
    keza::AskForPlainInstructions(GetParam());
    static keza::BoardState afterGame;
    for (int level = 0; level <= 1; ++level) {
        keza::srand(777u + level);
        int successes = 0;
        int fillFailures = 0;
        const int attempts = level == 0 ? 20000 : 8000;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            SCOPED_TRACE("level " + std::to_string(level) + " attempt " + std::to_string(attempt));
            const unsigned seed = device::RandState();
            const int gameResult = keza::GeneratePuzzle(level);
            const unsigned gameState = device::RandState();
            std::memcpy(&afterGame, &board, sizeof board);

            keza::srand(seed);
            const int referenceResult = reference::GeneratePuzzle(level);
            ASSERT_EQ(gameResult, referenceResult);
            ASSERT_EQ(gameState, device::RandState());
            if (gameResult == 0) {
                ASSERT_EQ(std::memcmp(&afterGame, &board, sizeof board), 0);
                ++successes;
                continue;
            }
            ASSERT_EQ(std::memcmp(afterGame.givens, board.givens, sizeof board.givens), 0);
            ASSERT_EQ(std::memcmp(afterGame.answer, board.answer, sizeof board.answer), 0);
            ASSERT_EQ(afterGame.cursor.x, 5);
            ASSERT_EQ(afterGame.cursor.y, 5);
            bool fillGaveUp = false;
            for (int x = 1; x <= 9; ++x) {
                for (int y = 1; y <= 9; ++y) fillGaveUp = fillGaveUp || board.cells[x][y] == 10;
            }
            if (fillGaveUp) {
                ++fillFailures;
                ASSERT_EQ(std::memcmp(afterGame.cells, board.cells, sizeof board.cells), 0);
            }
        }
        EXPECT_GE(successes, 3) << level;
        EXPECT_GT(fillFailures, 0) << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, EveryAttemptTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Plain" : "AsChosen"; });

// The runtime generator seeded with 1 starts 41, 18467, ...: the corner count is
// 41 * 7 / 32768 = 0, the top-and-bottom count 18467 * 9 / 32768 = 5, which leaves 4
// for left and right. Every attempt marks exactly those cells, each pattern copied
// twice.
TEST_F(GeneratorTest, TheFirstDrawsSetThePatternCounts) {
    keza::srand(1);
    keza::GeneratePuzzle(0);
    const std::string marked = MarkedCells();
    EXPECT_EQ(MarksIn(marked, 1, 1) + MarksIn(marked, 7, 1) + MarksIn(marked, 1, 7) +
                  MarksIn(marked, 7, 7),
              0);
    EXPECT_EQ(MarksIn(marked, 4, 1), 5);
    EXPECT_EQ(MarksIn(marked, 4, 7), 5);
    EXPECT_EQ(MarksIn(marked, 1, 4), 4);
    EXPECT_EQ(MarksIn(marked, 7, 4), 4);
}

}  // namespace
