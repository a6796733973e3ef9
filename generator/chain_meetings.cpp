// The record of kept attempt starts: a table of open addressing with linear probing,
// doubled when half full, up to its most slots.
#include "generator/chain_meetings.h"

#include <cstddef>

#include "solver/cell_bits.h"

namespace keza {

namespace {

constexpr uint32_t kNoStart = ~0u;  // no 31-bit start is this

// Another odd constant than the sampling's, so that the sampled starts spread over the
// whole table.
constexpr uint32_t kSlotMultiplier = 0x85EBCA6Bu;

std::size_t SlotOf(uint32_t start, std::size_t slotCount) {
    return static_cast<std::size_t>(start * kSlotMultiplier) & (slotCount - 1);
}

std::size_t NextSlot(std::size_t at, std::size_t slotCount) {
    return (at + 1) & (slotCount - 1);
}

bool Full(const MeetingRecord& record) {
    return 2 * (record.filled + 1) > record.mostSlots;
}

void Insert(MeetingRecord& record, uint32_t start, uint32_t puzzle) {
    std::size_t at = SlotOf(start, record.slots.size());
    while (record.slots[at].start != kNoStart) {
        if (record.slots[at].start == start) return;  // kept by another chain: the same puzzle
        at = NextSlot(at, record.slots.size());
    }
    record.slots[at] = {start, puzzle};
    ++record.filled;
}

// Room for one more start: the table doubled when it would be more than half full.
bool MakeRoom(MeetingRecord& record) {
    if (Full(record)) return false;
    if (2 * static_cast<std::size_t>(record.filled + 1) <= record.slots.size()) return true;
    std::size_t size = record.slots.empty() ? 1024 : 2 * record.slots.size();
    if (size > static_cast<std::size_t>(record.mostSlots)) size = static_cast<std::size_t>(record.mostSlots);
    std::vector<MeetingRecord::Slot> old(size, {kNoStart, 0});
    old.swap(record.slots);
    record.filled = 0;
    for (const MeetingRecord::Slot& slot : old) {
        if (slot.start != kNoStart) Insert(record, slot.start, slot.puzzle);
    }
    return true;
}

void KeepStarts(MeetingRecord& record, const std::vector<uint32_t>& starts, int puzzle) {
    for (const uint32_t state : starts) {
        if (!MakeRoom(record)) return;
        Insert(record, state & kSameDraws, static_cast<uint32_t>(puzzle));
    }
}

int KeptPuzzleAt(const MeetingRecord& record, uint32_t start) {
    if (record.slots.empty()) return -1;
    for (std::size_t at = SlotOf(start, record.slots.size());; at = NextSlot(at, record.slots.size())) {
        if (record.slots[at].start == start) return static_cast<int>(record.slots[at].puzzle);
        if (record.slots[at].start == kNoStart) return -1;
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

void StartMeeting(ChainMeeting& chain) {
    chain.met = -1;
    chain.starts.clear();
}

bool MeetAt(const MeetingRecord& record, uint32_t state, ChainMeeting& chain) {
    chain.met = KeptPuzzleAt(record, state & kSameDraws);
    if (chain.met >= 0) return true;
    chain.starts.push_back(state);
    return false;
}

void FinishMeeting(MeetingRecord* record, const ChainMeeting& chain, NumberedPuzzle& puzzle) {
    if (record == nullptr) return;
    if (chain.met >= 0) {
        CopyKept(record->puzzles[static_cast<std::size_t>(chain.met)], puzzle);
        ++record->chainsMet;
        KeepStarts(*record, chain.starts, chain.met);
        return;
    }
    if (chain.starts.empty() || Full(*record)) return;
    record->puzzles.push_back(Kept(puzzle));
    KeepStarts(*record, chain.starts, static_cast<int>(record->puzzles.size()) - 1);
}

}  // namespace keza
