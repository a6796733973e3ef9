// Chains of attempts advanced together. At level 0 a chain's step is either the start
// of an attempt (layout, digit fill, candidate counts) or one naked single; the steps
// of the chains are taken in turn, so that each chain's long dependent sequence of
// loads runs beside the others'. The attempt's steps are those of GeneratePuzzle
// (generator/attempt_steps.h), so the draws and the puzzles are the same. At level 1
// the chains run one after another through GeneratePuzzle on the board.
#include "generator/attempt_chains.h"

#include <array>
#include <cstring>
#include <utility>

#include "board/board_state.h"
#include "generator/attempt_steps.h"
#include "generator/draws_ahead.h"
#include "generator/generator.h"
#include "generator/instruction_set.h"
#include "solver/results.h"

namespace keza {

namespace {

// One puzzle number's attempts.
struct Chain {
    DrawWindow draws;
    attempt::PlacedDigits position;
    attempt::Counts counts;
    CellBits marks;
    bool solving;  // naked singles under way, or the next step starts an attempt
    int puzzle;    // the index of its number, or -1 when it has none
};

void StartChain(Chain& chain, uint32_t number, int puzzle) {
    StartWindow(chain.draws, number);
    chain.solving = false;
    chain.puzzle = puzzle;
}

// One step; true when it ended an attempt that succeeded.
template <bool kWide>
inline bool Advance(Chain& chain) {
    if (!chain.solving) {
        chain.marks = attempt::DrawLayout(chain.draws, kNormalGame);
        if (attempt::FillMarkedCells(chain.draws, chain.marks, chain.position) >= 0) return false;
        attempt::CountCandidates(chain.position.digit, chain.counts);
        chain.solving = true;
        return false;
    }
    if (attempt::PlaceASingle<kWide>(chain.draws, chain.position, chain.counts)) return false;
    chain.solving = false;
    return attempt::EndNakedSingles<kWide>(chain.draws, chain.position, chain.counts);
}

void WritePuzzle(const Chain& chain, NumberedPuzzle& puzzle) {
    for (int place = 0; place < 81; ++place) {
        const PlaceOf& p = kPlaces[place];
        const int32_t d = chain.position.digits[place];
        puzzle.solution[p.x][p.y] = d;
        puzzle.givens[p.x][p.y] = Has(chain.marks, place) ? d : 0;
    }
}

template <int kChains, bool kWide>
void MakeNormal(const uint32_t* numbers, int count, NumberedPuzzle* puzzles) {
    Chain chains[kChains];
    int next = 0;
    int running = 0;
    for (Chain& chain : chains) {
        chain.puzzle = -1;
        if (next < count) {
            StartChain(chain, numbers[next], next);
            ++next;
            ++running;
        }
    }
    while (running > 0) {
        // Unrolled, so that each chain's steps are code of their own.
#pragma GCC unroll 8
        for (Chain& chain : chains) {
            if (chain.puzzle < 0 || !Advance<kWide>(chain)) continue;
            WritePuzzle(chain, puzzles[chain.puzzle]);
            if (next < count) {
                StartChain(chain, numbers[next], next);
                ++next;
            } else {
                chain.puzzle = -1;
                --running;
            }
        }
    }
}

template <int kChains>
void MakeNormalPlain(const uint32_t* numbers, int count, NumberedPuzzle* puzzles) {
    MakeNormal<kChains, false>(numbers, count, puzzles);
}

#if KEZA_WIDE_INSTRUCTIONS
template <int kChains>
KEZA_WIDE_TARGET void MakeNormalWide(const uint32_t* numbers, int count, NumberedPuzzle* puzzles) {
    MakeNormal<kChains, true>(numbers, count, puzzles);
}
#else
template <int kChains>
void MakeNormalWide(const uint32_t* numbers, int count, NumberedPuzzle* puzzles) {
    MakeNormal<kChains, false>(numbers, count, puzzles);
}
#endif

using MakeFunction = void (*)(const uint32_t*, int, NumberedPuzzle*);

// [wide][chains - 1]
template <size_t... kCounts>
constexpr std::array<std::array<MakeFunction, sizeof...(kCounts)>, 2> NormalMakers(
    std::index_sequence<kCounts...>) {
    return {{{MakeNormalPlain<static_cast<int>(kCounts) + 1>...},
             {MakeNormalWide<static_cast<int>(kCounts) + 1>...}}};
}
constexpr auto kNormalMakers = NormalMakers(std::make_index_sequence<kMostChains>());

// Level 1: each number's attempts through GeneratePuzzle, on the board and the game's
// generator, which are put back as they were afterwards.
void MakeHarder(const uint32_t* numbers, int count, NumberedPuzzle* puzzles) {
    static BoardState kept;
    std::memcpy(&kept, &board, sizeof board);
    const unsigned state = device::RandState();
    for (int i = 0; i < count; ++i) {
        srand(numbers[i]);
        while (GeneratePuzzle(kHarderGame) == kUnsolved) {
        }
        std::memcpy(puzzles[i].givens, board.givens, sizeof board.givens);
        std::memcpy(puzzles[i].solution, board.cells, sizeof board.cells);
    }
    srand(state);
    std::memcpy(&board, &kept, sizeof board);
}

}  // namespace

int ChainsTogether(int level) {
    return level == kNormalGame ? 3 : 1;
}

void MakeNumberedPuzzles(int level, const uint32_t* numbers, int count, NumberedPuzzle* puzzles) {
    MakeNumberedPuzzles(level, numbers, count, puzzles, ChainsTogether(level));
}

void MakeNumberedPuzzles(int level, const uint32_t* numbers, int count, NumberedPuzzle* puzzles,
                         int chains) {
    if (count <= 0) return;
    if (level != kNormalGame) {
        MakeHarder(numbers, count, puzzles);
        return;
    }
    chains = chains < 1 ? 1 : chains > kMostChains ? kMostChains : chains;
    kNormalMakers[WideInstructions() ? 1 : 0][chains - 1](numbers, count, puzzles);
}

}  // namespace keza
