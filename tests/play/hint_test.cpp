// The hint, the erasers and the completion check on a game in play. Random draws are
// replayed from a seed with the device's rand, so a choice the draws decide is known
// in advance; rand is seeded before each action whose draws matter.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "play/hint.h"
#include "solver/candidates.h"
#include "tests/play/play_fixture.h"

namespace {

using keza::board;
using play_test::CountCandidateFlags;
using play_test::kSolution;

// No naked single, and locked candidates change nothing; 8 has only one place left in
// column 1 (row 4), because rows 1, 5, 7 and 8 already hold an 8.
constexpr const char* kHiddenSingleClues =
    "..248...79...624..3.4...6.............18.4..34.....8.......8....4..9.38.1.....2..";
// Positions are {column, row}, counted from 1. Column 1 already has digits in rows 2, 3, 6 and 9,
// so together with the rows that hold an 8 only row 4 is left.
constexpr keza::CellPosition kHiddenSingleCell{1, 4};
constexpr int kHiddenSingleDigit = 8;

// A puzzle whose clues no technique of the hint can advance.
constexpr const char* kStuckClues =
    "........7..4.2.6..8.....31......29...4..9..3...95.6....1......8..6.5.2..7......6.";
constexpr const char* kStuckSolution =
    "963814527154327689827965314371482956645791832289536741512673498496158273738249165";

constexpr const char* kEmptyGrid =
    ".................................................................................";

// Maps a draw from 0 to 32767 onto 0 or 1: 16383 gives 0 and 16384 gives 1. The multiplication
// must come first, since dividing first would always give 0. The tests can foretell a choice only
// while this matches the draw the hint makes.
int Draw2() { return keza::rand() * 2 / 32768; }

// Indexes run from 1 to 9 in all three directions; the entries at index 0 are left alone.
void FillCandidates(int value) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            for (int d = 1; d <= 9; ++d) board.candidates[x][y][d] = value;
        }
    }
}

// The parameter is a reference to the whole array, so sizeof gives all 400 bytes. With a plain
// array parameter it would give the size of a pointer, and most of the board would go unchecked.
bool SameCells(const int32_t (&before)[10][10]) {
    return std::memcmp(before, board.cells, sizeof before) == 0;
}

class Hint : public play_test::PlayTest {
protected:
    // Gives the digit after the answer, with 9 going round to 1, so the entry is always a valid
    // digit and never the right one. Calling it on a clue would overwrite the clue.
    void MakeWrong(int x, int y) { board.cells[x][y] = board.answer[x][y] % 9 + 1; }
    void ExpectCursor(int x, int y) {
        EXPECT_EQ(board.cursor.x, x);
        EXPECT_EQ(board.cursor.y, y);
    }
};

TEST_F(Hint, SelectsTheOneWrongEntryWithoutASweep) {
    StartGame();
    FillAllBut(play_test::kOpenCell);
    MakeWrong(6, 2);
    for (int diagnostic : {0, 1}) {
        board.diagnosticMode = diagnostic;
        // Both passes start away from the wrong entry, so the second cannot pass on the cursor the
        // first one left.
        board.cursor = {1, 1};
        // The cube starts out opposite to what would hide a mistake. Outside the diagnostic mode
        // it is full, so the 0 flags expected below prove that it was cleared; in the diagnostic
        // mode it is empty, so they prove that no sweep filled it.
        FillCandidates(diagnostic == 0 ? 1 : 0);
        int32_t before[10][10];
        std::memcpy(before, board.cells, sizeof before);
        keza::ShowHint();
        SCOPED_TRACE(testing::Message() << "diagnosticMode " << diagnostic);
        ExpectCursor(6, 2);
        EXPECT_EQ(BoxCount(), 0);
        EXPECT_TRUE(SameCells(before));
        // Cleared outside the diagnostic mode; never swept when an entry is wrong.
        EXPECT_EQ(CountCandidateFlags(), 0);
    }
}

