// Stylus taps: selecting cells, cycling the selected cell, the number pad's key zones
// on both pixel densities, and the taps that must change and paint nothing. Paints are
// counted as device contexts taken (BeginPaint or GetDC), one per PaintBoard call.
#include <gtest/gtest.h>

#include "play/entry.h"
#include "tests/play/play_fixture.h"

namespace {

using keza::board;
using play_test::kOpenCell;

int ClientToScreenY(int y) { return y + 26 * board.scale; }

TEST(Taps, BeforeAnyLayoutAreIgnored) {
    keza::ResetBoardState();  // cellSize 0: no paint has laid the board out
    keza::HandleTap(MAKELPARAM(10, 10));
    EXPECT_EQ(board.cursor.x, 1);
    EXPECT_EQ(board.cursor.y, 1);
    EXPECT_EQ(board.cells[1][1], 0);
}

class BoardTaps : public play_test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartGame();
    }
};

TEST_F(BoardTaps, SelectAnotherCellWithTwoPaintsAndForgetTheLastNote) {
    board.lastRemovedNote = 4;
    const int paints = Paints();
    keza::HandleTap(CellCentre(kOpenCell.x, kOpenCell.y));
    EXPECT_EQ(board.cursor.x, kOpenCell.x);
    EXPECT_EQ(board.cursor.y, kOpenCell.y);
    EXPECT_EQ(board.lastRemovedNote, 0);
    EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 0) << "selecting enters nothing";
    EXPECT_EQ(Paints(), paints + 2);
}

TEST_F(BoardTaps, OldFrameIsErasedBeforeTheNewOneIsDrawn) {
    board.cursor = {2, 2};
    InvalidateRect(board.mainWindow, nullptr, TRUE);
    keza::PaintBoard(keza::kPaintFull);
    // The middle of a frame's top edge, one pixel inside the cell: the 3-pixel pen
    // covers it, the grid line that kPaintCursor redraws does not.
    auto frameTop = [](int x, int y) {
        return device::ScreenPixel(board.boardLeft + (x - 1) * board.cellSize + board.cellSize / 2,
                                   ClientToScreenY(board.boardTop + (y - 1) * board.cellSize + 1));
    };
    ASSERT_EQ(frameTop(2, 2), board.highlightColour);
    keza::HandleTap(CellCentre(7, 8));
    EXPECT_NE(frameTop(2, 2), board.highlightColour);
    EXPECT_EQ(frameTop(7, 8), board.highlightColour);
}

TEST_F(BoardTaps, TheSelectedCellCyclesOnEveryTapAndAClueNever) {
    board.cursor = kOpenCell;
    board.notes[kOpenCell.x][kOpenCell.y][5] = 1;
    board.lastRemovedNote = 5;
    for (int tap = 1; tap <= 10; ++tap) {
        const int paints = Paints();
        keza::HandleTap(CellCentre(kOpenCell.x, kOpenCell.y));
        EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], tap % 10) << "tap " << tap;
        EXPECT_EQ(Paints(), paints + 2) << "tap " << tap;
    }
    EXPECT_EQ(play_test::NotesOf(kOpenCell.x, kOpenCell.y), "5");
    EXPECT_EQ(board.lastRemovedNote, 5) << "tapping the selected cell keeps it";

    keza::HandleTap(CellCentre(play_test::kClueCell.x, play_test::kClueCell.y));
    EXPECT_EQ(board.cursor.x, play_test::kClueCell.x);
    EXPECT_EQ(board.cursor.y, play_test::kClueCell.y);
    keza::HandleTap(CellCentre(play_test::kClueCell.x, play_test::kClueCell.y));
    EXPECT_EQ(board.cells[play_test::kClueCell.x][play_test::kClueCell.y], 8);
}

TEST_F(BoardTaps, EdgesOfTheBoard) {
    struct Case {
        int dx;  // offset from the board's left edge
        int dy;  // offset from the board's top edge
        int column;  // 0 when nothing is hit
        int row;
    };
    const int side = board.cellSize;
    const Case cases[] = {
        {-1, side / 2, 0, 0},            // just left of the board
        {-side + 1, side / 2, 0, 0},     // within one cell width to the left
        {side / 2, -1, 0, 0},            // just above
        {0, 0, 1, 1},                    // the first pixel
        {9 * side - 1, 9 * side - 1, 9, 9},
        {9 * side, side / 2, 0, 0},      // right of the ninth column
        {side / 2, 9 * side, 0, 0},      // below the ninth row, no pad
        {side, side, 2, 2},
    };
    for (const Case& c : cases) {
        board.cursor = {5, 5};
        const int paints = Paints();
        keza::HandleTap(MAKELPARAM(board.boardLeft + c.dx, board.boardTop + c.dy));
        SCOPED_TRACE(testing::Message() << "offset " << c.dx << "," << c.dy);
        if (c.column == 0) {
            EXPECT_EQ(board.cursor.x, 5);
            EXPECT_EQ(board.cursor.y, 5);
            EXPECT_EQ(Paints(), paints) << "a tap that hits no cell paints nothing";
        } else {
            EXPECT_EQ(board.cursor.x, c.column);
            EXPECT_EQ(board.cursor.y, c.row);
            EXPECT_EQ(Paints(), paints + 2);
        }
    }
}

