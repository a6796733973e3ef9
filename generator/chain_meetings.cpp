// The record of kept attempt starts: a table of open addressing with linear probing in
// fixed memory, whose slots are claimed by compare-and-swap, so that several processes
// may add to it at once. A puzzle is written before the starts that lead to it, and
// the slots are written and read with the ordering that makes it visible to whoever
// finds them.
#include "generator/chain_meetings.h"

#include "solver/cell_bits.h"

namespace keza {

namespace {

enum Count { kStartsKept, kPuzzlesKept, kChainsMet, kCountsUsed };

constexpr uint64_t kUsed = uint64_t{1} << 63;  // a filled slot's; no free slot has it

// Another odd constant than the sampling's, so that the sampled starts spread over the
// whole table.
constexpr uint32_t kSlotMultiplier = 0x85EBCA6Bu;

// The compilers' atomic operations on plain words (GCC's and Clang's; the web build's
// library has no std::atomic_ref), as the words are fresh zeroed memory that no
// constructor touched.
uint64_t LoadAcquire(const uint64_t& word) {
    return __atomic_load_n(&word, __ATOMIC_ACQUIRE);
}

// Writes value if the word is still 0, or puts what it holds into seen.
bool ClaimIfFree(uint64_t& word, uint64_t value, uint64_t& seen) {
    seen = 0;
    return __atomic_compare_exchange_n(&word, &seen, value, false, __ATOMIC_RELEASE, __ATOMIC_ACQUIRE);
}

uint64_t AddOne(uint64_t& word) {
    return __atomic_fetch_add(&word, 1, __ATOMIC_RELAXED);
}

uint64_t CountOf(const MeetingRecord& record, Count count) {
    return __atomic_load_n(&record.counts[count], __ATOMIC_RELAXED);
}

uint64_t SlotValue(uint32_t start, uint32_t puzzle) {
    return kUsed | uint64_t{start} << 32 | puzzle;
}

uint32_t StartOf(uint64_t slot) {
    return static_cast<uint32_t>(slot >> 32) & kSameDraws;
}

size_t FirstSlot(const MeetingRecord& record, uint32_t start) {
    return static_cast<size_t>(start * kSlotMultiplier) & static_cast<size_t>(record.slotCount - 1);
}

size_t NextSlot(const MeetingRecord& record, size_t at) {
    return (at + 1) & static_cast<size_t>(record.slotCount - 1);
}

// At most half the slots filled, so that a probe ends soon at a free one. Processes
// adding at once may pass the half by a start each.
bool Full(const MeetingRecord& record) {
    return 2 * CountOf(record, kStartsKept) >= static_cast<uint64_t>(record.slotCount);
}

void Insert(MeetingRecord& record, uint32_t start, uint32_t puzzle) {
    const uint64_t value = SlotValue(start, puzzle);
    for (size_t at = FirstSlot(record, start);; at = NextSlot(record, at)) {
        uint64_t slot = LoadAcquire(record.slots[at]);
        if (slot == 0) {
            if (ClaimIfFree(record.slots[at], value, slot)) {
                AddOne(record.counts[kStartsKept]);
                return;
            }
            // Another process took the slot first: slot holds what it wrote.
        }
        if (StartOf(slot) == start) return;  // kept by another chain: the same puzzle
    }
}

void KeepStarts(MeetingRecord& record, const std::vector<uint32_t>& starts, int puzzle) {
    for (const uint32_t start : starts) {
        if (Full(record)) return;
        Insert(record, start, static_cast<uint32_t>(puzzle));
    }
}

int KeptPuzzleAt(const MeetingRecord& record, uint32_t start) {
    for (size_t at = FirstSlot(record, start);; at = NextSlot(record, at)) {
        const uint64_t slot = LoadAcquire(record.slots[at]);
        if (slot == 0) return -1;
        if (StartOf(slot) == start) return static_cast<int>(static_cast<uint32_t>(slot));
    }
}

KeptPuzzle Kept(const NumberedPuzzle& puzzle) {
    KeptPuzzle kept;
    for (int place = 0; place < 81; ++place) {
        const PlaceOf& p = kPlaces[place];
        kept.givens[place] = static_cast<uint8_t>(puzzle.givens[p.x][p.y]);
        kept.solution[place] = static_cast<uint8_t>(puzzle.solution[p.x][p.y]);
    }
    return kept;
}

void CopyKept(const KeptPuzzle& kept, NumberedPuzzle& puzzle) {
    for (int place = 0; place < 81; ++place) {
        const PlaceOf& p = kPlaces[place];
        puzzle.givens[p.x][p.y] = kept.givens[place];
        puzzle.solution[p.x][p.y] = kept.solution[place];
    }
}

}  // namespace

int MeetingSlotsFor(long long count) {
    constexpr long long kSlotsAChain = 2 * 128;
    int slots = 1 << 12;
    while (slots < kMostMeetingSlots && slots < count * kSlotsAChain) slots *= 2;
    return slots;
}

int KeptPuzzlesFor(long long count) {
    return static_cast<int>(count < 1 ? 1 : count < kMostKeptPuzzles ? count : kMostKeptPuzzles);
}

size_t MeetingRecordBytes(int slotCount, int puzzleCount) {
    return sizeof(uint64_t) * (kCountsUsed + static_cast<size_t>(slotCount)) +
           sizeof(KeptPuzzle) * static_cast<size_t>(puzzleCount);
}

MeetingRecord MeetingRecordIn(void* memory, int slotCount, int puzzleCount) {
    uint64_t* words = static_cast<uint64_t*>(memory);
    return {words, words + kCountsUsed, slotCount, reinterpret_cast<KeptPuzzle*>(words + kCountsUsed + slotCount),
            puzzleCount};
}

OwnMeetingRecord::OwnMeetingRecord(int slotCount, int puzzleCount)
    : memory_((MeetingRecordBytes(slotCount, puzzleCount) + sizeof(uint64_t) - 1) / sizeof(uint64_t), 0),
      record_(MeetingRecordIn(memory_.data(), slotCount, puzzleCount)) {}

long long StartsKept(const MeetingRecord& record) {
    return static_cast<long long>(CountOf(record, kStartsKept));
}

long long PuzzlesKept(const MeetingRecord& record) {
    const uint64_t kept = CountOf(record, kPuzzlesKept);
    return static_cast<long long>(kept < static_cast<uint64_t>(record.puzzleCount) ? kept : record.puzzleCount);
}

long long ChainsMet(const MeetingRecord& record) {
    return static_cast<long long>(CountOf(record, kChainsMet));
}

void StartMeeting(ChainMeeting& chain) {
    chain.met = -1;
    chain.starts.clear();
}

bool MeetAt(const MeetingRecord& record, uint32_t state, ChainMeeting& chain) {
    const uint32_t start = state & kSameDraws;
    chain.met = KeptPuzzleAt(record, start);
    if (chain.met >= 0) return true;
    chain.starts.push_back(start);
    return false;
}

void FinishMeeting(MeetingRecord* record, const ChainMeeting& chain, NumberedPuzzle& puzzle) {
    if (record == nullptr) return;
    if (chain.met >= 0) {
        CopyKept(record->puzzles[chain.met], puzzle);
        AddOne(record->counts[kChainsMet]);
        KeepStarts(*record, chain.starts, chain.met);
        return;
    }
    if (chain.starts.empty() || Full(*record)) return;
    const uint64_t index = AddOne(record->counts[kPuzzlesKept]);
    if (index >= static_cast<uint64_t>(record->puzzleCount)) return;
    record->puzzles[index] = Kept(puzzle);
    KeepStarts(*record, chain.starts, static_cast<int>(index));
}

}  // namespace keza
