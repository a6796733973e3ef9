// The painter's pixels on the headless device: background, grid, cursor frame,
// glyphs and notes, the partial paints, the celebration frames and the number pad.
// Expected pixels follow the device's pen rule: a pen of width w covers
// [p - w/2, p - w/2 + w) around each pixel p of the thin path.
#include "tests/ui/paint_fixture.h"

namespace keza_test {
namespace {

using keza::board;

struct Screen {
    int width;
    int height;
};
const Screen kScreens[] = {{240, 320}, {480, 640}};

// The first and one-past-last pixel a pen of this width covers around p.
struct Band {
    int first;
    int end;
};
Band PenBand(int p, int width) { return {p - width / 2, p - width / 2 + width}; }

class PaintTest : public DeviceTest {
protected:
    int Count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < device::ScreenHeight() - NavigationBar(); y++) {
            for (int x = 0; x < device::ScreenWidth(); x++) n += Pixel(x, y) == colour;
        }
        return n;
    }

    // Whether pixel (x, y) lies under the cursor frame's pen: its rectangle runs from
    // the cell's corner to scale - 2 short of the next, outlined by a 3 * scale pen.
    bool InFrame(int x, int y) const {
        const Band left = PenBand(CellLeft(board.cursor.x), 3 * s);
        const Band right = PenBand(CellLeft(board.cursor.x + 1) - s + 1, 3 * s);
        const Band top = PenBand(CellTop(board.cursor.y), 3 * s);
        const Band bottom = PenBand(CellTop(board.cursor.y + 1) - s + 1, 3 * s);
        const auto in = [](int p, Band b) { return p >= b.first && p < b.end; };
        const bool across = x >= left.first && x < right.end;
        const bool down = y >= top.first && y < bottom.end;
        return (down && (in(x, left) || in(x, right))) || (across && (in(y, top) || in(y, bottom)));
    }

    // What a glyph's transparent pixels leave showing inside a cell: the cell fill,
    // or the frame where its pen reaches in (the bottom notes at scale 2).
    COLORREF Ground(int x, int y) const {
        return InFrame(x, y) ? board.highlightColour : board.backgroundColour;
    }

    // Every pixel of the digit square of cell (x, y) against glyph g of a test strip
    // in ink, and the ring of pixels around it against the cell fill; g < 0: no glyph.
    void ExpectDigit(int x, int y, COLORREF ink, int g) const {
        const POINT at = keza::DigitOrigin(x, y);
        const int d = keza::DigitSize();
        int wrong = 0;
        for (int j = -1; j <= d; j++) {
            for (int i = -1; i <= d; i++) {
                const bool inside = i >= 0 && j >= 0 && i < d && j < d;
                const bool inked = inside && g >= 0 && GlyphInk(g, i * kBuiltInGlyph / d, j * kBuiltInGlyph / d);
                wrong += Pixel(at.x + i, at.y + j) != (inked ? ink : Ground(at.x + i, at.y + j));
            }
        }
        EXPECT_EQ(wrong, 0) << "digit square of cell " << x << "," << y;
    }

    // Note d of cell (x, y): the note glyph scaled by the scale, or nothing at all.
    void ExpectNote(int x, int y, int d, bool shown) const {
        const POINT at = keza::NoteOrigin(x, y, d);
        int wrong = 0;
        for (int j = 0; j < 5 * s; j++) {
            for (int i = 0; i < 4 * s; i++) {
                const bool inked = shown && GlyphInk(d, 1 + i / s, j / s);
                wrong += Pixel(at.x + i, at.y + j) != (inked ? kNoteInk : Ground(at.x + i, at.y + j));
            }
        }
        EXPECT_EQ(wrong, 0) << "note " << d << " of cell " << x << "," << y;
    }

    // The centre of cell (x, y).
    COLORREF CellCentre(int x, int y) const {
        const int half = board.cellSize / 2;
        return Pixel(CellLeft(x) + half, CellTop(y) + half);
    }
};

