// Puzzles by number, several at once. Puzzle number k of a level is the first that the
// generator makes after its random generator is seeded with k, as NewGame makes it:
// a chain of attempts, each starting where the draws of the one before ended. Chains
// of different numbers are independent, so one thread advances several together,
// interleaved step by step, so that one chain's loads and branches overlap another's
// work; the result is the same as making them one after another. Neither the board
// nor the game's random generator is touched.
// Grids are the board's: [x][y], x the column and y the row, 1..9; 0 for an open cell.
#pragma once

#include <cstdint>

namespace keza {

struct NumberedPuzzle {
    int32_t givens[10][10];
    int32_t solution[10][10];
};

// How many chains one thread advances together at each level, as measured fastest
// (bench/generator_bench.cpp); 1 runs them one after another.
int ChainsTogether(int level);

// The puzzles of numbers[0..count) at level 0 or 1, into puzzles[0..count).
void MakeNumberedPuzzles(int level, const uint32_t* numbers, int count, NumberedPuzzle* puzzles);

struct MeetingRecord;  // generator/chain_meetings.h

// The same with a given number of chains together (1 to kMostChains), and with a
// batch's record of where its chains went, which the chains then meet and add to (one
// record for one level); without a record each chain runs to its own end.
constexpr int kMostChains = 8;
void MakeNumberedPuzzles(int level, const uint32_t* numbers, int count, NumberedPuzzle* puzzles,
                         int chains, MeetingRecord* record = nullptr);

}  // namespace keza
