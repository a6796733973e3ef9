// Puzzles by number made several chains at a time against the one-at-a-time path
// (srand(k), then attempts until one succeeds, as NewGame makes them), at both levels,
// for every number of chains together and in the plain build as well as the wider one:
// the same puzzles in the same places, and the board and the game's generator as they
// were; with a record of where chains went, chains that meet end in the puzzle they
// would have made.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/attempt_chains.h"
#include "generator/chain_meetings.h"
#include "generator/instruction_set.h"
#include "platform/runtime/runtime.h"
#include "tests/solver/solver_support.h"

namespace {

using keza::board;
using keza::NumberedPuzzle;

class AttemptChainsTest : public solver_test::BoardTest {
protected:
    void TearDown() override { keza::AskForPlainInstructions(false); }
};

// Puzzle number k made alone: its givens and solution as text.
std::string OneAtATime(int level, uint32_t number) {
    keza::srand(number);
    while (keza::GeneratePuzzle(level) == 1) {
    }
    return keza::GridText(board.givens) + " " + keza::GridText(board.cells);
}

std::string TextOf(const NumberedPuzzle& puzzle) {
    return keza::GridText(puzzle.givens) + " " + keza::GridText(puzzle.solution);
}

// Numbers from both ends of the range and a run in between, one of them twice.
std::vector<uint32_t> SomeNumbers(int runLength) {
    std::vector<uint32_t> numbers = {0, 4294967295u, 7, 7};
    for (int i = 0; i < runLength; ++i) numbers.push_back(1000003u * static_cast<uint32_t>(i) + 12345u);
    return numbers;
}

TEST_F(AttemptChainsTest, EveryNumberOfChainsMakesTheOneAtATimePuzzles) {
    for (const int level : {0, 1}) {
        const std::vector<uint32_t> numbers = SomeNumbers(level == 0 ? 60 : 4);
        std::vector<std::string> expected;
        for (const uint32_t number : numbers) expected.push_back(OneAtATime(level, number));
        for (const bool plain : {false, true}) {
            keza::AskForPlainInstructions(plain);
            for (int chains = 1; chains <= keza::kMostChains; ++chains) {
                SCOPED_TRACE("level " + std::to_string(level) + (plain ? " plain" : " default") +
                             ", chains " + std::to_string(chains));
                std::vector<NumberedPuzzle> puzzles(numbers.size());
                keza::MakeNumberedPuzzles(level, numbers.data(), static_cast<int>(numbers.size()),
                                          puzzles.data(), chains);
                for (size_t i = 0; i < numbers.size(); ++i) {
                    ASSERT_EQ(TextOf(puzzles[i]), expected[i]) << "number " << numbers[i];
                }
            }
        }
    }
}

TEST_F(AttemptChainsTest, FewerNumbersThanChainsAndNoneAtAll) {
    const uint32_t numbers[] = {42, 43};
    NumberedPuzzle puzzles[3];
    std::memset(puzzles, 0x5A, sizeof puzzles);
    keza::MakeNumberedPuzzles(0, numbers, 2, puzzles, keza::kMostChains);
    EXPECT_EQ(TextOf(puzzles[0]), OneAtATime(0, 42));
    EXPECT_EQ(TextOf(puzzles[1]), OneAtATime(0, 43));
    const NumberedPuzzle untouched = puzzles[2];
    keza::MakeNumberedPuzzles(0, numbers, 0, puzzles + 2);
    EXPECT_EQ(std::memcmp(&puzzles[2], &untouched, sizeof untouched), 0);
}

TEST_F(AttemptChainsTest, TheBoardAndTheGamesGeneratorStayAsTheyWere) {
    for (const int level : {0, 1}) {
        board.cells[3][4] = 7;
        board.givens[5][5] = 2;
        board.notes[1][2][3] = 1;
        keza::srand(987654321);
        static keza::BoardState before;
        std::memcpy(&before, &board, sizeof board);
        const uint32_t numbers[] = {5, 6, 7};
        NumberedPuzzle puzzles[3];
        keza::MakeNumberedPuzzles(level, numbers, 3, puzzles);
        EXPECT_EQ(device::RandState(), 987654321u) << level;
        EXPECT_EQ(std::memcmp(&before, &board, sizeof board), 0) << level;
    }
}

// ---- chains that meet ----

// The first number whose chain keeps the start it begins at.
uint32_t FirstSampledNumber() {
    uint32_t number = 0;
    while (!keza::IsSampledStart(number)) ++number;
    return number;
}

std::string MadeWith(keza::MeetingRecord* record, int level, uint32_t number) {
    NumberedPuzzle puzzle;
    keza::MakeNumberedPuzzles(level, &number, 1, &puzzle, keza::ChainsTogether(level), record);
    return TextOf(puzzle);
}

TEST_F(AttemptChainsTest, ANumberThatDiffersInItsTopBitIsTheSameChainAndMeetsAtOnce) {
    const uint32_t number = FirstSampledNumber();
    const uint32_t twin = number + 0x80000000u;
    for (const int level : {0, 1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string alone = OneAtATime(level, twin);
        EXPECT_EQ(alone, OneAtATime(level, number));
        keza::OwnMeetingRecord own;
        keza::MeetingRecord* record = own.get();
        EXPECT_EQ(MadeWith(record, level, number), alone);
        EXPECT_EQ(keza::ChainsMet(*record), 0);
        EXPECT_EQ(MadeWith(record, level, twin), alone);
        EXPECT_EQ(keza::ChainsMet(*record), 1);
    }
}

TEST_F(AttemptChainsTest, AChainThatReachesAnotherChainsStartEndsInItsPuzzle) {
    // Number "later" reaches, after some attempts of its own, a start that number
    // "earlier" passed, so both end in the puzzle of earlier's chain.
    struct Meeting {
        int level;
        uint32_t earlier;
        uint32_t later;
    };
    for (const Meeting& meeting : {Meeting{0, 72, 80}, Meeting{1, 320, 368}}) {
        SCOPED_TRACE("level " + std::to_string(meeting.level));
        const std::string alone = OneAtATime(meeting.level, meeting.later);
        keza::OwnMeetingRecord own;
        keza::MeetingRecord* record = own.get();
        const std::string earlier = MadeWith(record, meeting.level, meeting.earlier);
        EXPECT_EQ(earlier, OneAtATime(meeting.level, meeting.earlier));
        EXPECT_EQ(MadeWith(record, meeting.level, meeting.later), alone);
        EXPECT_EQ(keza::ChainsMet(*record), 1);
        EXPECT_EQ(alone, earlier);
    }
}

TEST_F(AttemptChainsTest, ABatchMadeAgainWithItsRecordMeetsItAtEveryChainsFirstKeptStart) {
    const std::vector<uint32_t> numbers = SomeNumbers(40);
    std::vector<std::string> expected;
    for (const uint32_t number : numbers) expected.push_back(OneAtATime(0, number));
    for (const bool plain : {false, true}) {
        keza::AskForPlainInstructions(plain);
        for (const int chains : {1, 3}) {
            SCOPED_TRACE((plain ? "plain" : "default") + std::string(", chains ") + std::to_string(chains));
            keza::OwnMeetingRecord own;
        keza::MeetingRecord* record = own.get();
            std::vector<NumberedPuzzle> puzzles(numbers.size());
            for (int pass = 0; pass < 2; ++pass) {
                const long long metBefore = keza::ChainsMet(*record);
                const long long keptBefore = keza::PuzzlesKept(*record);
                keza::MakeNumberedPuzzles(0, numbers.data(), static_cast<int>(numbers.size()), puzzles.data(),
                                          chains, record);
                for (size_t i = 0; i < numbers.size(); ++i) {
                    ASSERT_EQ(TextOf(puzzles[i]), expected[i]) << "pass " << pass << ", number " << numbers[i];
                }
                if (pass == 1) {
                    // Each chain with a sampled start either kept its puzzle or met the
                    // record the first time; the second time each meets it there.
                    EXPECT_EQ(keza::PuzzlesKept(*record), keptBefore);
                    EXPECT_EQ(keza::ChainsMet(*record) - metBefore, keptBefore + metBefore);
                    EXPECT_GT(metBefore + keptBefore, 30);
                }
            }
        }
    }
}

TEST_F(AttemptChainsTest, AFullRecordKeepsNoMoreAndChainsRunToTheirOwnEnds) {
    // Number 72's chain has more sampled starts than half of 64 slots; with room for
    // one puzzle, the second chain finds none.
    struct Room {
        int slots;
        int puzzles;
        long long startsKept;
    };
    for (const Room& room : {Room{64, 16, 32}, Room{1 << 12, 1, -1}}) {
        SCOPED_TRACE("slots " + std::to_string(room.slots) + ", puzzles " + std::to_string(room.puzzles));
        keza::OwnMeetingRecord own(room.slots, room.puzzles);
        keza::MeetingRecord* record = own.get();
        EXPECT_EQ(MadeWith(record, 0, 72), OneAtATime(0, 72));
        const long long kept = keza::StartsKept(*record);
        if (room.startsKept >= 0) {
            EXPECT_EQ(kept, room.startsKept);
        }
        EXPECT_EQ(keza::PuzzlesKept(*record), 1);
        const uint32_t number = FirstSampledNumber();
        EXPECT_EQ(MadeWith(record, 0, number), OneAtATime(0, number));
        EXPECT_EQ(MadeWith(record, 0, number + 0x80000000u), OneAtATime(0, number));
        EXPECT_EQ(keza::StartsKept(*record), kept);
        EXPECT_EQ(keza::PuzzlesKept(*record), 1);
        EXPECT_EQ(keza::ChainsMet(*record), 0);
    }
}

TEST_F(AttemptChainsTest, ProcessesSharingARecordMeetWhatTheOthersKept) {
    const size_t bytes = keza::MeetingRecordBytes(1 << 12, 16);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    keza::MeetingRecord record = keza::MeetingRecordIn(memory, 1 << 12, 16);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool made = MadeWith(&record, 0, 72) == OneAtATime(0, 72);
        _exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(keza::PuzzlesKept(record), 1);
    EXPECT_EQ(MadeWith(&record, 0, 80), OneAtATime(0, 80));
    EXPECT_EQ(keza::ChainsMet(record), 1);
    munmap(memory, bytes);
}

}  // namespace
