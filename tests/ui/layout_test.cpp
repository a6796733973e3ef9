// Layout on the device's screen shapes: cell size, board origin, glyph and note
// placement and the number pad's top, each read after a full paint as the game
// computes them. The window is the device's main window, (0, 26 * scale)-(W, H).
#include "tests/ui/paint_fixture.h"

namespace keza_test {
namespace {

using keza::board;

struct LayoutCase {
    int width;
    int height;
    int pad;
    int scale;
    int cellSize;
    int boardLeft;
    int boardTop;
    int digit;       // D
    int digitInset;  // from the cell's corner to the digit square's
    int noteOffset;  // from the cell's corner to note 1's
    int notePitch;
    int keypadTop;   // 0: no pad drawn
};

// The worked screens, and the rest of the device's profiles, pad off and on.
const LayoutCase kLayouts[] = {
    {240, 320, 0, 1, 26, 3, 17, 18, 5, 3, 8, 0},
    {240, 320, 1, 1, 20, 30, 4, 12, 5, 2, 6, 188},
    {480, 640, 0, 2, 52, 6, 34, 36, 9, 6, 17, 0},
    {480, 640, 1, 2, 40, 60, 8, 24, 9, 6, 11, 188},
    {240, 400, 1, 1, 26, 3, 17, 18, 5, 3, 8, 268},
    {320, 240, 0, 1, 20, 70, 4, 12, 5, 2, 6, 0},
    {240, 400, 0, 1, 26, 3, 57, 18, 5, 3, 8, 0},
    {480, 800, 0, 2, 52, 6, 114, 36, 9, 6, 17, 0},
    {480, 800, 1, 2, 52, 6, 34, 36, 9, 6, 17, 268},
    {640, 480, 0, 2, 40, 140, 8, 24, 9, 6, 11, 0},
    {800, 480, 0, 2, 40, 220, 8, 24, 9, 6, 11, 0},
};

class LayoutTest : public DeviceTest {};

TEST_F(LayoutTest, ScreensGiveTheirCellSizeOriginGlyphsAndPad) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " pad " << c.pad);
        Open(c.width, c.height);
        board.keypadShown = c.pad;
        FullPaint();

        EXPECT_EQ(board.scale, c.scale);
        EXPECT_EQ(board.cellSize, c.cellSize);
        EXPECT_EQ(board.boardLeft, c.boardLeft);
        EXPECT_EQ(board.boardTop, c.boardTop);
        EXPECT_EQ(keza::DigitSize(), c.digit);

        const POINT digit = keza::DigitOrigin(4, 7);
        EXPECT_EQ(digit.x - CellLeft(4), c.digitInset);
        EXPECT_EQ(digit.y - CellTop(7), c.digitInset);

        const POINT first = keza::NoteOrigin(2, 3, 1);
        EXPECT_EQ(first.x - CellLeft(2), c.noteOffset);
        EXPECT_EQ(first.y - CellTop(3), c.noteOffset);
        EXPECT_EQ(keza::NoteOrigin(2, 3, 2).x - first.x, c.notePitch);
        EXPECT_EQ(keza::NoteOrigin(2, 3, 4).y - first.y, c.notePitch);
        const POINT last = keza::NoteOrigin(2, 3, 9);
        EXPECT_EQ(last.x - first.x, 2 * c.notePitch);
        EXPECT_EQ(last.y - first.y, 2 * c.notePitch);

        EXPECT_EQ(keza::KeypadDrawn(), c.keypadTop != 0);
        EXPECT_EQ(board.keypadTop, c.keypadTop);
    }
}

TEST_F(LayoutTest, PadOnSmallScreenLeavesTheBoardAboveThePad) {
    Open(240, 320);
    board.keypadShown = 1;
    FullPaint();
    EXPECT_EQ(board.boardTop + 9 * board.cellSize, 184);
    const RECT pad = keza::KeypadArea();
    EXPECT_EQ(pad.left, 0);
    EXPECT_EQ(pad.top, 188);
    EXPECT_EQ(pad.right, 240);
    EXPECT_EQ(pad.bottom, 268);
}

