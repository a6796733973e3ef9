// LoadBitmapW: the compiled-in glyph strips decode with their size and colours, and
// identifiers or names without a bitmap give none.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/internal.h"
#include "platform/resources/resources.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(ResourcesBitmap, GlyphStripLoadsByNumber) {
    // Standard clues: glyph colour 0x000080; digit 1's top row is .##. in cell 1.
    HBITMAP strip = LoadBitmapW(nullptr, MAKEINTRESOURCEW(137));
    ASSERT_NE(strip, nullptr);
    device::Surface* pixels = device::BitmapSurface(strip);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->width, 60);
    ASSERT_EQ(pixels->height, 6);
    EXPECT_EQ(pixels->Get(7, 0), kWhite);
    EXPECT_EQ(pixels->Get(8, 0), 0x000080u);
    EXPECT_EQ(pixels->Get(9, 0), 0x000080u);
    EXPECT_EQ(pixels->Get(10, 0), kWhite);
    EXPECT_EQ(pixels->Get(8, 5), kWhite) << "row 5 of every cell is white";
    DeleteObject(strip);
}

TEST(ResourcesBitmap, NothingForUnknownBitmaps) {
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(9999)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(40003)), nullptr) << "a string, not a bitmap";
    EXPECT_EQ(LoadBitmapW(nullptr, L"HI_RES_AWARE"), nullptr) << "a CEUX record, not a bitmap";
    EXPECT_EQ(LoadBitmapW(nullptr, nullptr), nullptr);
}

}  // namespace
