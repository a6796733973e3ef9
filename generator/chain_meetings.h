// Where chains of attempts meet. An attempt depends on nothing but the state of the
// random generator at its start, and a draw reads bits 16..30 of the state, whose later
// values bit 31 never changes; so two puzzle numbers whose chains reach the same state
// (but for bit 31) at the start of an attempt go on as one chain from there and end in
// the same puzzle. In a batch of many numbers this is common, the chains being long.
// A batch keeps a record of a sample of the attempt starts its finished chains passed
// (about one in kSampledStartsOneIn), each with the puzzle its chain ended in; a chain
// that reaches a recorded start stops there and takes that puzzle, which is the one it
// would have made.
//
// The record lives in zeroed memory that its owner gives it and changes it only by
// atomic operations, so that processes forked after it was made, sharing the memory,
// share the record: what one kept, the others meet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generator/attempt_chains.h"

namespace keza {

constexpr int kSampledStartsOneIn = 32;
constexpr uint32_t kSameDraws = 0x7FFFFFFF;  // the bits of a state that the draws read

// The most a record takes: at most half the slots are filled (about 2,000,000 starts),
// and a puzzle is kept for each chain that made its own and kept starts; 53 MiB.
constexpr int kMostMeetingSlots = 1 << 22;
constexpr int kMostKeptPuzzles = 1 << 17;

// The sizes for a batch of count numbers, up to the most: a chain keeps about 60
// starts at either level, so room for 128 a chain in the filled half of the slots,
// and a puzzle a chain.
int MeetingSlotsFor(long long count);
int KeptPuzzlesFor(long long count);

// A finished chain's puzzle, a byte a cell in scan order.
struct KeptPuzzle {
    uint8_t givens[81];
    uint8_t solution[81];
};

struct MeetingRecord {
    uint64_t* counts;  // starts kept, puzzles kept, chains that met the record
    uint64_t* slots;   // open addressing: (start | 1 << 31) << 32 | puzzle, or 0 when free
    int slotCount;     // a power of two
    KeptPuzzle* puzzles;
    int puzzleCount;
};

// The bytes of memory a record of these sizes takes.
size_t MeetingRecordBytes(int slotCount, int puzzleCount);

// An empty record in memory of MeetingRecordBytes bytes, zeroed and aligned to 8 bytes.
MeetingRecord MeetingRecordIn(void* memory, int slotCount, int puzzleCount);

// A record in memory of this process's own.
class OwnMeetingRecord {
public:
    explicit OwnMeetingRecord(int slotCount = 1 << 16, int puzzleCount = 1 << 12);
    MeetingRecord* get() { return &record_; }

private:
    std::vector<uint64_t> memory_;
    MeetingRecord record_;
};

long long StartsKept(const MeetingRecord& record);
long long PuzzlesKept(const MeetingRecord& record);
long long ChainsMet(const MeetingRecord& record);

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
    std::vector<uint32_t> starts;  // its sampled starts that were not kept, bit 31 cleared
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
