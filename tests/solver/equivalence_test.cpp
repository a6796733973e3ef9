// The game's techniques against the reference model in reference_model.h, on thousands
// of seeded positions: each operation runs on the same board with the same rand state
// in both forms, and the whole board record, the result and the generator state after
// it must agree byte for byte. Positions are random puzzles with some candidates
// struck out (sometimes the true digit as well, to reach contradictions) and, now and
// then, odd flag sets on filled cells, which the techniques must treat alike too.
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/candidates.h"
#include "solver/guess_search.h"
#include "solver/locked_candidates.h"
#include "solver/pairs.h"
#include "solver/singles.h"
#include "solver/solve.h"
#include "tests/solver/reference_model.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;
using keza::BoardState;

struct Operation {
    const char* name;
    std::function<int()> game;
    std::function<int()> reference;
};

// A random position: a puzzle of a random grid, candidates from its clues, then some
// of them struck out.
void MakePosition(std::mt19937& random) {
    keza::ResetBoardState();
    const std::string grid = solver_test::RandomSolvedGrid(random);
    std::uniform_real_distribution<double> keep(0.15, 0.75);
    solver_test::LoadPuzzle(solver_test::Blank(grid, keep(random), random));
    reference::ComputeCandidates();

    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double strike = unit(random) * 0.5;
    const double strikeTrue = unit(random) < 0.2 ? 0.05 : 0.0;
    const double oddFilled = unit(random) < 0.1 ? 0.1 : 0.0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int truth = solver_test::DigitAt(grid, x, y);
            for (int d = 1; d <= 9; ++d) {
                if (board.cells[x][y] != 0) {
                    if (unit(random) < oddFilled) board.candidates[x][y][d] ^= 1;
                    continue;
                }
                const double chance = d == truth ? strikeTrue : strike;
                if (unit(random) < chance) board.candidates[x][y][d] = 0;
            }
        }
    }
}

std::string Describe(const BoardState& state) {
    std::string text = "cells " + keza::GridText(state.cells) + "\ncandidates";
    for (int y = 1; y <= 9; ++y) {
        text += "\n ";
        for (int x = 1; x <= 9; ++x) {
            std::string digits;
            for (int d = 1; d <= 9; ++d) {
                if (state.candidates[x][y][d] != 0) digits += static_cast<char>('0' + d);
            }
            text += " " + (digits.empty() ? std::string("-") : digits);
        }
    }
    text += "\nfoundCell " + std::to_string(state.foundCell.row) + "," +
            std::to_string(state.foundCell.column);
    return text;
}

// Runs both forms of an operation from the same start and compares everything.
void ExpectSameAsReference(const Operation& operation, const BoardState& start, unsigned seed,
                           int positionIndex) {
    static BoardState afterGame;
    std::memcpy(&board, &start, sizeof board);
    keza::srand(seed);
    const int gameResult = operation.game();
    const unsigned gameRand = device::RandState();
    std::memcpy(&afterGame, &board, sizeof board);

    std::memcpy(&board, &start, sizeof board);
    keza::srand(seed);
    const int referenceResult = operation.reference();
    const unsigned referenceRand = device::RandState();

    const bool sameBoard = std::memcmp(&afterGame, &board, sizeof board) == 0;
    EXPECT_EQ(gameResult, referenceResult) << operation.name << " position " << positionIndex;
    EXPECT_EQ(solver_test::CountDraws(seed, gameRand, 10000000),
              solver_test::CountDraws(seed, referenceRand, 10000000))
        << operation.name << " position " << positionIndex;
    EXPECT_TRUE(sameBoard) << operation.name << " position " << positionIndex << "\nstart\n"
                           << Describe(start) << "\ngame\n"
                           << Describe(afterGame) << "\nreference\n"
                           << Describe(board);
}

int Void(void (*operation)()) {
    operation();
    return 0;
}

