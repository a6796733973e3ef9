// Where chains of attempts meet. An attempt depends on nothing but the state of the
// random generator at its start, and a draw reads bits 16..30 of the state, whose later
// values bit 31 never changes; so two puzzle numbers whose chains reach the same state
// (but for bit 31) at the start of an attempt go on as one chain from there and end in
// the same puzzle. In a batch of many numbers this is common, the chains being long.
// A batch keeps a record of a sample of the attempt starts its finished chains passed
// (about one in kSampledStartsOneIn), each with the puzzle its chain ended in; a chain
// that reaches a recorded start stops there and takes that puzzle, which is the one it
// would have made.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/attempt_chains.h"

namespace keza {

constexpr int kSampledStartsOneIn = 32;
constexpr uint32_t kSameDraws = 0x7FFFFFFF;  // the bits of a state that the draws read

// The record grows to at most this many slots, half of them filled (32 MiB, about
// 2,000,000 starts); once full, chains that finish add nothing more, while the starts
// already kept are still met.
constexpr int kMostMeetingSlots = 1 << 22;

// A finished chain's puzzle, a byte a cell in scan order.
struct KeptPuzzle {
    uint8_t givens[81];
    uint8_t solution[81];
};

struct MeetingRecord {
    // Open addressing: a start (31 bits) and the index of its puzzle; kNoStart when free.
    struct Slot {
        uint32_t start;
        uint32_t puzzle;
    };
    std::vector<Slot> slots;
    int filled = 0;
    int mostSlots = kMostMeetingSlots;  // a power of two
    std::vector<KeptPuzzle> puzzles;
    long long chainsMet = 0;  // how many chains stopped at a recorded start
};

// Whether a chain keeps the attempt start at this state of the generator: multiplicative
// hashing of the bits the draws read.
inline bool IsSampledStart(uint32_t state) {
    constexpr uint32_t kSampleMultiplier = 0x9E3779B1u;
    constexpr int kSampleBits = 5;
    static_assert(1 << kSampleBits == kSampledStartsOneIn);
    return ((state & kSameDraws) * kSampleMultiplier) >> (32 - kSampleBits) == 0;
}

// A chain's part in the record while it runs.
struct ChainMeeting {
    int met = -1;                  // the kept puzzle whose start it reached, or -1
    std::vector<uint32_t> starts;  // its sampled starts that were not kept
};

void StartMeeting(ChainMeeting& chain);

// Whether the chain, about to start an attempt at this state, reaches a kept start
// (and which: chain.met); a sampled start that was not kept becomes the chain's own.
bool MeetAt(const MeetingRecord& record, uint32_t state, ChainMeeting& chain);
inline bool MeetsRecord(const MeetingRecord* record, uint32_t state, ChainMeeting& chain) {
    return record != nullptr && IsSampledStart(state) && MeetAt(*record, state, chain);
}

// A finished chain: its puzzle from the record when it met a kept start, then its own
// starts into the record, leading to that puzzle, unless the record is full.
void FinishMeeting(MeetingRecord* record, const ChainMeeting& chain, NumberedPuzzle& puzzle);

}  // namespace keza