// The pad on 240x320 and 480x640: zones 48 x 40 units, keys 1-5 over 6-9 and 0.
class PadTaps : public play_test::PlayTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        device::Profile screen;
        screen.width = 240 * GetParam();
        screen.height = 320 * GetParam();
        StartDevice(screen, 1);
        ASSERT_EQ(board.scale, GetParam());
        ASSERT_EQ(board.keypadTop, 188);
        StartGame();
        board.cursor = kOpenCell;
    }

    // The digit a tap at unscaled pad offsets enters into the empty open cell.
    int Entered(int x, int yBelowPadTop) {
        const int s = board.scale;
        board.cells[kOpenCell.x][kOpenCell.y] = 0;
        keza::HandleTap(MAKELPARAM(x, (board.keypadTop + yBelowPadTop) * s));
        return board.cells[kOpenCell.x][kOpenCell.y];
    }
};

TEST_P(PadTaps, KeyZonesAndTheirBoundaries) {
    const int s = board.scale;
    struct Case {
        int x;  // client pixels
        int yBelowPadTop;  // unscaled
        int digit;
    };
    const Case cases[] = {
        {0, 0, 1},           {47 * s, 0, 1},       {48 * s, 0, 2},     {95 * s, 39, 2},
        {96 * s, 20, 3},     {144 * s, 20, 4},     {239 * s, 20, 5},   {47 * s, 40, 6},
        {48 * s, 40, 7},     {100 * s, 60, 8},     {150 * s, 79, 9},
        {0, 100, 6},         // the second row reaches down without a limit
    };
    for (const Case& c : cases) {
        const int paints = Paints();
        EXPECT_EQ(Entered(c.x, c.yBelowPadTop), c.digit) << c.x << "," << c.yBelowPadTop;
        EXPECT_EQ(Paints(), paints + 1) << "only the cursor paint after a pad entry";
        EXPECT_EQ(board.cursor.x, kOpenCell.x);
        EXPECT_EQ(board.cursor.y, kOpenCell.y);
    }
    // A pixel above the second row's first line is still in the first row.
    board.cells[kOpenCell.x][kOpenCell.y] = 0;
    keza::HandleTap(MAKELPARAM(0, (board.keypadTop + 40) * s - 1));
    EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 1);
}

TEST_P(PadTaps, TheFifthKeyOfTheSecondRowClearsWithoutANote) {
    board.cells[kOpenCell.x][kOpenCell.y] = 6;
    keza::HandleTap(MAKELPARAM(200 * board.scale, (board.keypadTop + 60) * board.scale));
    EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 0);
    EXPECT_EQ(play_test::NotesOf(kOpenCell.x, kOpenCell.y), "");
}

TEST_P(PadTaps, BetweenBoardAndPadNothingIsHit) {
    const int gapY = board.boardTop + 9 * board.cellSize + 1;
    ASSERT_LT(gapY, board.keypadTop * board.scale);
    const int paints = Paints();
    keza::HandleTap(MAKELPARAM(board.boardLeft + board.cellSize, gapY));
    EXPECT_EQ(board.cursor.x, kOpenCell.x);
    EXPECT_EQ(board.cursor.y, kOpenCell.y);
    EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 0);
    EXPECT_EQ(Paints(), paints);
}

INSTANTIATE_TEST_SUITE_P(Scales, PadTaps, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scale" + std::to_string(info.param);
                         });

TEST_F(BoardTaps, WidePortraitPadRightOfTheFifthKeyEntersNothing) {
    device::Profile screen;
    screen.width = 320;
    screen.height = 480;
    StartDevice(screen, 1);
    ASSERT_EQ(board.scale, 1);
    StartGame();
    board.cursor = kOpenCell;
    const int y = (board.keypadTop + 20) * board.scale;
    for (int x : {240, 260, 319}) {
        const int paints = Paints();
        keza::HandleTap(MAKELPARAM(x, y));
        EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 0) << x;
        EXPECT_EQ(Paints(), paints) << x;
    }
    keza::HandleTap(MAKELPARAM(239, y));
    EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 5);
}

TEST_F(BoardTaps, PadSwitchedOnButNotDrawnInLandscape) {
    device::Profile screen;
    screen.width = 320;
    screen.height = 240;
    StartDevice(screen, 1);
    StartGame();
    board.cursor = kOpenCell;
    const int paints = Paints();
    RECT client{};
    GetClientRect(board.mainWindow, &client);
    for (int y = board.boardTop + 9 * board.cellSize; y < client.bottom; y += 7) {
        keza::HandleTap(MAKELPARAM(board.boardLeft + 10, y));
        keza::HandleTap(MAKELPARAM(10, y));
    }
    EXPECT_EQ(board.cursor.x, kOpenCell.x);
    EXPECT_EQ(board.cursor.y, kOpenCell.y);
    EXPECT_EQ(board.cells[kOpenCell.x][kOpenCell.y], 0);
    EXPECT_EQ(Paints(), paints);
}

}  // namespace