TEST_F(Hint, AmongSeveralWrongEntriesTheDrawsDecide) {
    StartGame();
    // Column-major order: (2, 3), then (2, 7), then (8, 2).
    const std::pair<int, int> wrong[] = {{2, 3}, {2, 7}, {8, 2}};
    for (const auto& [x, y] : wrong) {
        // A clue among these would not count as an entry of the player, and the three positions
        // would no longer match the draws.
        ASSERT_EQ(board.givens[x][y], 0);
        MakeWrong(x, y);
    }
    struct Case {
        int second;  // R(2) drawn for the second wrong entry
        int third;   // and for the third
        int chosen;  // index into wrong
    };
    // The first wrong entry is taken without a draw, and each later one replaces the choice when
    // its draw is 1. Draws 1,0 therefore end on the second entry, while 0,1 and 1,1 both end on
    // the third.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 2}};
    for (const Case& c : cases) {
        unsigned seed = 1;
        for (;; ++seed) {
            keza::srand(seed);
            const int second = Draw2();
            // Draws are consumed in order, the second only if the first fits. That does no harm,
            // because every attempt seeds again.
            if (second == c.second && Draw2() == c.third) break;
        }
        keza::srand(seed);
        Draw2();
        Draw2();
        // The value that follows two draws from this seed. If ShowHint draws more or fewer than
        // two, the generator stands elsewhere afterwards and the comparison below fails.
        const int next = keza::rand();

        board.cursor = {5, 5};
        keza::srand(seed);
        keza::ShowHint();
        SCOPED_TRACE(testing::Message() << "draws " << c.second << "," << c.third);
        ExpectCursor(wrong[c.chosen].first, wrong[c.chosen].second);
        EXPECT_EQ(keza::rand(), next) << "one draw for each wrong entry after the first";
    }
}

TEST_F(Hint, ANakedSingleIsSelectedBeforeAnyTechniqueRuns) {
    StartGame();
    // Only in this mode does the cube outlive the hint, and the comparison below needs it.
    board.diagnosticMode = 1;
    std::set<std::pair<int, int>> targets;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        int32_t before[10][10];
        std::memcpy(before, board.cells, sizeof before);
        keza::srand(seed);
        keza::ShowHint();
        ASSERT_EQ(BoxCount(), 0);
        EXPECT_TRUE(SameCells(before));
        // The cube is the sweep itself: the techniques, which would narrow it here,
        // never ran.
        int32_t hinted[10][10][10];
        // The copy must be taken first, because ComputeCandidates writes its sweep into the same
        // cube.
        std::memcpy(hinted, board.candidates, sizeof hinted);
        keza::ComputeCandidates();
        EXPECT_EQ(std::memcmp(hinted, board.candidates, sizeof hinted), 0) << "seed " << seed;
        const int x = board.cursor.x;
        const int y = board.cursor.y;
        EXPECT_EQ(board.cells[x][y], 0);
        // Counts in the freshly swept cube, so the selected cell is a naked single by the plain
        // rules alone.
        EXPECT_EQ(keza::CandidateCount(x, y), 1);
        targets.insert({x, y});
    }
    // Cells stay unchanged from seed to seed, so different targets can come only from the draws.
    EXPECT_GT(targets.size(), 1u) << "the single is drawn at random among them";

    board.diagnosticMode = 0;
    keza::ShowHint();
    EXPECT_EQ(CountCandidateFlags(), 0);
}

TEST_F(Hint, AHiddenSingleIsReportedAndTheCellStaysEmpty) {
    StartGame(kHiddenSingleClues, kSolution);
    // The diagnostic pass comes first and leaves its narrowed cube behind; the second pass must
    // find the same cell from that state and then clear the cube.
    for (int diagnostic : {1, 0}) {
        board.diagnosticMode = diagnostic;
        board.cursor = {9, 9};
        int32_t before[10][10];
        std::memcpy(before, board.cells, sizeof before);
        keza::ShowHint();
        SCOPED_TRACE(testing::Message() << "diagnosticMode " << diagnostic);
        ExpectCursor(kHiddenSingleCell.x, kHiddenSingleCell.y);
        EXPECT_EQ(BoxCount(), 0);
        EXPECT_TRUE(SameCells(before));
        EXPECT_EQ(board.cells[kHiddenSingleCell.x][kHiddenSingleCell.y], 0);
        if (diagnostic == 1) {
            // The cube keeps the report: the digit is the cell's one candidate.
            EXPECT_EQ(keza::CandidateCount(kHiddenSingleCell.x, kHiddenSingleCell.y), 1);
            // Together with the count of 1 this shows that 8 is the only candidate, not just one
            // of several.
            EXPECT_EQ(board.candidates[kHiddenSingleCell.x][kHiddenSingleCell.y]
                                      [kHiddenSingleDigit],
                      1);
        } else {
            EXPECT_EQ(CountCandidateFlags(), 0);
        }
    }
}

