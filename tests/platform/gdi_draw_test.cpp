// The pixel rules of Rectangle, Polyline and wide pens. A few drawn pictures pin the
// rules down; a table of cases then compares the drawing with a plain model of the
// rules: the brush fills [l, r) x [t, b), and a pen of width w (0 counts as 1) stamps
// the square [x - w/2, x - w/2 + w) x [y - w/2, y - w/2 + w) around each outline pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/device.h"
#include "platform/internal.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kBrushInk;
using gdi_test::kPenInk;
using gdi_test::kWhite;
using gdi_test::MakeCanvas;
using gdi_test::Picture;

// Draws rectangles and lines on small in-memory canvases and checks the pixels left behind against
// hand-drawn pictures, a model or a geometric condition. DrawRectangle and DrawPolyline select
// test-coloured tools into a canvas's DC, draw and put the old selection back; the tests then read
// the bitmap itself, through Picture, At or the raw pixel vector. ModelRectangle works out its
// pixels without any drawing call, so the two results are independent. The later tests turn to DCs
// placed on an existing surface, plain surface fills and calls on handles that are not live DCs.
const gdi_test::Legend kLegend = {{'.', kWhite}, {'P', kPenInk}, {'B', kBrushInk}};

class GdiDraw : public gdi_test::GdiTest {};

// Draws with a fresh pen and brush of the test colours (or the null stock objects).
void DrawRectangle(const Canvas& canvas, int penWidth, bool nullPen, bool nullBrush, RECT r) {
    HPEN pen = nullPen ? GetStockObject(NULL_PEN) : CreatePen(PS_SOLID, penWidth, kPenInk);
    HBRUSH brush = nullBrush ? GetStockObject(NULL_BRUSH) : CreateSolidBrush(kBrushInk);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    EXPECT_EQ(Rectangle(canvas.dc, r.left, r.top, r.right, r.bottom), TRUE);
    // The old objects go back in before the deletes, because GDI does not allow a pen or brush to
    // be deleted while a DC still has it selected.
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The pictures are written out by hand so that they also guard the convention which ModelRectangle
// assumes. For width 2 and rect {1, 1, 7, 7} the outline runs through columns 1 and 6; each stamp
// adds the column to its left, so ink covers 0..1 and 5..6 and the brush shows in 2..4.
TEST_F(GdiDraw, RectanglePicturesShowWhereThePenSquareSits) {
    struct Case {
        int width;
        RECT rect;
        int canvasWidth;
        int canvasHeight;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {1, 1, 5, 4}, 7, 5, {".......", ".PPPP..", ".PBBP..", ".PPPP..", "......."}},
        // Even width: the extra row and column lie left of and above the thin outline.
        {2, {1, 1, 7, 7}, 9, 8,
         {"PPPPPPP..", "PPPPPPP..", "PPBBBPP..", "PPBBBPP..", "PPBBBPP..", "PPPPPPP..", "PPPPPPP..",
          "........."}},
        {3, {2, 2, 7, 7}, 9, 9,
         {".........", ".PPPPPPP.", ".PPPPPPP.", ".PPPPPPP.", ".PPPBPPP.", ".PPPPPPP.", ".PPPPPPP.",
          ".PPPPPPP.", "........."}},
    };
    for (const Case& c : cases) {
        Canvas canvas = MakeCanvas(c.canvasWidth, c.canvasHeight);
        DrawRectangle(canvas, c.width, false, false, c.rect);
        EXPECT_EQ(Picture(canvas.surface(), kLegend), c.expected) << "pen width " << c.width;
    }
}

// The expected canvas from the rules, pixel by pixel.
std::vector<COLORREF> ModelRectangle(int canvasWidth, int canvasHeight, int penWidth, bool nullPen,
                                     bool nullBrush, RECT r) {
    std::vector<COLORREF> pixels(static_cast<size_t>(canvasWidth) * canvasHeight, kWhite);
    // Clips to the canvas, so callers may pass coordinates on any side of it. The index runs row
    // by row from the top, the same layout as the surface's pixel vector that the result is
    // compared with.
    auto paint = [&](int x, int y, COLORREF colour) {
        if (x >= 0 && y >= 0 && x < canvasWidth && y < canvasHeight) pixels[y * canvasWidth + x] = colour;
    };
    // An empty or inverted rectangle leaves the canvas white and its corners are not swapped.
    // DrawRectangle still expects TRUE for these cases: drawing nothing is not a failure.
    if (r.right <= r.left || r.bottom <= r.top) return pixels;
    if (!nullBrush) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) paint(x, y, kBrushInk);
    }
    // The fill is painted before the outline because the inner half of a wide pen must cover the
    // brush; in the other order the fill would erase it.
    if (nullPen) return pixels;
    const int w = penWidth == 0 ? 1 : penWidth;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            // The outline lies on the last pixels inside the rectangle, hence the - 1. For a
            // rectangle one pixel wide the left and right tests pick the same column, so it is all
            // outline.
            const bool onOutline = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
            if (!onOutline) continue;
            // Integer division places the square: width 2 covers y - 1..y, width 3 covers y - 1..y
            // + 1, and width 6 covers y - 3..y + 2. Even widths therefore reach one pixel further
            // up and left than down and right.
            for (int sy = y - w / 2; sy < y - w / 2 + w; ++sy)
                for (int sx = x - w / 2; sx < x - w / 2 + w; ++sx) paint(sx, sy, kPenInk);
        }
    }
    return pixels;
}