// Thin lines of width scale at every cell edge, three times as wide between boxes,
// the outer border thin, each line bordered by background.
TEST_F(PaintTest, GridLinesLieWhereTheLayoutPutsThem) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        board.cursor = {9, 9};
        FullPaint();
        const int c = board.cellSize;
        const int across = board.boardTop + c / 2;  // through row 1
        const int down = board.boardLeft + c / 2;   // through column 1
        for (int i = 0; i <= 9; i++) {
            SCOPED_TRACE(i);
            const int width = (i == 3 || i == 6) ? 3 * s : s;
            const Band v = PenBand(board.boardLeft + i * c, width);
            const Band h = PenBand(board.boardTop + i * c, width);
            for (int p = v.first; p < v.end; p++) EXPECT_EQ(Pixel(p, across), board.gridColour) << p;
            for (int p = h.first; p < h.end; p++) EXPECT_EQ(Pixel(down, p), board.gridColour) << p;
            EXPECT_EQ(Pixel(v.first - 1, across), board.backgroundColour);
            EXPECT_EQ(Pixel(v.end, across), board.backgroundColour);
            EXPECT_EQ(Pixel(down, h.first - 1), board.backgroundColour);
            EXPECT_EQ(Pixel(down, h.end), board.backgroundColour);
        }
        // A vertical line runs through the last horizontal one and stops there.
        const Band last = PenBand(board.boardTop + 9 * c, s);
        EXPECT_EQ(Pixel(board.boardLeft + c, last.end - 1), board.gridColour);
        EXPECT_EQ(Pixel(board.boardLeft + c, last.end), board.backgroundColour);
    }
}

// 2 * scale - 1 pixels beyond the first grid lines, scale beyond the last, white outside.
TEST_F(PaintTest, BackgroundReachesJustBeyondTheBorder) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        FullPaint();
        const int c = board.cellSize;
        const int left = board.boardLeft;
        const int top = board.boardTop;
        const int y = top + 4 * c + c / 2;
        const int x = left + 4 * c + c / 2;
        EXPECT_EQ(Pixel(left - 2 * s + 1, y), board.backgroundColour);
        EXPECT_EQ(Pixel(left - 2 * s, y), kWhite);
        EXPECT_EQ(Pixel(left + 9 * c + s, y), board.backgroundColour);
        EXPECT_EQ(Pixel(left + 9 * c + s + 1, y), kWhite);
        EXPECT_EQ(Pixel(x, top - 2 * s + 1), board.backgroundColour);
        EXPECT_EQ(Pixel(x, top - 2 * s), kWhite);
        EXPECT_EQ(Pixel(x, top + 9 * c + s), board.backgroundColour);
        EXPECT_EQ(Pixel(x, top + 9 * c + s + 1), kWhite);
    }
}

// The frame's pen lies across both edges of the selected cell and the fill wipes the
// inside; the cells beside it keep their background.
TEST_F(PaintTest, CursorFrameOutlinesTheSelectedCell) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        board.cursor = {2, 2};
        FullPaint();
        const int c = board.cellSize;
        const Band left = PenBand(CellLeft(2), 3 * s);
        const Band right = PenBand(CellLeft(3) - s + 1, 3 * s);
        const Band top = PenBand(CellTop(2), 3 * s);
        const Band bottom = PenBand(CellTop(3) - s + 1, 3 * s);
        const int across = CellTop(2) + c / 2;
        const int down = CellLeft(2) + c / 2;
        for (int p = left.first - 1; p <= right.end; p++) {
            EXPECT_EQ(Pixel(p, across), Ground(p, across)) << p;
        }
        for (int p = top.first - 1; p <= bottom.end; p++) {
            EXPECT_EQ(Pixel(down, p), Ground(down, p)) << p;
        }
        // Bands 3 * scale wide on every side of a square of side c - s + 1.
        int framed = 0;
        for (int y = top.first; y < bottom.end; y++) {
            for (int x = left.first; x < right.end; x++) framed += InFrame(x, y);
        }
        const int side = right.end - left.first;
        EXPECT_EQ(side, c - s + 1 + 3 * s);
        EXPECT_EQ(framed, side * side - (side - 6 * s) * (side - 6 * s));
        EXPECT_EQ(Count(board.highlightColour), framed);
    }
}