TEST_F(Hint, NothingToPointAtShowsTheMessageAndKeepsTheCursor) {
    struct Case {
        const char* name;
        const char* clues;
        const char* solution;
        int languageOffset;
        const wchar_t* text;
    };
    // Three ways to have nothing to show: no cell is open, every open cell has all nine
    // candidates, or the techniques get nowhere. The last row repeats the first with the other
    // language offset.
    const Case cases[] = {
        {"full correct board", kSolution, kSolution, 10, L"There is no hint..."},
        {"empty board", kEmptyGrid, kSolution, 10, L"There is no hint..."},
        {"stuck puzzle", kStuckClues, kStuckSolution, 10, L"There is no hint..."},
        {"Japanese", kSolution, kSolution, 0, L"ヒントを出せません..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame(c.clues, c.solution);
        board.languageOffset = c.languageOffset;
        board.cursor = {3, 7};
        int32_t before[10][10];
        std::memcpy(before, board.cells, sizeof before);
        // Boxes add up over the cases, so each case compares with the total from before its own
        // hint.
        const int boxes = BoxCount();
        device::QueueAnswer(IDOK);
        keza::ShowHint();
        ExpectCursor(3, 7);
        EXPECT_TRUE(SameCells(before));
        EXPECT_EQ(CountCandidateFlags(), 0);
        const std::vector<device::BoxRecord> shown = device::Boxes();
        // Fatal, because back() on an empty list is undefined.
        ASSERT_EQ(static_cast<int>(shown.size()), boxes + 1);
        EXPECT_EQ(shown.back().text, c.text);
        EXPECT_EQ(shown.back().caption, L"Keza");
        EXPECT_EQ(shown.back().type, static_cast<UINT>(MB_OK));
    }
}

TEST_F(Hint, DiagnosticModeKeepsWhatAFruitlessSearchLeft) {
    StartGame(kEmptyGrid, kSolution);
    board.diagnosticMode = 1;
    device::QueueAnswer(IDOK);
    keza::ShowHint();
    EXPECT_EQ(BoxCount(), 1);
    // 81 cells with nine candidates each make 729. Outside the diagnostic mode the same board ends
    // with 0 flags, as the test above expects.
    EXPECT_EQ(CountCandidateFlags(), 729) << "nothing narrows an empty board";
}

class Erasers : public play_test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartGame();
    }
};

TEST_F(Erasers, ClearIncorrectTakesOnlyTheWrongEntries) {
    // Three open cells: one is to hold its answer, one a wrong digit, and one nothing. Each gets a
    // note of its own, so a note lost or moved can be told apart.
    const keza::CellPosition right{4, 4}, wrong{1, 1}, empty{9, 1};
    board.cells[right.x][right.y] = board.answer[right.x][right.y];
    board.cells[wrong.x][wrong.y] = board.answer[wrong.x][wrong.y] % 9 + 1;
    board.notes[wrong.x][wrong.y][3] = 1;
    board.notes[right.x][right.y][2] = 1;
    board.notes[empty.x][empty.y][9] = 1;
    board.cursor = {2, 2};
    board.lastRemovedNote = 3;
    board.elapsedSeconds = 40;
    keza::ClearIncorrect();
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // Clues and the one right entry keep their answers; everything else must be 0, the
            // wrong entry and the cells that were already empty alike.
            const bool kept = board.givens[x][y] != 0 || (x == right.x && y == right.y);
            EXPECT_EQ(board.cells[x][y], kept ? board.answer[x][y] : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(play_test::NotesOf(wrong.x, wrong.y), "3");
    EXPECT_EQ(play_test::NotesOf(right.x, right.y), "2");
    EXPECT_EQ(play_test::NotesOf(empty.x, empty.y), "9");
    EXPECT_EQ(board.cursor.x, 2);
    EXPECT_EQ(board.cursor.y, 2);
    EXPECT_EQ(board.lastRemovedNote, 3);
    EXPECT_EQ(board.elapsedSeconds, 40);
    EXPECT_EQ(board.timerRunning, 1);
}

TEST_F(Erasers, ClearNotesOfTheSelectedCellOrOfTheWholeBoard) {
    struct Case {
        int reach;
        int remaining;  // note flags left of 729
    };
    // Clearing one cell takes nine flags, 729 - 9 = 720. Only kWholeBoard reaches further: values
    // that name no reach, such as 2 and -1, act on the selected cell.
    const Case cases[] = {{keza::kSelectedCell, 720}, {keza::kWholeBoard, 0}, {2, 720}, {-1, 720}};
    for (const Case& c : cases) {
        // Every case starts from a full set of notes, since the one before has removed some or all
        // of them.
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                for (int d = 1; d <= 9; ++d) board.notes[x][y][d] = 1;
            }
        }
        board.cursor = play_test::kClueCell;  // a clue cell's notes go too
        board.lastRemovedNote = 6;
        keza::ClearNotes(c.reach);
        int remaining = 0;
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                for (int d = 1; d <= 9; ++d) remaining += board.notes[x][y][d];
            }
        }
        EXPECT_EQ(remaining, c.remaining) << "reach " << c.reach;
        EXPECT_EQ(play_test::NotesOf(play_test::kClueCell.x, play_test::kClueCell.y), "");
        EXPECT_EQ(board.lastRemovedNote, 6);
    }
}