TEST_F(GdiDraw, RectangleFollowsThePixelRules) {
    struct Case {
        const char* name;
        int penWidth;
        bool nullPen;
        bool nullBrush;
        RECT rect;
    };
    const Case cases[] = {
        {"width 0 counts as 1", 0, false, false, {3, 2, 11, 9}},
        {"width 1", 1, false, false, {3, 2, 11, 9}},
        {"width 2", 2, false, false, {3, 2, 11, 9}},
        {"width 3", 3, false, false, {3, 2, 11, 9}},
        {"width 6", 6, false, false, {4, 3, 15, 13}},
        {"width 6 covers a small fill", 6, false, false, {5, 5, 9, 8}},
        {"NULL_PEN fills only", 3, true, false, {3, 2, 11, 9}},
        {"NULL_BRUSH outlines only", 3, false, true, {3, 2, 11, 9}},
        {"NULL_BRUSH thin outline", 1, false, true, {0, 0, 18, 14}},
        {"one pixel", 2, false, false, {6, 6, 7, 7}},
        {"one column", 1, false, false, {6, 2, 7, 10}},
        {"clipped at the top left", 3, false, false, {-4, -3, 5, 4}},
        {"clipped at the bottom right", 6, false, false, {12, 9, 30, 30}},
        {"larger than the surface", 2, false, false, {-1, -1, 19, 15}},
        {"empty width draws nothing", 3, false, false, {5, 5, 5, 9}},
        {"inverted draws nothing", 3, false, false, {9, 5, 3, 8}},
        {"inverted height draws nothing", 1, false, false, {2, 9, 8, 4}},
    };
    // The case table is chosen for this size: {0, 0, 18, 14} puts the outline exactly on the
    // border. With {-1, -1, 19, 15} and width 2, the left and top strokes fall outside, while the
    // right one, at 18, still inks column 17 and the bottom one, at 14, inks row 13.
    constexpr int kWidth = 18;
    constexpr int kHeight = 14;
    for (const Case& c : cases) {
        Canvas canvas = MakeCanvas(kWidth, kHeight);
        DrawRectangle(canvas, c.penWidth, c.nullPen, c.nullBrush, c.rect);
        // Comparing the whole vector also catches stray pixels far from the rectangle.
        EXPECT_EQ(canvas.surface().pixels,
                  ModelRectangle(kWidth, kHeight, c.penWidth, c.nullPen, c.nullBrush, c.rect))
            << c.name;
    }
}

TEST_F(GdiDraw, TheDefaultSelectionIsABlackPenAndAWhiteBrush) {
    // The ground is neither black nor white, so the white fill can be told from untouched pixels.
    // Nothing but the bitmap has been selected, which leaves the DC's initial pen and brush in
    // use.
    Canvas canvas = MakeCanvas(6, 5, kBrushInk);
    EXPECT_EQ(Rectangle(canvas.dc, 1, 1, 5, 4), TRUE);
    const gdi_test::Legend legend = {{'#', gdi_test::kBlack}, {'w', kWhite}, {'.', kBrushInk}};
    const std::vector<std::string> expected = {"......", ".####.", ".#ww#.", ".####.", "......"};
    EXPECT_EQ(Picture(canvas.surface(), legend), expected);
}

// Needs at least two points, since Polyline returns FALSE for fewer and the check here would fail.
void DrawPolyline(const Canvas& canvas, int penWidth, const std::vector<POINT>& points) {
    HPEN pen = CreatePen(PS_SOLID, penWidth, kPenInk);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    EXPECT_EQ(Polyline(canvas.dc, points.data(), static_cast<int>(points.size())), TRUE);
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
}

