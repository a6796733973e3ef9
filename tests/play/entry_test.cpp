// Digit entry and notes on the selected cell, through each of the routes a player has:
// the operations themselves, the digit keys with Backspace, and the number pad with
// the "Note/C" soft key. One table of moves runs on every route. The selected cell is
// the only open cell of an otherwise correct board, so a write that completes the
// board shows as a "Good job!" box, and a move that must not write shows none.
#include <gtest/gtest.h>

#include "play/entry.h"
#include "play/hint.h"
#include "tests/play/play_fixture.h"

namespace {

using keza::board;
using play_test::kOpenCell;
using play_test::kOpenCellAnswer;
using play_test::NotesOf;

// The values index kRouteNames, so both lists must keep the same order and length. A new route
// also needs a case in Enter and an entry in the instantiation below.
enum class Route { Operations, Keys, PadAndSoftKey };
constexpr const char* kRouteNames[] = {"Operations", "Keys", "PadAndSoftKey"};
// gtest finds this overload through the namespace of Route and prints the name instead of raw
// bytes in failure messages.
void PrintTo(Route route, std::ostream* out) { *out << kRouteNames[static_cast<int>(route)]; }
enum class Move { Enter, NoteC };

// The selected cell's state after one move. kOpenCellAnswer (7) completes the board.
struct Step {
    // The digit counts only for Enter; the NoteC rows carry a 0 that nothing reads.
    Move move;
    int digit;
    int shown;
    const char* notes;
    int lastRemovedNote;
    // A running total, not a flag for the step, so a box too many shows up just as a missing one
    // does.
    int celebrations;  // "Good job!" boxes so far
    const char* why;
};

// The rows are one continuous game: each starts from the cell, notes and lastRemovedNote that the
// row before it left. Inserting, removing or moving a row changes what the later ones must expect.
// The first two, for example, place 7 and then turn it into note 7, which is why the third still
// expects note 7 beside the placed 3.
constexpr Step kNoteMoves[] = {
    {Move::Enter, 7, 7, "", 0, 1, "the right digit completes the board"},
    {Move::Enter, 7, 0, "7", 7, 1, "the shown digit entered again becomes a note"},
    {Move::Enter, 3, 3, "7", 7, 1, "a digit without a note is placed; a wrong board is not done"},
    {Move::Enter, 3, 0, "37", 3, 1, "notes gather; lastRemovedNote follows the last move"},
    {Move::Enter, 7, 0, "3", 0, 1, "after a note move a noted digit is erased, whichever it is"},
    {Move::Enter, 7, 7, "3", 0, 2, "with lastRemovedNote 0 it is placed and completes again"},
    {Move::Enter, 0, 0, "3", 0, 2, "0 empties the cell without a note"},
    {Move::Enter, 3, 3, "3", 0, 2, "lastRemovedNote 0: a noted digit is placed over its note"},
    {Move::NoteC, 0, 0, "", 3, 2, "Note/C toggles: the set note 3 is cleared"},
    {Move::NoteC, 0, 0, "", 0, 2, "Note/C on the empty cell clears note 3 (clear) and resets"},
    {Move::NoteC, 0, 0, "", 0, 2, "Note/C with nothing to move changes nothing"},
    {Move::Enter, 7, 7, "", 0, 3, "placed: completes"},
    {Move::NoteC, 0, 0, "7", 7, 3, "Note/C sets a note that was not set"},
    {Move::Enter, 0, 0, "7", 0, 3, "0 on an empty cell only resets lastRemovedNote"},
    {Move::Enter, 7, 7, "7", 0, 4, "so the noted 7 is placed, not erased"},
    {Move::Enter, 7, 0, "7", 7, 4, "entering the shown digit keeps a set note set"},
    {Move::NoteC, 0, 0, "", 0, 4, "Note/C on the empty cell clears note 7"},
};

// The parameter decides only how Enter and NoteC reach the game; the table and the expectations
// are shared, so any difference between the routes fails on the route that differs.
class NoteMoves : public play_test::PlayTest, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override {
        StartDevice(device::Profile{}, 1);  // 240x320 with the pad drawn
        // The pad route works out its tap positions from keypadTop, so without a drawn pad the
        // taps would miss their keys.
        ASSERT_GT(board.keypadTop, 0);
        StartGame();
        FillAllBut(kOpenCell);
        // Set after the game has started and the board is filled, so the open cell is the selected
        // one when the first move comes.
        board.cursor = kOpenCell;
    }

    void Enter(int d) {
        switch (GetParam()) {
            case Route::Operations:
                keza::EnterDigit(d);
                break;
            case Route::Keys:
                // The virtual key codes of the digit keys equal the characters '0' to '9', so one
                // sum serves as both key and key data.
                keza::HandleKey('0' + d, device::KeyData('0' + d));
                break;
            case Route::PadAndSoftKey: {
                // Keys are numbered from 0, five to a row, each 48 by 40 before scaling. Digit 7
                // is key 6, in column 1 of row 1, and its centre is (72, keypadTop + 60); digit 0
                // is key 9, centred at (216, keypadTop + 60).
                const int key = d == 0 ? 9 : d - 1;  // the clearing key is the tenth
                const int s = board.scale;
                keza::HandleTap(MAKELPARAM((48 * (key % 5) + 24) * s,
                                           (board.keypadTop + 40 * (key / 5) + 20) * s));
                break;
            }
        }
    }

