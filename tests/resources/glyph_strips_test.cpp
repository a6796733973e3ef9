// The compiled-in glyph strips 136..146 and the icon 101. Each strip is checked as
// the BMP bytes the program carries (a 60x6, 4-bit file with the standard 16-colour
// palette) and as the bitmap LoadBitmapW makes of them: every pixel against the 4x5
// digit font below and the strip's glyph colour. Pixels are COLORREF (0x00BBGGRR).
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/internal.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;
constexpr int kCell = 6;
constexpr int kStripWidth = 10 * kCell;
constexpr UINT kKeypadBitmap = 136;

// The digit font: row 0 first, '#' in the glyph colour.
const char* const kFont[10][5] = {
    {},
    {".##.", "..#.", "..#.", "..#.", ".###"},
    {"####", "...#", "####", "#...", "####"},
    {"####", "...#", ".###", "...#", "####"},
    {"#.#.", "#.#.", "#.#.", "####", "..#."},
    {"####", "#...", "####", "...#", "####"},
    {"#...", "#...", "####", "#..#", "####"},
    {"####", "#..#", "...#", "...#", "...#"},
    {"####", "#..#", "####", "#..#", "####"},
    {"####", "#..#", "####", "...#", "...#"},
};

struct StripCase {
    UINT resource;
    COLORREF glyph;
};

const StripCase kSchemeStrips[] = {
    {137, 0x000080}, {138, 0x008080}, {139, 0x0000FF}, {140, 0x000080}, {141, 0x800000},
    {142, 0xFF0000}, {143, 0x808000}, {144, 0x008000}, {145, 0x000000}, {146, 0x808080},
};

