// TransparentImage's nearest-pixel stretch and its transparent colour, from a memory DC
// and from a bitmap handle, and BMP decoding: paletted and true-colour files built
// here byte by byte, read back as COLORREF pixels with the file's depth, and bytes
// that are not a BMP file refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/device.h"
#include "platform/internal.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kWhite;
using gdi_test::MakeCanvas;

// Copies small generated pictures with TransparentImage and decodes BMP files assembled in memory,
// checking the resulting pixels against the formulas that produced them. For copying, GlyphPixel
// both fills the source bitmap and predicts each destination pixel, while the ground colour marks
// places that must stay untouched. For decoding, BuildBmp turns an index or colour function into
// file bytes, and the same function is evaluated again when the decoded surface is read. The
// refusal tests start from a file known to decode and damage one aspect of it at a time, or use
// bytes that were never a picture.
constexpr COLORREF kGround = RGB(9, 9, 9);  // the destination before copying
constexpr int kGlyph = 6;

// A 6 x 6 glyph: white (transparent) background, ink pixels of colours that differ
// from pixel to pixel, so a wrong source pixel shows.
COLORREF GlyphPixel(int x, int y) {
    // White falls where x and y leave the same remainder modulo 3, which gives two transparent
    // pixels in each row: columns 0 and 3 in row 0, columns 1 and 4 in row 1.
    const bool ink = (x + 2 * y) % 3 != 0;
    // Red encodes the column and green the row, so a wrong colour tells which pixel was read. Blue
    // stays at 100, so ink can equal neither white nor the RGB(5, 0, 0) used as an absent colour.
    return ink ? RGB(10 + 40 * x, 10 + 40 * y, 100) : kWhite;
}

HBITMAP MakeGlyph() {
    HBITMAP bitmap = device::CreateSurfaceBitmap(kGlyph, kGlyph, kWhite);
    // Pixels are written straight into the surface, so the source does not depend on the drawing
    // calls.
    device::Surface* surface = device::BitmapSurface(bitmap);
    for (int y = 0; y < kGlyph; ++y)
        for (int x = 0; x < kGlyph; ++x) surface->Set(x, y, GlyphPixel(x, y));
    return bitmap;
}

class GdiImage : public gdi_test::GdiTest {};