// Clue and player digits from their own strips, scaled by a whole factor; white
// source pixels leave the cell fill showing. The glyph index comes from cells.
TEST_F(PaintTest, DigitsAreScaledGlyphsOfTheirStrip) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        GiveStrips();
        board.cells[2][3] = board.givens[2][3] = 5;
        board.cells[4][4] = 7;
        board.givens[6][2] = 8;
        board.cells[6][2] = 3;
        board.givens[7][7] = 4;  // cells 0: glyph 0 of the clue strip, and no notes
        board.notes[7][7][1] = 1;
        board.cursor = {9, 9};
        FullPaint();
        ASSERT_EQ(keza::DigitSize() % kBuiltInGlyph, 0);
        ExpectDigit(2, 3, kClueInk, 5);
        ExpectDigit(4, 4, kEntryInk, 7);
        ExpectDigit(6, 2, kClueInk, 3);
        ExpectDigit(7, 7, kClueInk, 0);
        ExpectDigit(8, 8, kClueInk, -1);  // an empty cell without notes stays bare
    }
}

// A skin strip's glyph side is its height, not the built-in 6.
TEST_F(PaintTest, TallerStripsAreReadByTheirHeight) {
    Open(480, 640);
    GiveStrips(12);
    board.cells[5][5] = board.givens[5][5] = 9;
    board.cells[1][9] = 2;
    FullPaint();
    ExpectDigit(5, 5, kClueInk, 9);
    ExpectDigit(1, 9, kEntryInk, 2);
}

// Notes keep their 3 x 3 places whichever others are set; candidates join them only
// in the diagnostic mode.
TEST_F(PaintTest, NotesAndDiagnosticCandidates) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        GiveStrips();
        for (int d : {1, 5, 9}) board.notes[3][5][d] = 1;
        for (int d : {2, 7}) board.candidates[3][5][d] = 1;
        board.notes[4][5][6] = 1;
        FullPaint();
        for (int d = 1; d <= 9; d++) ExpectNote(3, 5, d, d == 1 || d == 5 || d == 9);
        for (int d = 1; d <= 9; d++) ExpectNote(4, 5, d, d == 6);

        board.diagnosticMode = 1;
        FullPaint();
        for (int d = 1; d <= 9; d++) ExpectNote(3, 5, d, d == 1 || d == 2 || d == 5 || d == 7 || d == 9);
    }
}

// Missing bitmaps draw no glyphs (a memory DC's own bitmap never shows through).
TEST_F(PaintTest, NullBitmapsDrawNothing) {
    Open(240, 320);
    board.cells[2][2] = board.givens[2][2] = 4;
    board.cells[3][3] = 6;
    for (int d = 1; d <= 9; d++) board.notes[4][4][d] = 1;
    board.keypadShown = 1;
    FullPaint();
    ExpectDigit(2, 2, kClueInk, -1);
    ExpectDigit(3, 3, kEntryInk, -1);
    for (int d = 1; d <= 9; d++) ExpectNote(4, 4, d, false);
    const RECT pad = keza::KeypadArea();
    for (int y = pad.top; y < pad.bottom; y++) {
        for (int x = pad.left; x < pad.right; x++) ASSERT_EQ(Pixel(x, y), kBlack) << x << "," << y;
    }
}