// A client exactly 374 * scale high keeps the large cells; one pixel less does not.
TEST_F(LayoutTest, PadShrinksCellsOnlyBelowThePortraitThreshold) {
    const struct {
        int width, height, cellSize;
    } cases[] = {{240, 400, 26}, {240, 399, 20}, {480, 800, 52}, {480, 799, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Open(c.width, c.height);
        ASSERT_EQ(device::ScreenHeight(), c.height);
        board.keypadShown = 1;
        FullPaint();
        EXPECT_EQ(board.cellSize, c.cellSize);
    }
}

// With the pad the board sits 4 * scale from the top while the window's bottom is
// above 348 * scale, else 17 * scale.
TEST_F(LayoutTest, PadMovesTheBoardToItsTopAtTheBottomThreshold) {
    const struct {
        int width, height, boardTop;
    } cases[] = {{240, 347, 4}, {240, 348, 17}, {480, 695, 8}, {480, 696, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Open(c.width, c.height);
        ASSERT_EQ(device::ScreenHeight(), c.height);
        board.keypadShown = 1;
        FullPaint();
        EXPECT_EQ(board.boardTop, c.boardTop);
    }
}

// Bottom equal to right lifts the board by 5 * scale + 6, but only beyond 240.
TEST_F(LayoutTest, SquareScreensShiftTheBoardUpOnlyWhenLarge) {
    Open(240, 240);
    FullPaint();
    EXPECT_EQ(board.cellSize, 20);
    EXPECT_EQ(board.boardLeft, 30);
    EXPECT_EQ(board.boardTop, (240 - 52 - 180) / 2);

    Open(480, 480);
    FullPaint();
    EXPECT_EQ(board.cellSize, 40);
    EXPECT_EQ(board.boardLeft, 60);
    EXPECT_EQ(board.boardTop, (480 - 104 - 360) / 2 - 16);
}

// Landscape with the pad wanted: no pad, keypadTop untouched, board still at the pad's top.
TEST_F(LayoutTest, PadWantedInLandscapeDrawsNoPad) {
    const struct {
        int width, height, cellSize, boardTop;
    } cases[] = {{320, 240, 20, 4}, {640, 480, 40, 8}, {460, 350, 20, 17}, {480, 480, 40, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Open(c.width, c.height);
        board.keypadShown = 1;
        board.keypadTop = 77;
        FullPaint();
        EXPECT_FALSE(keza::KeypadDrawn());
        EXPECT_EQ(board.keypadTop, 77);
        EXPECT_EQ(board.cellSize, c.cellSize);
        EXPECT_EQ(board.boardTop, c.boardTop);
    }
}

// The alternative rule divides the client among nine cells and ignores the pad.
TEST_F(LayoutTest, CustomLayoutFollowsTheClient) {
    const struct {
        int width, height, dpi, pad, cellSize, digit;
    } cases[] = {
        {240, 320, 0, 0, 26, 18},
        {240, 320, 0, 1, 26, 18},
        {480, 640, 0, 0, 53, 42},
        {320, 240, 131, 0, 214 / 9, 18},
        {320, 240, 0, 0, (214 - 27) / 9, 12},
        {640, 480, 0, 0, (428 - 54) / 9, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " dpi " << c.dpi);
        Open(c.width, c.height, c.dpi);
        board.customLayout = 4;
        board.keypadShown = c.pad;
        FullPaint();
        EXPECT_EQ(board.cellSize, c.cellSize);
        EXPECT_EQ(keza::DigitSize(), c.digit);
        EXPECT_EQ(board.boardLeft, (c.width - 9 * c.cellSize) / 2);
    }
}

// Cells of 20 at scale 1 leave h = 1 between the notes' block and the cell; the gap
// is then 1, not 0, so the notes sit 6 apart rather than touching at 5.
TEST_F(LayoutTest, SmallCellsKeepANoteGapOfOne) {
    Open(320, 240);
    FullPaint();
    ASSERT_EQ(board.cellSize, 20);
    const POINT one = keza::NoteOrigin(1, 1, 1);
    EXPECT_EQ(keza::NoteOrigin(1, 1, 2).x - one.x, 6);
    EXPECT_EQ(keza::NoteOrigin(1, 1, 7).y - one.y, 12);
    EXPECT_EQ(one.x - board.boardLeft, 2);
}

// The pad's ten keys: five to a row, 48 units apart, rows 40 units apart.
TEST_F(LayoutTest, KeysSitInTheirZones) {
    Open(480, 640);
    board.keypadShown = 1;
    FullPaint();
    ASSERT_EQ(board.keypadTop, 188);
    for (int k = 0; k < 10; k++) {
        const POINT key = keza::KeyOrigin(k);
        EXPECT_EQ(key.x, (18 + 48 * (k % 5)) * 2) << k;
        EXPECT_EQ(key.y, (188 + 14 + 40 * (k / 5)) * 2) << k;
    }
}

// Before start-up (scale 0) and without a window nothing divides by zero or draws.
TEST_F(LayoutTest, NoWindowAndNoScaleAreHarmless) {
    Open(240, 320);
    FullPaint();
    const std::vector<COLORREF> before = device::ScreenPixels();
    board.mainWindow = nullptr;
    board.scale = 0;
    board.keypadShown = 1;
    for (const keza::PaintMode mode : {keza::kPaintFull, keza::kPaintEraseCursor, keza::kPaintCursor}) {
        keza::PaintBoard(mode);
    }
    board.paintMode = 1;
    keza::PaintBoard(keza::kPaintFull);
    EXPECT_FALSE(keza::KeypadDrawn());
    EXPECT_EQ(board.keypadTop, 0);
    EXPECT_EQ(device::ScreenPixels(), before);
}

}  // namespace
}  // namespace keza_test