TEST(Equivalence, EveryTechniqueMatchesTheReferenceModelOnSeededPositions) {
    std::mt19937 random(20240611);
    int x = 1, y = 1, d = 1, n = 1;
    const Operation operations[] = {
        {"ComputeCandidates", [] { return Void(keza::ComputeCandidates); },
         [] { return Void(reference::ComputeCandidates); }},
        {"PlaceDigit write", [&] { return keza::PlaceDigit(x, y, d, keza::kWriteDigit); },
         [&] { return reference::PlaceDigit(x, y, d, 0); }},
        {"PlaceDigit report", [&] { return keza::PlaceDigit(x, y, d, keza::kReportOnly); },
         [&] { return reference::PlaceDigit(x, y, d, 1); }},
        {"HasEmptyCell", [] { return keza::HasEmptyCell(); },
         [] { return reference::HasEmptyCell(); }},
        {"FindCellByCandidateCount", [&] { return keza::FindCellByCandidateCount(n); },
         [&] { return reference::FindCellByCandidateCount(n); }},
        {"ApplyNakedSingles write",
         [] {
             keza::ApplyNakedSingles(keza::kWriteDigit);
             return 0;
         },
         [] {
             reference::ApplyNakedSingles(0);
             return 0;
         }},
        {"ApplyNakedSingles report",
         [] {
             keza::ApplyNakedSingles(keza::kReportOnly);
             return 0;
         },
         [] {
             reference::ApplyNakedSingles(1);
             return 0;
         }},
        {"ApplyHiddenSingles write", [] { return keza::ApplyHiddenSingles(keza::kWriteDigit); },
         [] { return reference::ApplyHiddenSingles(0); }},
        {"ApplyHiddenSingles report", [] { return keza::ApplyHiddenSingles(keza::kReportOnly); },
         [] { return reference::ApplyHiddenSingles(1); }},
        {"ApplyLockedCandidates write", [] { return keza::ApplyLockedCandidates(keza::kWriteDigit); },
         [] { return reference::ApplyLockedCandidates(0); }},
        {"ApplyLockedCandidates report", [] { return keza::ApplyLockedCandidates(keza::kReportOnly); },
         [] { return reference::ApplyLockedCandidates(1); }},
        {"ApplyNakedPairs", [] { return Void(keza::ApplyNakedPairs); },
         [] { return Void(reference::ApplyNakedPairs); }},
        {"ApplyBoxPairs", [] { return Void(keza::ApplyBoxPairs); },
         [] { return Void(reference::ApplyBoxPairs); }},
        {"RunFullLogicPass", [] { return Void(keza::RunFullLogicPass); },
         [] { return Void(reference::RunFullLogicPass); }},
        {"SolvePuzzle naked singles", [] { return keza::SolvePuzzle(0, keza::kNakedSinglesOnly); },
         [] { return reference::SolveByLogic(0); }},
        {"SolvePuzzle full logic", [] { return keza::SolvePuzzle(0, keza::kFullLogic); },
         [] { return reference::SolveByLogic(1); }},
    };

    static BoardState start;
    std::uniform_int_distribution<int> digit(1, 9);
    std::uniform_int_distribution<int> count(-1, 10);
    std::uniform_int_distribution<unsigned> seed;
    for (int position = 0; position < 3000; ++position) {
        MakePosition(random);
        std::memcpy(&start, &board, sizeof board);
        x = digit(random);
        y = digit(random);
        d = digit(random);
        n = position % 4 == 0 ? count(random) : position % 2;
        for (const Operation& operation : operations) {
            ExpectSameAsReference(operation, start, seed(random), position);
        }
        if (HasFailure()) return;
    }
}

// The guess search at each level on seeded puzzles of few clues: most need guesses,
// many backtrack, and some go deep enough for the depth limit.
TEST(Equivalence, SolvePuzzleWithSearchMatchesTheReferenceModel) {
    std::mt19937 random(77);
    std::uniform_real_distribution<double> keep(0.18, 0.4);
    std::uniform_int_distribution<unsigned> seed;
    static BoardState start;
    int searched = 0;
    int limited = 0;
    for (int puzzle = 0; puzzle < 150; ++puzzle) {
        keza::ResetBoardState();
        solver_test::LoadPuzzle(
            solver_test::Blank(solver_test::RandomSolvedGrid(random), keep(random), random));
        std::memcpy(&start, &board, sizeof board);
        for (int level = 1; level <= 3; ++level) {
            const Operation search{"SolvePuzzle with search",
                                   [level] { return keza::SolvePuzzle(level, keza::kFullLogic); },
                                   [level] { return reference::SolvePuzzle(level, 1); }};
            ExpectSameAsReference(search, start, seed(random), puzzle * 10 + level);
            searched += board.guessStack.guessDepth[1] != 0 ? 1 : 0;
            // A group deeper than level * level was collected: the depth limit acted.
            for (int i = 1; i < keza::kGuessStackSize && level >= 2; ++i) {
                if (board.guessStack.guessDepth[i] > level * level) {
                    ++limited;
                    break;
                }
            }
        }
        if (HasFailure()) return;
    }
    // The positions must reach what they are meant to compare.
    EXPECT_GT(searched, 150);
    EXPECT_GT(limited, 10);
}

// The first puzzles of the shared test data (lines PUZZLE:COUNT[:SOLUTION]) that the
// logic pass leaves to the search: hard ones, whose searches run long.
std::vector<std::string> SharedPuzzlesForTheSearch(size_t count) {
    std::vector<std::string> puzzles;
    std::ifstream in(std::string(KEZA_TEST_DATA_DIR) + "/puzzles-with-counts.txt");
    for (std::string line; puzzles.size() < count && std::getline(in, line);) {
        if (line.size() <= 81 || line[81] != ':') continue;
        keza::ResetBoardState();
        solver_test::LoadPuzzle(line.substr(0, 81));
        if (keza::SolvePuzzle(0, keza::kFullLogic) != keza::kSolved) puzzles.push_back(line.substr(0, 81));
    }
    return puzzles;
}

