// The main window's routing on a running game: keys, taps and commands reach the
// parts that handle them, the label's tap pauses the clock, identifiers nothing
// handles change nothing, the colour-scheme commands pick their schemes, and a
// destroyed window releases what it made and ends the program with 0.
#include <fstream>

#include "play/timer.h"
#include "resources/resource.h"
#include "tests/app/game_fixture.h"

namespace {

using app_test::BoardSnapshot;
using app_test::GameTest;
using app_test::NoteCount;
using keza::board;

// A digit that is not the answer of cell (x, y).
int WrongDigit(int x, int y) { return board.answer[x][y] % 9 + 1; }

TEST_F(GameTest, TapSelectsACellAndAKeyEntersItsDigit) {
    StartGame();
    const keza::CellPosition cell = OpenCell();
    // OpenCell answers {0, 0} when no cell is free. Stopping here keeps CellCentre and the array
    // indexes below on cells 1 to 9.
    ASSERT_NE(cell.x, 0);
    const POINT centre = CellCentre(cell.x, cell.y);
    TapClient(centre.x, centre.y);
    EXPECT_EQ(board.cursor.x, cell.x);
    EXPECT_EQ(board.cursor.y, cell.y);
    device::Key('7', device::KeyData('7'));
    EXPECT_EQ(board.cells[cell.x][cell.y], 7);
    device::Key(VK_RIGHT, device::KeyData(VK_RIGHT));
    // The cursor wraps at the right edge: from column 4 it goes to 5, from column 9 to 9 % 9 + 1 =
    // 1.
    EXPECT_EQ(board.cursor.x, cell.x % 9 + 1);
}

TEST_F(GameTest, TappingTheClockLabelPausesAndResumesTheClock) {
    StartGame();
    // The label covers the top left corner of the client area, 27 units wide, so (5, 5) lands on
    // it. The command below then flips the same flag back without a tap.
    TapClient(5, 5);
    EXPECT_EQ(board.timerRunning, 0);
    device::Command(IDC_TIMER_LABEL);
    EXPECT_EQ(board.timerRunning, 1);
}

TEST_F(GameTest, IdentifiersNothingHandlesChangeNothing) {
    StartGame();
    // Unknown ones, the gaps between the menu's commands, and the right soft key.
    for (UINT id : {0u, 1u, 1000u, 1002u, 32772u, 32780u, 32788u, 32790u, 32795u, UINT{IDM_MENU}, 40000u,
                    40002u, 65535u}) {
        // Taken anew for each identifier, so a failure names the one that changed something. The
        // snapshot covers the clock's count too, so the loop must not advance device time.
        const BoardSnapshot before;
        device::Command(id);
        EXPECT_TRUE(before.Unchanged()) << "command " << id;
        EXPECT_FALSE(device::BoxWaiting()) << "command " << id;
        EXPECT_FALSE(device::Exited()) << "command " << id;
    }
    // Boxes keeps closed boxes as well, so this also catches one that opened and went away again
    // inside the loop.
    EXPECT_TRUE(device::Boxes().empty());
    EXPECT_TRUE(device::Processes().empty());
}

TEST_F(GameTest, NoteSoftKeyMovesTheEntryIntoTheNotesAndBack) {
    StartGame();
    const keza::CellPosition cell = OpenCell();
    board.cursor = cell;
    board.cells[cell.x][cell.y] = 4;
    device::Command(IDM_NOTE);
    EXPECT_EQ(board.cells[cell.x][cell.y], 0);
    EXPECT_EQ(board.notes[cell.x][cell.y][4], 1);
    device::Command(IDM_NOTE);
    EXPECT_EQ(board.notes[cell.x][cell.y][4], 0) << "the note moved last is removed again";
}

TEST_F(GameTest, EraserCommandsClearWrongEntriesAndNotes) {
    StartGame();
    const std::vector<keza::CellPosition> open = OpenCells();
    // One cell takes a wrong entry and one a right one, so fewer than two would leave nothing to
    // compare.
    ASSERT_GE(open.size(), 2u);
    const keza::CellPosition wrong = open[0];
    const keza::CellPosition right = open[1];
    // WrongDigit takes the digit after the answer and wraps at 9: answer 4 gives 5, answer 9 gives
    // 1. The entry stays a legal digit.
    board.cells[wrong.x][wrong.y] = WrongDigit(wrong.x, wrong.y);
    board.cells[right.x][right.y] = board.answer[right.x][right.y];
    device::Command(IDM_CLEAR_INCORRECT);
    EXPECT_EQ(board.cells[wrong.x][wrong.y], 0);
    EXPECT_EQ(board.cells[right.x][right.y], board.answer[right.x][right.y]);

    board.cursor = wrong;
    board.notes[wrong.x][wrong.y][2] = 1;
    board.notes[wrong.x][wrong.y][8] = 1;
    board.notes[right.x][right.y][3] = 1;
    device::Command(IDM_CLEAR_CELL_NOTES);
    EXPECT_EQ(NoteCount(), 1) << "only the selected cell's notes go";
    EXPECT_EQ(board.notes[right.x][right.y][3], 1);

    // Notes now stand in two cells again. Clearing just the cursor's cell would leave a count of
    // 1.
    board.notes[wrong.x][wrong.y][5] = 1;
    device::Command(IDM_CLEAR_BOARD_NOTES);
    EXPECT_EQ(NoteCount(), 0);
}

TEST_F(GameTest, HintCommandSelectsAWrongEntry) {
    StartGame();
    const keza::CellPosition wrong = OpenCell();
    board.cells[wrong.x][wrong.y] = WrongDigit(wrong.x, wrong.y);
    // Moves the cursor off the wrong cell in both directions, (9, 4) to (1, 5) for example, so the
    // hint has to set column and row.
    board.cursor = {wrong.x % 9 + 1, wrong.y % 9 + 1};
    device::Command(IDM_HINT);
    EXPECT_EQ(board.cursor.x, wrong.x);
    EXPECT_EQ(board.cursor.y, wrong.y);
    EXPECT_EQ(board.cells[wrong.x][wrong.y], WrongDigit(wrong.x, wrong.y)) << "a hint writes no digit";
}

struct SchemeCase {
    UINT command;
    int scheme;
    COLORREF background;
};

TEST_F(GameTest, ColourCommandsApplyTheirSchemes) {
    StartGame();
    // The standard scheme comes last because the game starts in scheme 0: as the first case it
    // would pass even if its command did nothing.
    const SchemeCase cases[] = {
        {32782, 1, 0x00C0C0FF}, {32783, 2, 0x00FFFF00}, {32784, 3, 0x0080FF80},
        {32785, 4, 0x00C0C0C0}, {32781, 0, keza::kStandardBackground},
    };
    for (const SchemeCase& c : cases) {
        device::Command(c.command);
        EXPECT_EQ(board.colourScheme, c.scheme) << "command " << c.command;
        EXPECT_EQ(board.backgroundColour, c.background) << "command " << c.command;
    }
}

TEST_F(GameTest, CustomColourCommandReadsTheSkinBesideTheExecutable) {
    StartGame();
    {
        // The inner block closes the stream, so the text is on disk before the command reads it.
        std::ofstream skin(ProgramFile("KEZCOL1.ini"));
        skin << "0\n65535\n32768\n255\n";
    }
    device::Command(32786);
    EXPECT_EQ(board.colourScheme, 9);
    // The second and third lines of the skin are decimal COLORREF values: 65535 is 0x00FFFF,
    // yellow, and 32768 is 0x008000, a dark green.
    EXPECT_EQ(board.backgroundColour, 65535u);
    EXPECT_EQ(board.gridColour, 32768u);
}

TEST_F(GameTest, DestroyedWindowReleasesItsObjectsAndEndsWithZero) {
    StartGame();
    // PostMessageW just queues the message. Advance(0) then gives the program its turn to take it
    // without letting any device time pass.
    ASSERT_TRUE(PostMessageW(board.mainWindow, WM_DESTROY, 0, 0));
    device::Advance(0);
    EXPECT_TRUE(device::Exited());
    EXPECT_EQ(device::ExitCode(), 0);
    EXPECT_EQ(board.timerFont, nullptr);
    EXPECT_EQ(board.givenDigitsBitmap, nullptr);
    EXPECT_EQ(board.entryDigitsBitmap, nullptr);
    EXPECT_EQ(board.noteDigitsBitmap, nullptr);
    EXPECT_NE(board.keypadBitmap, nullptr) << "the pad picture goes with the process";
}

}  // namespace
