// Naked singles on bit sets (the generator's normal-level solve) against the reference
// model of SolvePuzzle(0, 0): on seeded positions of placed digits, from near-full
// grids to a few clues, with and without clashing clues, the same result, the same
// number of draws and, when the grid was filled, the same solution.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "solver/naked_singles_bits.h"
#include "tests/solver/reference_model.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;

class NakedSinglesBitsTest : public solver_test::BoardTest {};

TEST_F(NakedSinglesBitsTest, MatchesTheReferenceModelDrawForDraw) {
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> keep(0.2, 0.9);
    std::uniform_int_distribution<int> digit(1, 9);
    std::uniform_int_distribution<unsigned> seed;
    int solved = 0;
    int contradictions = 0;
    for (int position = 0; position < 3000; ++position) {
        std::string clues = solver_test::Blank(solver_test::RandomSolvedGrid(random), keep(random), random);
        // Every other position two wrong clues, which lead to a contradiction or a stall.
        for (int wrong = 0; wrong < (position % 2 == 0 ? 2 : 0); ++wrong) {
            clues[random() % 81] = static_cast<char>('0' + digit(random));
        }
        SCOPED_TRACE(clues);
        keza::PlacedDigits placed;
        keza::ClearPlacedDigits(placed);
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                const int d = solver_test::DigitAt(clues, x, y);
                if (d == 0) continue;
                const int place = keza::CellPosition{x, y}.Place();
                // As the generator places them: only digits that do not clash.
                if ((keza::OpenCandidates(placed, place) >> d & 1) == 0) {
                    clues[(y - 1) * 9 + (x - 1)] = '.';
                    continue;
                }
                keza::PlaceAt(placed, place, d);
            }
        }
        const unsigned start = seed(random);
        keza::srand(start);
        const int result = keza::SolveByNakedSingles(placed);
        const unsigned after = device::RandState();

        solver_test::LoadPuzzle(clues);
        keza::srand(start);
        ASSERT_EQ(result, reference::SolveByLogic(0));
        ASSERT_EQ(after, device::RandState());
        if (result == 0) {
            ++solved;
            std::string solution;
            for (int y = 1; y <= 9; ++y) {
                for (int x = 1; x <= 9; ++x) {
                    solution += static_cast<char>('0' + placed.digits[keza::CellPosition{x, y}.Place()]);
                }
            }
            ASSERT_EQ(solution, keza::GridText(board.cells));
        } else {
            const auto emptyCell = [] {
                for (int x = 1; x <= 9; ++x) {
                    for (int y = 1; y <= 9; ++y) {
                        if (board.cells[x][y] == 0 && reference::Count(x, y) == 0) return true;
                    }
                }
                return false;
            };
            contradictions += emptyCell() ? 1 : 0;
        }
    }
    // The positions must reach both outcomes, and failures by contradiction, whose
    // test draws.
    EXPECT_GT(solved, 300);
    EXPECT_GT(contradictions, 600);
}

}  // namespace