// kPaintEraseCursor puts the old frame out in the background colour, taking the grid
// under it along, and draws no grid; kPaintCursor draws the grid, the new frame and
// the new cell.
TEST_F(PaintTest, CursorMoveErasesTheOldFrameThenDrawsTheNew) {
    constexpr COLORREF kNewGrid = RGB(1, 201, 99);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        GiveStrips();
        board.cells[2][2] = 6;
        board.notes[3][2][4] = 1;
        board.cursor = {2, 2};
        FullPaint();
        const int across = CellTop(2) + board.cellSize / 2;
        ASSERT_EQ(Pixel(CellLeft(2), across), board.highlightColour);
        const device::DcCounts before = device::DcUse();

        board.gridColour = kNewGrid;
        keza::PaintBoard(keza::kPaintEraseCursor);
        EXPECT_EQ(Count(kNewGrid), 0);
        EXPECT_EQ(Count(board.highlightColour), 0);
        EXPECT_EQ(Pixel(CellLeft(2), across), board.backgroundColour);  // grid under the frame
        EXPECT_EQ(Pixel(CellLeft(3), across), board.backgroundColour);
        EXPECT_EQ(Pixel(CellLeft(5), across), keza::kStandardGrid);      // grid elsewhere stays
        ExpectDigit(2, 2, kEntryInk, 6);

        board.cursor = {3, 2};
        keza::PaintBoard(keza::kPaintCursor);
        EXPECT_EQ(Pixel(CellLeft(2), across), kNewGrid);
        EXPECT_EQ(Pixel(CellLeft(5), across), kNewGrid);
        EXPECT_EQ(Pixel(CellLeft(3), across), board.highlightColour);
        EXPECT_EQ(Pixel(CellLeft(4) - s + 1, across), board.highlightColour);
        ExpectDigit(2, 2, kEntryInk, 6);
        for (int d = 1; d <= 9; d++) ExpectNote(3, 2, d, d == 4);

        const device::DcCounts after = device::DcUse();
        EXPECT_EQ(after.getDC - before.getDC, 2);
        EXPECT_EQ(after.beginPaint, before.beginPaint);
        EXPECT_EQ(board.paintMode, 0);
    }
}

const COLORREF kSixColours[] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255)};

// The runtime seeded with 1 gives 41, 18467, 6334, 26500, 19169: sixths 0, 3, 1, 4, 3.
TEST_F(PaintTest, RandomColourTakesSixthsOfTheRuntimeGenerator) {
    Open(240, 320);
    device::srand(1);
    const COLORREF expected[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0x00FFFF};
    for (COLORREF colour : expected) EXPECT_EQ(keza::RandomColour(), colour);

    int seen[6] = {};
    for (int n = 0; n < 6000; n++) {
        const COLORREF colour = keza::RandomColour();
        int i = 0;
        while (i < 6 && kSixColours[i] != colour) i++;
        ASSERT_LT(i, 6) << std::hex << colour;
        seen[i]++;
    }
    for (int count : seen) EXPECT_GT(count, 800);
}

// A flash fills the nine boxes, box column by box column, one draw each, through GetDC.
TEST_F(PaintTest, CelebrationFrameColoursTheNineBoxes) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        FullPaint();
        device::srand(2024);
        COLORREF expected[3][3];
        for (int bx = 0; bx < 3; bx++) {
            for (int by = 0; by < 3; by++) expected[bx][by] = kSixColours[device::rand() * 6 / 32768];
        }
        device::srand(2024);
        const device::DcCounts before = device::DcUse();
        board.paintMode = 1;
        keza::PaintBoard(keza::kPaintFull);
        const device::DcCounts after = device::DcUse();
        EXPECT_EQ(after.getDC - before.getDC, 1);
        EXPECT_EQ(after.beginPaint, before.beginPaint);
        EXPECT_EQ(board.paintMode, 1);
        for (int bx = 0; bx < 3; bx++) {
            for (int by = 0; by < 3; by++) {
                for (int i = 0; i < 3; i++) {
                    for (int j = 0; j < 3; j++) {
                        if (3 * bx + i + 1 == 1 && 3 * by + j + 1 == 1) continue;  // the cursor cell
                        EXPECT_EQ(CellCentre(3 * bx + i + 1, 3 * by + j + 1), expected[bx][by])
                            << bx << "," << by;
                    }
                }
            }
        }
        EXPECT_EQ(CellCentre(1, 1), board.backgroundColour);
    }
}