// The board is one digit short of finished, so each test decides the outcome by what it writes
// into the open cell.
class Completion : public play_test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartGame();
        FillAllBut(play_test::kOpenCell);
        board.cursor = play_test::kOpenCell;
    }
};

TEST_F(Completion, AnUnfinishedBoardIsNotComplete) {
    struct Case {
        const char* name;
        int openCellDigit;
    };
    // One case leaves the board unfilled and the other fills it with a wrong digit, so being full
    // is not enough to be complete.
    const Case cases[] = {{"one open cell", 0}, {"one wrong digit", 1}};
    for (const Case& c : cases) {
        board.cells[play_test::kOpenCell.x][play_test::kOpenCell.y] = c.openCellDigit;
        const int paints = Paints();
        EXPECT_EQ(keza::CheckCompletion(), keza::kNotCompleted) << c.name;
        EXPECT_EQ(board.timerRunning, 1) << c.name;
        EXPECT_EQ(Paints(), paints) << c.name;
        EXPECT_EQ(BoxCount(), 0) << c.name;
    }
}

TEST_F(Completion, TheFinishedBoardStopsTheClockFlashesAndCongratulates) {
    board.cells[play_test::kOpenCell.x][play_test::kOpenCell.y] = play_test::kOpenCellAnswer;
    const device::DcCounts before = device::DcUse();
    // Each flash colours the nine boxes with one draw apiece.
    keza::srand(77);
    // Thirty flashes with nine draws each use 270 values, so the next one is the 271st. Reading
    // the same value after CheckCompletion shows that it drew exactly that many.
    for (int draw = 0; draw < 30 * 9; ++draw) keza::rand();
    const int afterFlashes = keza::rand();

    // Seeding again puts the generator back to where the count above began; without it the
    // comparison would start 271 draws late.
    keza::srand(77);
    device::QueueAnswer(IDOK);
    EXPECT_EQ(keza::CheckCompletion(), keza::kCompleted);
    EXPECT_EQ(keza::rand(), afterFlashes) << "thirty flashes of nine colours";
    EXPECT_EQ(board.timerRunning, 0);
    EXPECT_EQ(board.paintMode, 0) << "the last paint returns the painter to normal";
    const device::DcCounts after = device::DcUse();
    // One cursor paint, thirty flashes and the last frame, all outside WM_PAINT.
    EXPECT_EQ(after.getDC - before.getDC, 32);
    EXPECT_EQ(after.beginPaint - before.beginPaint, 0);
    const std::vector<device::BoxRecord> shown = device::Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"Good job!");
    EXPECT_EQ(shown[0].caption, L"Keza");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(board.cells[play_test::kOpenCell.x][play_test::kOpenCell.y],
              play_test::kOpenCellAnswer);
}

}  // namespace