TEST_F(GdiImage, WholeFactorsRepeatEverySourcePixel) {
    HBITMAP glyph = MakeGlyph();
    HDC source = CreateCompatibleDC(nullptr);
    SelectObject(source, glyph);
    struct Case {
        const char* name;
        HANDLE from;
        int factor;
    };
    // The same glyph is offered twice: through the DC that has it selected and directly by its
    // handle. Both must give identical copies.
    const Case cases[] = {{"memory DC x2", source, 2}, {"memory DC x3", source, 3},
                          {"bitmap x2", glyph, 2},     {"bitmap x3", glyph, 3}};
    for (const Case& c : cases) {
        const int side = kGlyph * c.factor;
        // The extra 4 pixels leave a border around the copy at (2, 1). The unequal offsets make
        // swapped x and y visible.
        Canvas canvas = MakeCanvas(side + 4, side + 4, kGround);
        EXPECT_EQ(TransparentImage(canvas.dc, 2, 1, side, side, c.from, 0, 0, kGlyph, kGlyph, kWhite), TRUE);
        for (int y = 0; y < side + 4; ++y) {
            for (int x = 0; x < side + 4; ++x) {
                const bool inside = x >= 2 && x < 2 + side && y >= 1 && y < 1 + side;
                COLORREF expected = kGround;
                if (inside) {
                    // Undoes the offset and then the scale: at factor 2, destination column 5
                    // comes from source column (5 - 2) / 2 = 1.
                    const COLORREF copied = GlyphPixel((x - 2) / c.factor, (y - 1) / c.factor);
                    if (copied != kWhite) expected = copied;
                }
                ASSERT_EQ(canvas.At(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
    DeleteDC(source);
}

TEST_F(GdiImage, OtherSizesTakeTheNearestPixelBelow) {
    HBITMAP glyph = MakeGlyph();
    struct Case {
        int width;
        int height;
        std::vector<int> columns;  // source column of each destination column
        std::vector<int> rows;
    };
    // The source column is x * 6 / width rounded down. For width 9, column 4 gives 24 / 9 = 2.67,
    // so 2; for width 4, column 3 gives 18 / 4 = 4.5, so 4. The second case swaps the sides to
    // show that each axis is scaled on its own.
    const Case cases[] = {
        {9, 4, {0, 0, 1, 2, 2, 3, 4, 4, 5}, {0, 1, 3, 4}},
        {4, 9, {0, 1, 3, 4}, {0, 0, 1, 2, 2, 3, 4, 4, 5}},
        {1, 1, {0}, {0}},
    };
    for (const Case& c : cases) {
        Canvas canvas = MakeCanvas(c.width, c.height, kGround);
        EXPECT_EQ(TransparentImage(canvas.dc, 0, 0, c.width, c.height, glyph, 0, 0, kGlyph, kGlyph, RGB(5, 0, 0)),
                  TRUE);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(canvas.At(x, y), GlyphPixel(c.columns[x], c.rows[y])) << c.width << "x" << c.height;
    }
}

TEST_F(GdiImage, AColourTheSourceLacksCopiesEverything) {
    HBITMAP glyph = MakeGlyph();
    Canvas canvas = MakeCanvas(12, 12, kGround);
    // With no matching colour the glyph's white pixels are copied as well, so a single pixel left
    // at the ground colour fails the test.
    EXPECT_EQ(TransparentImage(canvas.dc, 0, 0, 12, 12, glyph, 0, 0, 6, 6, RGB(5, 0, 0)), TRUE);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(canvas.At(x, y), GlyphPixel(x / 2, y / 2));
}

TEST_F(GdiImage, SourceRectanglesPickAGlyphOutOfAStrip) {
    // Three glyphs side by side, each filled with its own colour; a corner pixel white.
    HBITMAP strip = device::CreateSurfaceBitmap(3 * kGlyph, kGlyph, kWhite);
    device::Surface* pixels = device::BitmapSurface(strip);
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    for (int g = 0; g < 3; ++g)
        for (int y = 0; y < kGlyph; ++y)
            for (int x = 0; x < kGlyph; ++x)
                pixels->Set(g * kGlyph + x, y, (x == 0 && y == 0) ? kWhite : colours[g]);
    HDC source = CreateCompatibleDC(nullptr);
    SelectObject(source, strip);
    Canvas canvas = MakeCanvas(12, 12, kGround);
    // The source starts at column 6, the middle glyph. Doubling turns its white corner into a 2 x
    // 2 hole through which the ground shows.
    EXPECT_EQ(TransparentImage(canvas.dc, 0, 0, 12, 12, source, kGlyph, 0, kGlyph, kGlyph, kWhite), TRUE);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(canvas.At(x, y), (x < 2 && y < 2) ? kGround : colours[1]) << x << "," << y;
    DeleteDC(source);
}

TEST_F(GdiImage, PixelsOutsideEitherSurfaceAreSkipped) {
    HBITMAP glyph = MakeGlyph();
    // Source columns 4..7: the last two lie beyond the glyph and are not copied.
    Canvas canvas = MakeCanvas(8, 6, kGround);
    // The copy is one to one, so destination columns 0 and 1 receive source columns 4 and 5.
    // Columns 2 and 3 would need 6 and 7 and keep the ground colour, as do columns 4..7, which lie
    // outside the destination rectangle.
    EXPECT_EQ(TransparentImage(canvas.dc, 0, 0, 4, 6, glyph, 4, 0, 4, 6, RGB(5, 0, 0)), TRUE);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const COLORREF expected = x < 2 ? GlyphPixel(4 + x, y) : kGround;
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
    // A destination hanging over every edge is clipped to the canvas.
    Canvas small = MakeCanvas(4, 4, kGround);
    // Clipping must not move the mapping: source positions still count from the unclipped corner
    // (-3, -5). Canvas columns 0..3 therefore show source columns 1, 2, 2, 3, and rows 0..3 show
    // source rows 2, 3, 3, 4.
    EXPECT_EQ(TransparentImage(small.dc, -3, -5, 12, 12, glyph, 0, 0, 6, 6, RGB(5, 0, 0)), TRUE);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(small.At(x, y), GlyphPixel((x + 3) / 2, (y + 5) / 2));
}

TEST_F(GdiImage, BadSourcesAndSizesAreRefused) {
    HBITMAP glyph = MakeGlyph();
    Canvas canvas = MakeCanvas(6, 6, kGround);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    int notAHandle = 0;
    // The pen is a live handle of the wrong kind, which tests more than whether the handle exists.
    const HANDLE badSources[] = {nullptr, pen, &notAHandle};
    for (HANDLE from : badSources) EXPECT_EQ(TransparentImage(canvas.dc, 0, 0, 6, 6, from, 0, 0, 6, 6, kWhite), FALSE);
    // Each row holds destination width and height, then source width and height. Negative sizes
    // are refused too, and are not taken as a request to mirror.
    const int sizes[][4] = {{0, 6, 6, 6}, {6, 0, 6, 6}, {6, 6, 0, 6}, {6, 6, 6, -1}, {-6, 6, 6, 6}};
    for (const auto& s : sizes)
        EXPECT_EQ(TransparentImage(canvas.dc, 0, 0, s[0], s[1], glyph, 0, 0, s[2], s[3], kWhite), FALSE);
    for (COLORREF pixel : canvas.surface().pixels) EXPECT_EQ(pixel, kGround);
}

TEST_F(GdiImage, CopyingWithinOneSurfaceReadsItAsItWas) {
    Canvas canvas = MakeCanvas(4, 1, kWhite);
    device::Surface* pixels = device::BitmapSurface(canvas.bitmap);
    const COLORREF row[] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
    for (int x = 0; x < 4; ++x) pixels->Set(x, 0, row[x]);
    // Shift right by one: every pixel takes its left neighbour's old value.
    EXPECT_EQ(TransparentImage(canvas.dc, 1, 0, 3, 1, canvas.dc, 0, 0, 3, 1, kWhite), TRUE);
    const COLORREF expected[] = {row[0], row[0], row[1], row[2]};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.At(x, 0), expected[x]) << x;
}

// ---- BMP files ----

struct Rgb {
    BYTE r;
    BYTE g;
    BYTE b;
};

// The standard 16-colour palette: black, the eight dark colours, silver, grey, the bright ones.
constexpr Rgb kStandardPalette[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0}, {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Writes the low `count` bytes of the value, least significant first, as BMP headers store
// numbers: 40 in four bytes becomes 40, 0, 0, 0. The vector must already reach to at + count.
void Put(std::vector<unsigned char>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A bottom-up BMP file with a 40-byte info header. Paletted depths take palette indices
// from `index`, 24 bits take colours from `colour`.
std::vector<unsigned char> BuildBmp(int width, int height, int depth, const std::vector<Rgb>& palette,
                                    int (*index)(int, int), Rgb (*colour)(int, int)) {
    const size_t paletteBytes = 4 * palette.size();
    const size_t dataOffset = 14 + 40 + paletteBytes;
    // Rows are padded to a multiple of 4 bytes, so the bit count is rounded up to whole 32-bit
    // units: 60 pixels of 4 bits are 240 bits, or 32 bytes; 5 pixels of 8 bits take 8 bytes and 3
    // pixels of 24 bits take 12.
    const size_t rowBytes = (static_cast<size_t>(width) * depth + 31) / 32 * 4;
    // The zero fill is relied on: header fields not set below stay 0, which for the compression
    // field means uncompressed, and the 4-bit branch ORs its values into empty bytes.
    std::vector<unsigned char> bytes(dataOffset + rowBytes * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    Put(bytes, 10, static_cast<uint32_t>(dataOffset), 4);
    Put(bytes, 14, 40, 4);
    Put(bytes, 18, static_cast<uint32_t>(width), 4);
    Put(bytes, 22, static_cast<uint32_t>(height), 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, static_cast<uint32_t>(depth), 2);
    Put(bytes, 34, static_cast<uint32_t>(rowBytes * height), 4);
    // Stores the real number of colours, as a paletted file may hold fewer than its depth allows:
    // the 8-bit case has 200 entries, not 256. The pixel data starts right after them.
    Put(bytes, 46, static_cast<uint32_t>(palette.size()), 4);
    for (size_t i = 0; i < palette.size(); ++i) {
        bytes[54 + 4 * i] = palette[i].b;
        bytes[54 + 4 * i + 1] = palette[i].g;
        bytes[54 + 4 * i + 2] = palette[i].r;
    }
    for (int y = 0; y < height; ++y) {
        // The top picture row goes last in the file: with height 6, row 0 is written to file row 5
        // and row 5 to file row 0.
        unsigned char* row = bytes.data() + dataOffset + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            if (depth == 4) {
                const int value = index(x, y);
                // Two pixels share a byte, the left one in the high half. The index must stay
                // below 16, or it would spill into its neighbour.
                row[x / 2] |= static_cast<unsigned char>(x % 2 == 0 ? value << 4 : value);
            } else if (depth == 8) {
                row[x] = static_cast<unsigned char>(index(x, y));
            } else {
                const Rgb c = colour(x, y);
                row[3 * x] = c.b;
                row[3 * x + 1] = c.g;
                row[3 * x + 2] = c.r;
            }
        }
    }
    return bytes;
}

int SixteenColourIndex(int x, int y) { return (x + 3 * y) % 16; }
// The modulus equals the number of entries in GreyRamp, so an index cannot run past the palette.
int GreyIndex(int x, int y) { return (x * 7 + y * 3) % 200; }
// The casts wrap for large coordinates, x = 6 giving 300 - 256 = 44. That does no harm in the very
// wide pictures, where only the size matters.
Rgb TrueColour(int x, int y) { return {static_cast<BYTE>(x * 50), static_cast<BYTE>(y * 90), 77}; }
Rgb NoColour(int, int) { return {0, 0, 0}; }

std::vector<Rgb> GreyRamp() {
    std::vector<Rgb> ramp;
    // Green falls while red rises and blue stays at 3, so swapped channels or a shifted palette
    // change the colour read back.
    for (int i = 0; i < 200; ++i) ramp.push_back({static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 3});
    return ramp;
}

TEST_F(GdiImage, BmpFilesOfEveryDepthBecomeColourrefPixels) {
    struct Case {
        const char* name;
        int width;
        int height;
        int depth;
        std::vector<Rgb> palette;
        int (*index)(int, int);
        Rgb (*colour)(int, int);
        int widthBytes;
    };
    const Case cases[] = {
        {"4-bit strip", 60, 6, 4, {std::begin(kStandardPalette), std::end(kStandardPalette)}, SixteenColourIndex,
         NoColour, 32},
        {"8-bit", 5, 3, 8, GreyRamp(), GreyIndex, NoColour, 8},
        {"24-bit", 3, 2, 24, {}, nullptr, TrueColour, 12},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = BuildBmp(c.width, c.height, c.depth, c.palette, c.index, c.colour);
        HBITMAP bitmap = device::BitmapFromBmp(bytes.data(), bytes.size());
        ASSERT_NE(bitmap, nullptr) << c.name;
        BITMAP info{};
        // GetObjectW returns the number of bytes it stored, so equality with the structure's size
        // shows that it was filled completely.
        ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, c.width) << c.name;
        EXPECT_EQ(info.bmHeight, c.height) << c.name;
        // The bitmap reports the depth and row size of the file, although its pixels are read back
        // as COLORREF values whatever that depth was.
        EXPECT_EQ(info.bmBitsPixel, c.depth) << c.name;
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes) << c.name;
        const device::Surface* surface = device::BitmapSurface(bitmap);
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // A null index function marks the true-colour case; otherwise the expected colour
                // is looked up in the palette the file was built with.
                const Rgb want = c.index != nullptr ? c.palette[c.index(x, y)] : c.colour(x, y);
                ASSERT_EQ(surface->Get(x, y), RGB(want.r, want.g, want.b)) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(GdiImage, BytesThatAreNotABmpFileGiveNoBitmap) {
    const std::vector<unsigned char> good =
        BuildBmp(60, 6, 4, {std::begin(kStandardPalette), std::end(kStandardPalette)}, SixteenColourIndex, NoColour);
    // Shows that the undamaged file decodes; without this, the refusals below could have some
    // unrelated cause.
    ASSERT_NE(device::BitmapFromBmp(good.data(), good.size()), nullptr);
    std::vector<unsigned char> garbage(200);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 73 + 11);
    std::vector<unsigned char> wrongMagic = good;
    wrongMagic[0] = 'X';
    // The two headers take 54 bytes; stopping at 30 leaves the signature and the picture's
    // dimensions readable but cuts the info header short.
    const std::vector<unsigned char> headerOnly(good.begin(), good.begin() + 30);
    const std::vector<unsigned char> magicOnly = {'B', 'M'};
    // Rows that the file declares but does not hold: the last bytes cut, or a width and
    // height far beyond the bytes (which would otherwise be made room for first).
    const std::vector<unsigned char> cutShort(good.begin(), good.end() - 3);
    std::vector<unsigned char> huge = good;
    for (int at : {18, 22}) {
        for (int b = 0; b < 4; ++b) huge[at + b] = b == 2 ? 0x01 : 0x00;  // 65536 a side
    }
    const std::vector<unsigned char>* refused[] = {&garbage, &wrongMagic, &headerOnly, &magicOnly, &cutShort, &huge};
    for (const auto* bytes : refused) EXPECT_EQ(device::BitmapFromBmp(bytes->data(), bytes->size()), nullptr);
    // The bytes are good but the stated length is 0, so the length has to decide what may be read.
    EXPECT_EQ(device::BitmapFromBmp(good.data(), 0), nullptr);
    EXPECT_EQ(device::BitmapFromBmp(nullptr, 100), nullptr);
}

// The header's sizes are checked before anything is decoded: a short file that
// declares a huge picture is refused instead of taking gigabytes.
TEST_F(GdiImage, DeclaredSizesBeyondTheLimitGiveNoBitmap) {
    const std::vector<unsigned char> good =
        BuildBmp(60, 6, 4, {std::begin(kStandardPalette), std::end(kStandardPalette)}, SixteenColourIndex, NoColour);
    // Rewrites just the width and height of the good file, leaving its few hundred bytes of data
    // as they are. Going through uint32_t keeps the bit pattern of negative values.
    auto declaring = [&good](int32_t width, int32_t height) {
        std::vector<unsigned char> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[18 + i] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (8 * i));
            bytes[22 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (8 * i));
        }
        return bytes;
    };
    const struct {
        int32_t width;
        int32_t height;
    } refused[] = {{16385, 1}, {1, 16385}, {1, -16385}, {4097, 4096}, {0x7FFFFFFF, 6}, {60, INT32_MIN}};
    for (const auto& c : refused) {
        const std::vector<unsigned char> bytes = declaring(c.width, c.height);
        EXPECT_EQ(device::BitmapFromBmp(bytes.data(), bytes.size()), nullptr) << c.width << "x" << c.height;
    }
    // Whole files: the longest side taken, and one pixel more refused.
    const std::vector<unsigned char> longest = BuildBmp(16384, 1, 24, {}, nullptr, TrueColour);
    HBITMAP atLimit = device::BitmapFromBmp(longest.data(), longest.size());
    ASSERT_NE(atLimit, nullptr) << "a side of 16384 pixels is taken";
    EXPECT_EQ(device::BitmapSurface(atLimit)->width, 16384);
    const std::vector<unsigned char> tooLong = BuildBmp(16385, 1, 24, {}, nullptr, TrueColour);
    EXPECT_EQ(device::BitmapFromBmp(tooLong.data(), tooLong.size()), nullptr);
    // In a BMP a negative height means that the rows are stored from the top down. The data size
    // is unchanged, so the file is still complete; acceptance is checked here, not the order of
    // the rows.
    const std::vector<unsigned char> topDown = declaring(60, -6);
    EXPECT_NE(device::BitmapFromBmp(topDown.data(), topDown.size()), nullptr) << "a top-down strip is taken";
}

}  // namespace