// Seeded puzzles of few clues; every third has one clue changed to another digit, so
// that most of those have no solution and their searches run until they fail.
std::vector<std::string> FewCluePuzzles(int count) {
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> keep(0.17, 0.3);
    std::uniform_int_distribution<int> cell(0, 80);
    std::vector<std::string> puzzles;
    for (int puzzle = 0; puzzle < count; ++puzzle) {
        std::string clues =
            solver_test::Blank(solver_test::RandomSolvedGrid(random), keep(random), random);
        if (puzzle % 3 == 2) {
            int at = cell(random);
            while (clues[at] == '.') at = cell(random);
            clues[at] = static_cast<char>('1' + (clues[at] - '1' + 1 + puzzle % 8) % 9);
        }
        puzzles.push_back(clues);
    }
    return puzzles;
}

// The guess search compared after every placement: the reference model's search runs
// once and records the whole board record and the generator's state after each
// placement's logic pass; the game's search then runs from the same start, once for
// every step, with its bound at that step, and must leave the same record. At each
// level, up to a number of placements a search: few-clue puzzles, which backtrack,
// reach the depth limit, are solved or fail, and hard ones of the shared data.
TEST(Equivalence, TheGuessSearchMatchesTheReferenceModelAfterEveryPlacement) {
    struct Step {
        BoardState board;
        unsigned rand;
    };
    static std::vector<Step> steps;
    static BoardState start;
    static BoardState reached;
    struct Case {
        std::string clues;
        size_t steps;
    };
    std::vector<Case> cases;
    for (const std::string& clues : FewCluePuzzles(80)) cases.push_back({clues, 400});
    const std::vector<std::string> shared = SharedPuzzlesForTheSearch(4);
    ASSERT_EQ(shared.size(), 4u);
    for (const std::string& clues : shared) cases.push_back({clues, 250});

    std::mt19937 random(99);
    std::uniform_int_distribution<unsigned> seedOf;
    int compared = 0;
    int limited = 0;
    int solved = 0;
    int failed = 0;
    int bounded = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        const size_t limit = cases[c].steps;
        for (int level = 1; level <= 3; ++level) {
            // The board as SolvePuzzle hands it to the search.
            keza::ResetBoardState();
            solver_test::LoadPuzzle(cases[c].clues);
            if (keza::CluesRepeatADigit() || keza::SolvePuzzle(0, keza::kFullLogic) == keza::kSolved ||
                keza::FindCellByCandidateCount(keza::kNoCandidate) == keza::kFound) {
                continue;
            }
            std::memcpy(&start, &board, sizeof board);
            const unsigned seed = seedOf(random);

            steps.clear();
            keza::srand(seed);
            const int referenceResult = reference::GuessSearch(
                level, static_cast<int>(limit), [] { steps.push_back({board, device::RandState()}); });
            std::memcpy(&reached, &board, sizeof board);
            const unsigned referenceRand = device::RandState();

            for (size_t k = 1; k <= steps.size(); ++k) {
                // The last step is where the reference model's search ended, by its own
                // rules or at the limit; before it, the game's bound ends the search.
                const bool last = k == steps.size();
                const bool ownEnd = last && steps.size() < limit;
                std::memcpy(&board, &start, sizeof board);
                keza::srand(seed);
                const int result = keza::GuessSearch(level, static_cast<int>(ownEnd ? k + 1 : k));
                const BoardState& expected = last ? reached : steps[k - 1].board;
                const std::string where = "case " + std::to_string(c) + " level " +
                                          std::to_string(level) + " step " + std::to_string(k);
                EXPECT_EQ(result, last ? referenceResult : 1) << where;
                EXPECT_EQ(device::RandState(), last ? referenceRand : steps[k - 1].rand) << where;
                ASSERT_EQ(std::memcmp(&board, &expected, sizeof board), 0)
                    << where << "\ngame\n" << Describe(board) << "\nreference\n" << Describe(expected);
                ++compared;
            }
            solved += referenceResult == 0 ? 1 : 0;
            failed += referenceResult == 1 && steps.size() < limit ? 1 : 0;
            bounded += steps.size() == limit ? 1 : 0;
            // A group deeper than level * level was collected: the depth limit acted.
            for (int i = 1; i < keza::kGuessStackSize && level >= 2; ++i) {
                if (reached.guessStack.guessDepth[i] > level * level) {
                    ++limited;
                    break;
                }
            }
        }
    }
    // The searches must reach what they are meant to compare.
    EXPECT_GT(compared, 5000);
    EXPECT_GT(solved, 10);
    EXPECT_GT(failed, 10);
    EXPECT_GT(bounded, 5);
    EXPECT_GT(limited, 10);
}

}  // namespace