    // Only the Keys route takes another way here; the other two both call the operation directly
    // and so differ in Enter alone.
    void NoteC() {
        if (GetParam() == Route::Keys) {
            keza::HandleKey(VK_BACK, device::KeyData(VK_BACK));
        } else {
            keza::ToggleNoteMode();
        }
    }
};

TEST_P(NoteMoves, FollowTheSameRulesOnEveryRoute) {
    int step = 0;
    for (const Step& s : kNoteMoves) {
        ++step;
        device::QueueAnswer(IDOK);  // answers a box whenever one opens
        if (s.move == Move::Enter) {
            Enter(s.digit);
        } else {
            NoteC();
        }
        // The trace is set after the move, so it labels the checks below with the step and its
        // reason.
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << s.why);
        EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], s.shown);
        EXPECT_EQ(NotesOf(kOpenCell.x, kOpenCell.y), s.notes);
        EXPECT_EQ(board.lastRemovedNote, s.lastRemovedNote);
        EXPECT_EQ(play_test::PlayTest::BoxCount(), s.celebrations);
        // A tap can be meant for the grid as well as for the pad, so the selection must be seen to
        // stay where it was.
        EXPECT_EQ(board.cursor.x, kOpenCell.x);
        EXPECT_EQ(board.cursor.y, kOpenCell.y);
    }
    for (const device::BoxRecord& box : device::Boxes()) EXPECT_EQ(box.text, L"Good job!");
}

// The result becomes the last part of the test name, where gtest accepts no spaces or punctuation.
std::string RouteName(const ::testing::TestParamInfo<Route>& info) {
    return kRouteNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Routes, NoteMoves,
                         ::testing::Values(Route::Operations, Route::Keys, Route::PadAndSoftKey),
                         RouteName);

class Entry : public play_test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartGame();
    }
};

// The selected clue shows 8 and is given note 8 and lastRemovedNote 8, so that entering 8,
// clearing, toggling and cycling would each have something to change if the clue were not
// protected. Nothing is reset between actions: the state must survive all of them in a row.
TEST_F(Entry, ClueCellsIgnoreEveryEntry) {
    using Action = void (*)();
    // The lambdas capture nothing, which is what lets them convert to plain function pointers;
    // they work on the global board.
    const Action actions[] = {
        [] { keza::EnterDigit(5); },
        [] { keza::EnterDigit(8); },
        [] { keza::EnterDigit(0); },
        [] { keza::ToggleNoteMode(); },
        [] { keza::CycleDigit(); },
        [] { keza::HandleKey('3', device::KeyData('3')); },
        [] { keza::HandleKey(VK_BACK, device::KeyData(VK_BACK)); },
        [] { keza::HandleKey(VK_RETURN, device::KeyData(VK_RETURN)); },
    };
    board.cursor = play_test::kClueCell;
    board.notes[play_test::kClueCell.x][play_test::kClueCell.y][8] = 1;
    board.lastRemovedNote = 8;
    int index = 0;
    for (Action action : actions) {
        SCOPED_TRACE(testing::Message() << "action " << index++);
        action();
        EXPECT_EQ(board.cells[play_test::kClueCell.x][play_test::kClueCell.y], 8);
        EXPECT_EQ(NotesOf(play_test::kClueCell.x, play_test::kClueCell.y), "8");
        EXPECT_EQ(board.lastRemovedNote, 8);
    }
}

TEST_F(Entry, DigitsOutsideZeroToNineAreIgnored) {
    board.cursor = kOpenCell;
    board.cells[kOpenCell.x][kOpenCell.y] = 4;
    // -1 and 10 lie directly outside the accepted range. lastRemovedNote is not set in this test,
    // so the 0 expected below is what StartGame left.
    for (int d : {-1, 10, 11, 1000}) {
        keza::EnterDigit(d);
        EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 4) << d;
        EXPECT_EQ(NotesOf(kOpenCell.x, kOpenCell.y), "") << d;
        EXPECT_EQ(board.lastRemovedNote, 0) << d;
    }
}

TEST_F(Entry, EnterCyclesTheDigitAndChecksEveryStep) {
    FillAllBut(kOpenCell);
    board.cursor = kOpenCell;
    board.notes[kOpenCell.x][kOpenCell.y][2] = 1;
    board.lastRemovedNote = 2;
    for (int press = 1; press <= 10; ++press) {
        device::QueueAnswer(IDOK);
        keza::HandleKey(VK_RETURN, device::KeyData(VK_RETURN));
        SCOPED_TRACE(testing::Message() << "press " << press);
        // From the empty cell, presses 1 to 9 show their own number and the tenth wraps to 0. The
        // box appears at press 7, and the total stays 1 as later presses move past the answer.
        EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], press % 10);
        // Only the step that reaches the answer completes the board.
        EXPECT_EQ(BoxCount(), press >= kOpenCellAnswer ? 1 : 0);
    }
    // Cycling passes over the noted 2 without touching the note or lastRemovedNote, unlike
    // entering the digit shown, which turns it into a note.
    EXPECT_EQ(NotesOf(kOpenCell.x, kOpenCell.y), "2");
    EXPECT_EQ(board.lastRemovedNote, 2);
}