// The last frame draws the plain board, ends the celebration, and the next full
// paint is a WM_PAINT one again.
TEST_F(PaintTest, LastCelebrationFrameReturnsToNormal) {
    Open(240, 320);
    board.paintMode = 1;
    keza::PaintBoard(keza::kPaintFull);
    ASSERT_NE(CellCentre(5, 5), board.backgroundColour);
    const device::DcCounts start = device::DcUse();

    board.paintMode = 2;
    keza::PaintBoard(keza::kPaintFull);
    EXPECT_EQ(board.paintMode, 0);
    for (int x = 2; x <= 9; x++) EXPECT_EQ(CellCentre(x, 5), board.backgroundColour) << x;
    const device::DcCounts last = device::DcUse();
    EXPECT_EQ(last.getDC - start.getDC, 1);
    EXPECT_EQ(last.beginPaint, start.beginPaint);

    FullPaint();
    EXPECT_EQ(device::DcUse().beginPaint - last.beginPaint, 1);
    EXPECT_EQ(device::DcUse().getDC, last.getDC);
}

// The pad area is black; each key is its glyph copied whole at twice the scale,
// its own dark ground and white included, only RGB(5, 0, 0) left out.
TEST_F(PaintTest, PadShowsItsKeysCopiedWhole) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Open(screen.width, screen.height);
        board.keypadShown = 1;
        board.keypadBitmap = MakeKeypadStrip();
        ASSERT_NE(board.keypadBitmap, nullptr);
        FullPaint();
        ASSERT_TRUE(keza::KeypadDrawn());
        const RECT pad = keza::KeypadArea();
        EXPECT_EQ(Pixel(pad.left, pad.top), kBlack);
        EXPECT_EQ(Pixel(pad.right - 1, pad.bottom - 1), kBlack);
        EXPECT_EQ(Pixel(pad.left, pad.top - 1), kWhite);
        const int side = 12 * s;
        for (int k = 0; k < 10; k++) {
            const POINT at = keza::KeyOrigin(k);
            int wrong = 0;
            for (int j = -1; j <= side; j++) {
                for (int i = -1; i <= side; i++) {
                    const bool inside = i >= 0 && j >= 0 && i < side && j < side;
                    COLORREF expected = inside ? KeySource(k, i * 6 / side, j * 6 / side) : kBlack;
                    if (expected == kPadTransparent) expected = kBlack;
                    wrong += Pixel(at.x + i, at.y + j) != expected;
                }
            }
            EXPECT_EQ(wrong, 0) << "key " << k;
        }
    }
}

// Wanted but wider than tall: nothing black anywhere, so no pad.
TEST_F(PaintTest, NoPadInLandscape) {
    Open(320, 240);
    board.keypadShown = 1;
    board.keypadBitmap = MakeKeypadStrip();
    FullPaint();
    EXPECT_EQ(Count(kBlack), 0);
    EXPECT_EQ(Count(kKeyGround), 0);
}

TEST_F(PaintTest, EveryModeHidesTheInputPanel) {
    Open(240, 320);
    for (const keza::PaintMode mode : {keza::kPaintFull, keza::kPaintEraseCursor, keza::kPaintCursor}) {
        SipShowIM(SIPF_ON);
        ASSERT_TRUE(device::SipShown());
        keza::PaintBoard(mode);
        EXPECT_FALSE(device::SipShown()) << mode;
    }
}

// WM_PAINT reaches the painter through the window procedure with BeginPaint.
TEST_F(PaintTest, PaintMessageDrawsTheBoard) {
    Open(240, 320);
    const device::DcCounts before = device::DcUse();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(device::DcUse().beginPaint - before.beginPaint, 1);
    EXPECT_EQ(CellCentre(5, 5), board.backgroundColour);
}

}  // namespace
}  // namespace keza_test