// Each segment leaves out its own end point, and a corner is inked only as the start of the next
// segment: {1, 1}, {5, 1}, {5, 4} inks columns 1..4 of row 1, then column 5 in rows 1..3. In the
// slope from {0, 0} to {4, 2} the exact rows are 0, 0.5, 1 and 1.5, and the halves stay on rows 0
// and 1.
TEST_F(GdiDraw, PolylineLeavesOutItsLastPoint) {
    struct Case {
        const char* name;
        int penWidth;
        std::vector<POINT> points;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"thin horizontal", 1, {{1, 2}, {6, 2}}, {"........", "........", ".PPPPP..", "........", "........"}},
        {"thin horizontal leftwards", 0, {{6, 2}, {1, 2}},
         {"........", "........", "..PPPPP.", "........", "........"}},
        {"thin vertical", 1, {{3, 0}, {3, 4}}, {"...P....", "...P....", "...P....", "...P....", "........"}},
        {"thin vertical upwards", 1, {{3, 4}, {3, 0}},
         {"........", "...P....", "...P....", "...P....", "...P...."}},
        {"wide horizontal", 3, {{2, 2}, {6, 2}}, {"........", ".PPPPPP.", ".PPPPPP.", ".PPPPPP.", "........"}},
        {"wide vertical, even width", 2, {{4, 1}, {4, 4}},
         {"...PP...", "...PP...", "...PP...", "...PP...", "........"}},
        {"corner kept, end left out", 1, {{1, 1}, {5, 1}, {5, 4}},
         {"........", ".PPPPP..", ".....P..", ".....P..", "........"}},
        {"a single point draws nothing", 3, {{4, 2}, {4, 2}},
         {"........", "........", "........", "........", "........"}},
        {"sloped: half steps stay on the row", 1, {{0, 0}, {4, 2}},
         {"PP......", "..PP....", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        Canvas canvas = MakeCanvas(8, 5);
        DrawPolyline(canvas, c.penWidth, c.points);
        EXPECT_EQ(Picture(canvas.surface(), kLegend), c.expected) << c.name;
    }
}

// A thin sloped line has one pixel per step of its longer axis, each step moving the
// shorter axis by at most one, starting at the first point and ending next to the last.
TEST_F(GdiDraw, SlopedLinesAreUnbrokenAndStopBeforeTheirEnd) {
    // Seen from the centre, these ends give slopes led by x, slopes led by y and exact diagonals,
    // in both directions along each axis.
    const POINT ends[] = {{13, 2}, {11, 9}, {2, 12}, {0, 5}, {3, 0}, {9, 0}, {14, 14}};
    const POINT start{7, 7};
    for (POINT end : ends) {
        Canvas canvas = MakeCanvas(15, 15);
        DrawPolyline(canvas, 1, {start, end});
        // The longer axis sets the pixel count: from (7, 7) to (13, 2) the distances are 6 and 5,
        // so 6 pixels are expected, the start included and the end not.
        const int steps = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
        std::vector<POINT> ink;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                if (canvas.At(x, y) == kPenInk) ink.push_back({x, y});
        EXPECT_EQ(static_cast<int>(ink.size()), steps) << end.x << "," << end.y;
        EXPECT_EQ(canvas.At(start.x, start.y), kPenInk);
        EXPECT_EQ(canvas.At(end.x, end.y), kWhite);
        // Every inked pixel lies within half a pixel of the ideal line.
        for (POINT p : ink) {
            // The cross product divided by the longer distance is the pixel's offset from the
            // ideal line along the shorter axis. For the end (11, 9), pixel (8, 7) gives (1 * 2 -
            // 0 * 4) / 4 = 0.5, just within the limit; the tiny extra term absorbs floating-point
            // rounding.
            const double cross = double(p.x - start.x) * (end.y - start.y) - double(p.y - start.y) * (end.x - start.x);
            const double length = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
            EXPECT_LE(std::abs(cross) / length, 0.5 + 1e-9) << p.x << "," << p.y;
        }
    }
}

TEST_F(GdiDraw, WideSlopedLinesStampASquareOnEveryPixel) {
    Canvas thin = MakeCanvas(16, 16);
    Canvas wide = MakeCanvas(16, 16);
    DrawPolyline(thin, 1, {{3, 4}, {12, 9}});
    DrawPolyline(wide, 3, {{3, 4}, {12, 9}});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool expected = false;
            // Asks the reverse question: is there a thin pixel whose 3 x 3 square reaches this
            // one? Looking outwards by -1..1 works because an odd-width stamp is symmetric; an
            // even width would need mirrored offsets.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int tx = x + dx;
                    const int ty = y + dy;
                    if (tx >= 0 && ty >= 0 && tx < 16 && ty < 16 && thin.At(tx, ty) == kPenInk) expected = true;
                }
            EXPECT_EQ(wide.At(x, y) == kPenInk, expected) << x << "," << y;
        }
    }
}

