// Naked singles on bit sets (the generator's normal-level solve, generator/attempt_steps.h)
// against the reference model of SolvePuzzle(0, 0): on seeded positions of placed
// digits, from near-full grids to a few clues, with and without clashing clues, the
// same result, the same number of draws and, when the grid was filled, the same
// solution; in the plain build and, where the processor has them, the wider one.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "generator/attempt_steps.h"
#include "generator/draws_ahead.h"
#include "generator/instruction_set.h"
#include "tests/solver/reference_model.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;
using keza::attempt::PlacedDigits;

bool PlainSingles(keza::DrawWindow& draws, PlacedDigits& position) {
    return keza::attempt::SolveByNakedSingles<false>(draws, position);
}

#if KEZA_WIDE_INSTRUCTIONS
KEZA_WIDE_TARGET bool WideSingles(keza::DrawWindow& draws, PlacedDigits& position) {
    return keza::attempt::SolveByNakedSingles<true>(draws, position);
}
#endif

class NakedSinglesStepsTest : public solver_test::BoardTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(NakedSinglesStepsTest, MatchesTheReferenceModelDrawForDraw) {
    const bool wide = GetParam();
    if (wide && !keza::WideInstructions()) GTEST_SKIP() << "no wider instructions here";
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
        PlacedDigits placed;
        keza::attempt::ClearPosition(placed);
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                const int d = solver_test::DigitAt(clues, x, y);
                if (d == 0) continue;
                const int place = keza::CellPosition{x, y}.Place();
                // As the generator places them: only digits that do not clash.
                if ((keza::attempt::OpenCandidates(placed, place) >> d & 1) == 0) {
                    clues[(y - 1) * 9 + (x - 1)] = '.';
                    continue;
                }
                keza::attempt::PlaceAt(placed, place, d);
            }
        }
        const unsigned start = seed(random);
        keza::DrawWindow draws;
        keza::StartWindow(draws, start);
#if KEZA_WIDE_INSTRUCTIONS
        const bool filled = wide ? WideSingles(draws, placed) : PlainSingles(draws, placed);
#else
        const bool filled = PlainSingles(draws, placed);
#endif
        const int result = filled ? 0 : 1;
        const unsigned after = keza::WindowState(draws);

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

INSTANTIATE_TEST_SUITE_P(Builds, NakedSinglesStepsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Plain"; });

}  // namespace
