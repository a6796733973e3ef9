// Chains of attempts advanced together. At level 0 a chain's step is one naked single,
// or, when none is left, the end of the attempt and the start of the next (layout,
// digit fill, candidate counts); the steps of the chains are taken in turn, so that
// each chain's long dependent sequence of loads runs beside the others'. The attempt's
// steps are those of GeneratePuzzle (generator/attempt_steps.h), so the draws and the
// puzzles are the same. At level 1 the chains run one after another through
// GeneratePuzzle on the board. At both levels a chain that reaches a start kept in
// the batch's record stops there (generator/chain_meetings.h).
#include "generator/attempt_chains.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "generator/attempt_steps.h"
#include "generator/chain_meetings.h"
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
    int puzzle;  // the index of its number, or -1 when it has none
    ChainMeeting meeting;
};

// Attempts until one whose fill gives every marked cell a digit, up to its naked
// singles: the chain's next step places its first single; or until one starts where
// a chain of the record passed: the chain has its puzzle.
inline void StartAttempt(Chain& chain, const MeetingRecord* record) {
    do {
        if (MeetsRecord(record, WindowState(chain.draws), chain.meeting)) return;
        chain.marks = attempt::DrawLayout(chain.draws, kNormalGame);
    } while (attempt::FillMarkedCells<attempt::kWithoutDigits>(chain.draws, chain.marks, chain.position) >= 0);
    attempt::CountCandidates(chain.position.digit, chain.counts);
}

void StartChain(Chain& chain, uint32_t number, int puzzle, const MeetingRecord* record) {
    StartWindow(chain.draws, number);
    chain.puzzle = puzzle;
    StartMeeting(chain.meeting);
    StartAttempt(chain, record);
}

// One naked single, or, after the last, the end of the attempt and the start of the
// next one in the same step, so that which kind of step comes next is never a guess
// of the processor's; true when the chain has its puzzle: the attempt that ended
// succeeded, or the next one met the record.
template <bool kWide>
inline bool Advance(Chain& chain, const MeetingRecord* record) {
    if (attempt::PlaceASingle<kWide, attempt::kWithoutDigits>(chain.draws, chain.position, chain.counts)) {
        return false;
    }
    if (attempt::EndNakedSingles<kWide>(chain.draws, chain.position, chain.counts)) return true;
    StartAttempt(chain, record);
    return chain.meeting.met >= 0;
}

// The solved grid from the digits' sets (see attempt::DigitsKept).
void WritePuzzle(const Chain& chain, NumberedPuzzle& puzzle) {
    for (int d = 1; d <= 9; ++d) {
        ForEachCell(chain.position.digit[d], [&](int place) {
            const PlaceOf& p = kPlaces[place];
            puzzle.solution[p.x][p.y] = d;
            puzzle.givens[p.x][p.y] = Has(chain.marks, place) ? d : 0;
        });
    }
}

// A chain's puzzle into its place, from its own last attempt or from the record, and
// the chain into the record.
void FinishChain(const Chain& chain, NumberedPuzzle* puzzles, MeetingRecord* record) {
    NumberedPuzzle& puzzle = puzzles[chain.puzzle];
    if (chain.meeting.met < 0) WritePuzzle(chain, puzzle);
    FinishMeeting(record, chain.meeting, puzzle);
}

// The chain on the next number, finishing at once those whose first attempts meet
// the record; false, with the chain idle, when no number is left.
bool StartNext(Chain& chain, const uint32_t* numbers, int count, int& next, NumberedPuzzle* puzzles,
               MeetingRecord* record) {
    for (; next < count; ++next) {
        StartChain(chain, numbers[next], next, record);
        if (chain.meeting.met < 0) {
            ++next;
            return true;
        }
        FinishChain(chain, puzzles, record);
    }
    chain.puzzle = -1;
    return false;
}

template <int kChains, bool kWide>
void MakeNormal(const uint32_t* numbers, int count, NumberedPuzzle* puzzles, MeetingRecord* record) {
    Chain chains[kChains];
    int next = 0;
    int running = 0;
    for (Chain& chain : chains) {
        if (StartNext(chain, numbers, count, next, puzzles, record)) ++running;
    }
    while (running > 0) {
        // Each chain's step in turn. Written out chain by chain (each chain's steps as
        // code of their own) it measured no faster, and GCC does not unroll a body this
        // large, so it stays a loop.
        for (Chain& chain : chains) {
            if (chain.puzzle < 0 || !Advance<kWide>(chain, record)) continue;
            FinishChain(chain, puzzles, record);
            if (!StartNext(chain, numbers, count, next, puzzles, record)) --running;
        }
    }
}

template <int kChains>
void MakeNormalPlain(const uint32_t* numbers, int count, NumberedPuzzle* puzzles, MeetingRecord* record) {
    MakeNormal<kChains, false>(numbers, count, puzzles, record);
}

#if KEZA_WIDE_INSTRUCTIONS
template <int kChains>
KEZA_WIDE_TARGET void MakeNormalWide(const uint32_t* numbers, int count, NumberedPuzzle* puzzles,
                                     MeetingRecord* record) {
    MakeNormal<kChains, true>(numbers, count, puzzles, record);
}
#else
template <int kChains>
void MakeNormalWide(const uint32_t* numbers, int count, NumberedPuzzle* puzzles, MeetingRecord* record) {
    MakeNormal<kChains, false>(numbers, count, puzzles, record);
}
#endif

using MakeFunction = void (*)(const uint32_t*, int, NumberedPuzzle*, MeetingRecord*);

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
void MakeHarder(const uint32_t* numbers, int count, NumberedPuzzle* puzzles, MeetingRecord* record) {
    static BoardState kept;
    std::memcpy(&kept, &board, sizeof board);
    const unsigned state = device::RandState();
    ChainMeeting meeting;
    for (int i = 0; i < count; ++i) {
        srand(numbers[i]);
        StartMeeting(meeting);
        while (!MeetsRecord(record, device::RandState(), meeting) && GeneratePuzzle(kHarderGame) == kUnsolved) {
        }
        if (meeting.met < 0) {
            std::memcpy(puzzles[i].givens, board.givens, sizeof board.givens);
            std::memcpy(puzzles[i].solution, board.cells, sizeof board.cells);
        }
        FinishMeeting(record, meeting, puzzles[i]);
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
                         int chains, MeetingRecord* record) {
    if (count <= 0) return;
    if (level != kNormalGame) {
        MakeHarder(numbers, count, puzzles, record);
        return;
    }
    chains = chains < 1 ? 1 : chains > kMostChains ? kMostChains : chains;
    kNormalMakers[WideInstructions() ? 1 : 0][chains - 1](numbers, count, puzzles, record);
}

}  // namespace keza