TEST_F(GdiDraw, FarAwayPointsAreClippedWithoutWalkingTheWholeLine) {
    Canvas canvas = MakeCanvas(10, 10);
    // The distance between the ends is 4000000000, more than a signed 32-bit int holds, so the
    // differences need a wider type. The line still has to pass exactly through the canvas
    // diagonal.
    DrawPolyline(canvas, 1, {{-2000000000, -2000000000}, {2000000000, 2000000000}});
    // Width 2 centred on row 8 inks rows 7 and 8.
    DrawPolyline(canvas, 2, {{-2000000000, 8}, {2000000000, 8}});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool expected = x == y || y == 7 || y == 8;
            EXPECT_EQ(canvas.At(x, y) == kPenInk, expected) << x << "," << y;
        }
    }
}

TEST_F(GdiDraw, SurfaceDCsShiftByTheirOriginAndClip) {
    device::Surface screen;
    screen.Resize(12, 10, kWhite);
    // DC (0, 0) is surface (3, 2); drawing stays inside surface columns 2..8, rows 1..6.
    HDC dc = device::MakeSurfaceDC(&screen, 3, 2, RECT{2, 1, 9, 7});
    HBRUSH brush = CreateSolidBrush(kBrushInk);
    HGDIOBJ old = SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    // Shifted by (3, 2), the rectangle is surface [-2, 7) x [-3, 5). Clipping leaves columns 2..6
    // and rows 1..4, and with the null pen the fill reaches right up to those edges.
    EXPECT_EQ(Rectangle(dc, -5, -5, 4, 3), TRUE);
    const std::vector<std::string> expected = {
        "............", "..BBBBB.....", "..BBBBB.....", "..BBBBB.....", "..BBBBB.....",
        "............", "............", "............", "............", "............"};
    EXPECT_EQ(Picture(screen, kLegend), expected);
    // A bitmap cannot be selected into a window's DC.
    HBITMAP bitmap = device::CreateSurfaceBitmap(2, 2, kWhite);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    SelectObject(dc, old);
    DeleteObject(brush);
    device::FreeSurfaceDC(dc);
    EXPECT_EQ(Rectangle(dc, 0, 0, 2, 2), FALSE);
}

TEST_F(GdiDraw, FillSurfaceStaysInsideTheSurface) {
    device::Surface surface;
    surface.Resize(5, 4, kWhite);
    // The rectangle's overhang at the top and right is cut off, leaving columns 3..4 of rows 0..1.
    device::FillSurface(surface, RECT{3, -2, 40, 2}, kPenInk);
    const std::vector<std::string> expected = {"...PP", "...PP", ".....", "....."};
    EXPECT_EQ(Picture(surface, kLegend), expected);
}

TEST_F(GdiDraw, DrawingCallsRefuseDCsThatAreNotLive) {
    const POINT line[] = {{0, 0}, {3, 0}};
    Canvas canvas = MakeCanvas(4, 4);
    // The address of a real int is non-null but belongs to no DC, so a null check alone would not
    // refuse it. The calls below signal refusal in different ways: FALSE, nullptr, CLR_INVALID or
    // 0.
    int notADc = 0;
    const HDC bad[] = {nullptr, reinterpret_cast<HDC>(&notADc)};
    for (HDC dc : bad) {
        EXPECT_EQ(Rectangle(dc, 0, 0, 3, 3), FALSE);
        EXPECT_EQ(Polyline(dc, line, 2), FALSE);
        EXPECT_EQ(TransparentImage(dc, 0, 0, 2, 2, canvas.bitmap, 0, 0, 2, 2, kWhite), FALSE);
        EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
        EXPECT_EQ(SetTextColor(dc, kPenInk), CLR_INVALID);
        EXPECT_EQ(SetBkColor(dc, kPenInk), CLR_INVALID);
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
        EXPECT_EQ(DeleteDC(dc), FALSE);
    }
    // Here the DC is live, so the refusal comes from the arguments: no points, then too few to
    // make a segment.
    EXPECT_EQ(Polyline(canvas.dc, nullptr, 2), FALSE);
    EXPECT_EQ(Polyline(canvas.dc, line, 1), FALSE);
    EXPECT_EQ(DeleteDC(canvas.dc), TRUE);
    EXPECT_EQ(Rectangle(canvas.dc, 0, 0, 3, 3), FALSE);
    EXPECT_EQ(DeleteDC(canvas.dc), FALSE);
    // The bitmap outlives the deleted DC, so its pixels can still be read to show that no refused
    // call drew anything.
    for (COLORREF pixel : canvas.surface().pixels) EXPECT_EQ(pixel, kWhite);
}

}  // namespace