// The standard 16-colour palette, in palette order.
const COLORREF kStandardPalette[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// Whether pixel (column, row) of a 6x6 cell shows digit d (1..9).
bool DigitInk(int d, int column, int row) {
    if (column < 1 || column > 4 || row > 4) return false;
    return kFont[d][row][column - 1] == '#';
}

// Scheme strips: cell 0 blank, cell d shows d, white elsewhere.
COLORREF SchemePixel(COLORREF glyph, int x, int y) {
    const int cell = x / kCell;
    return cell != 0 && DigitInk(cell, x % kCell, y) ? glyph : kWhite;
}

// The pad: key k (0..8) shows k + 1, the tenth key one dot at (2, 2), white on black.
COLORREF KeypadPixel(int x, int y) {
    const int cell = x / kCell;
    const int column = x % kCell;
    const bool ink = cell == 9 ? column == 2 && y == 2 : DigitInk(cell + 1, column, y);
    return ink ? kWhite : kBlack;
}

uint32_t Little(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// The file's declarations: BITMAPINFOHEADER, 60x6, 4 bits, uncompressed, and a
// palette that is the standard one.
void ExpectFourBitStrip(UINT resource) {
    SCOPED_TRACE(testing::Message() << "bitmap " << resource);
    const device::ResourceEntry* entry = device::FindResourceEntry("BITMAP", resource);
    ASSERT_NE(entry, nullptr);
    const unsigned char* bmp = entry->data;
    ASSERT_GE(entry->size, 14u + 40u + 64u + 6u * 32u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Little(bmp + 2, 4), entry->size);
    EXPECT_EQ(Little(bmp + 14, 4), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(static_cast<int32_t>(Little(bmp + 18, 4)), kStripWidth);
    EXPECT_EQ(static_cast<int32_t>(Little(bmp + 22, 4)), kCell);
    EXPECT_EQ(Little(bmp + 26, 2), 1u) << "planes";
    EXPECT_EQ(Little(bmp + 28, 2), 4u) << "bits per pixel";
    EXPECT_EQ(Little(bmp + 30, 4), 0u) << "uncompressed";
    const uint32_t used = Little(bmp + 46, 4);
    EXPECT_TRUE(used == 0 || used == 16) << used;
    for (int i = 0; i < 16; ++i) {
        const unsigned char* quad = bmp + 54 + 4 * i;
        EXPECT_EQ(RGB(quad[2], quad[1], quad[0]), kStandardPalette[i]) << "palette entry " << i;
    }
    EXPECT_EQ(Little(bmp + 10, 4), 14u + 40u + 64u) << "pixels follow the palette";
}

void ExpectPixels(UINT resource, COLORREF (*expected)(COLORREF, int, int), COLORREF glyph) {
    SCOPED_TRACE(testing::Message() << "bitmap " << resource);
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(resource));
    ASSERT_NE(bitmap, nullptr);
    const device::Surface* surface = device::BitmapSurface(bitmap);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->width, kStripWidth);
    ASSERT_EQ(surface->height, kCell);
    int wrong = 0;
    for (int x = 0; x < kStripWidth; ++x) {
        for (int y = 0; y < kCell; ++y) {
            const COLORREF want = expected(glyph, x, y);
            if (surface->Get(x, y) != want && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") of cell " << x / kCell << ": "
                              << std::hex << surface->Get(x, y) << " instead of " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    DeleteObject(bitmap);
}

COLORREF KeypadExpected(COLORREF, int x, int y) { return KeypadPixel(x, y); }

TEST(GlyphStrips, SchemeStripsAreFourBitFiles) {
    for (const StripCase& strip : kSchemeStrips) ExpectFourBitStrip(strip.resource);
}

TEST(GlyphStrips, KeypadIsAFourBitFile) {
    ExpectFourBitStrip(kKeypadBitmap);
}

TEST(GlyphStrips, SchemeStripsShowTheFontInTheirColour) {
    for (const StripCase& strip : kSchemeStrips) ExpectPixels(strip.resource, SchemePixel, strip.glyph);
}

TEST(GlyphStrips, KeypadShowsWhiteDigitsAndTheClearingDot) {
    ExpectPixels(kKeypadBitmap, KeypadExpected, kWhite);
}

// An icon group of a 32x32 and a 16x16 picture, each a complete image inside the
// resource: a BITMAPINFOHEADER of twice the height (colour rows, then the mask).
TEST(ProgramIcon, HoldsLargeAndSmallPictures) {
    const device::ResourceEntry* entry = device::FindResourceEntry("ICON", 101);
    ASSERT_NE(entry, nullptr);
    const unsigned char* ico = entry->data;
    ASSERT_GE(entry->size, 6u);
    EXPECT_EQ(Little(ico, 2), 0u);
    EXPECT_EQ(Little(ico + 2, 2), 1u) << "an icon, not a cursor";
    const uint32_t count = Little(ico + 4, 2);
    ASSERT_GE(entry->size, 6u + 16u * count);
    bool sizes[2] = {false, false};  // 32, 16
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* record = ico + 6 + 16 * i;
        const int side = record[0] == 0 ? 256 : record[0];
        EXPECT_EQ(record[1], record[0]) << "square";
        const uint32_t bytes = Little(record + 8, 4);
        const uint32_t offset = Little(record + 12, 4);
        ASSERT_LE(static_cast<size_t>(offset) + bytes, entry->size) << "image " << i;
        ASSERT_GE(bytes, 40u);
        const unsigned char* image = ico + offset;
        EXPECT_EQ(Little(image, 4), 40u);
        EXPECT_EQ(static_cast<int32_t>(Little(image + 4, 4)), side);
        EXPECT_EQ(static_cast<int32_t>(Little(image + 8, 4)), 2 * side);
        const uint32_t depth = Little(image + 14, 2);
        const size_t colourRow = (side * depth + 31) / 32 * 4;
        const size_t maskRow = (side + 31) / 32 * 4;
        const size_t palette = depth <= 8 ? (size_t{4} << depth) : 0;
        EXPECT_GE(bytes, 40 + palette + side * (colourRow + maskRow)) << "image " << i;
        if (side == 32) sizes[0] = true;
        if (side == 16) sizes[1] = true;
    }
    EXPECT_TRUE(sizes[0]) << "no 32x32 picture";
    EXPECT_TRUE(sizes[1]) << "no 16x16 picture";
}

}  // namespace