TEST_F(Entry, ArrowKeysMoveAndWrapAndForgetTheLastNote) {
    struct Case {
        keza::CellPosition from;
        WPARAM key;
        keza::CellPosition to;
    };
    const Case cases[] = {
        {{1, 5}, VK_LEFT, {9, 5}},  {{9, 5}, VK_RIGHT, {1, 5}}, {{4, 1}, VK_UP, {4, 9}},
        {{4, 9}, VK_DOWN, {4, 1}},  {{5, 5}, VK_LEFT, {4, 5}},  {{5, 5}, VK_RIGHT, {6, 5}},
        {{5, 5}, VK_UP, {5, 4}},    {{5, 5}, VK_DOWN, {5, 6}},
    };
    const int paints = Paints();
    for (const Case& c : cases) {
        board.cursor = c.from;
        // A value other than 0 before every key, or the reset could not be seen.
        board.lastRemovedNote = 6;
        keza::HandleKey(c.key, device::KeyData(static_cast<UINT>(c.key)));
        EXPECT_EQ(board.cursor.x, c.to.x) << c.from.x << "," << c.from.y << " key " << c.key;
        EXPECT_EQ(board.cursor.y, c.to.y) << c.from.x << "," << c.from.y << " key " << c.key;
        EXPECT_EQ(board.lastRemovedNote, 0);
    }
    EXPECT_EQ(Paints(), paints) << "the window repaints around keys, not HandleKey";
}

TEST_F(Entry, DigitKeyWithUpperHalfExactly62IsIgnored) {
    struct Case {
        LPARAM lParam;
        bool entered;
    };
    // The upper half of lParam is compared as a whole: with bit 0x4000 set, 62 becomes 0x403E,
    // which no longer matches, and the digit is entered.
    const Case cases[] = {
        {MAKELPARAM(0, 62), false},
        {MAKELPARAM(1, 62), false},                  // the repeat count is not compared
        {MAKELPARAM(1, 62 | 0x4000), true},          // previous-state bit set
        {MAKELPARAM(1, 62 | 0x0100), true},          // extended key
        {MAKELPARAM(1, 63), true},
        {device::KeyData('3'), true},
    };
    board.cursor = kOpenCell;
    for (const Case& c : cases) {
        // The cell has to be emptied each time: a 3 entered over a shown 3 would become a note and
        // leave the cell at 0, which looks like an ignored key.
        board.cells[kOpenCell.x][kOpenCell.y] = 0;
        keza::HandleKey('3', c.lParam);
        EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], c.entered ? 3 : 0)
            << std::hex << c.lParam;
    }
}

TEST_F(Entry, ClockKeysPauseAndResume) {
    struct Case {
        int before;
        int after;
    };
    // Any value other than 0 counts as running, so 2 goes to 0 and not to 3 or 1.
    const Case cases[] = {{1, 0}, {0, 1}, {2, 0}};
    for (WPARAM key : {static_cast<WPARAM>(VK_F8), static_cast<WPARAM>(VK_OEM_7)}) {
        for (const Case& c : cases) {
            board.timerRunning = c.before;
            keza::HandleKey(key, device::KeyData(static_cast<UINT>(key)));
            EXPECT_EQ(board.timerRunning, c.after) << "key " << key << " from " << c.before;
        }
    }
}

TEST_F(Entry, OtherKeysChangeNothing) {
    board.cursor = kOpenCell;
    board.cells[kOpenCell.x][kOpenCell.y] = 5;
    board.lastRemovedNote = 5;
    // 0x2F and 0x3A are the codes on either side of the digit keys 0x30 to 0x39. 0x130 has the low
    // byte of '0', so cutting the key to eight bits would empty the cell.
    for (WPARAM key : {static_cast<WPARAM>('A'), static_cast<WPARAM>(VK_ESCAPE),
                       static_cast<WPARAM>(VK_F1), static_cast<WPARAM>(0x2F),
                       static_cast<WPARAM>(0x3A), static_cast<WPARAM>(0x130)}) {
        // The upper half is 0 here, so it is not the check for 62 that turns these keys away.
        keza::HandleKey(key, MAKELPARAM(1, 0));
        EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 5) << key;
        EXPECT_EQ(board.cursor.x, kOpenCell.x) << key;
        EXPECT_EQ(board.cursor.y, kOpenCell.y) << key;
        EXPECT_EQ(board.lastRemovedNote, 5) << key;
        EXPECT_EQ(board.timerRunning, 1) << key;
    }
}

}  // namespace
