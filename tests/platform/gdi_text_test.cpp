// Text as the controls draw it: one line inside its box in the given colour, aligned
// left, centred or right, clipped to the box and the surface; a font file that holds
// real Japanese glyphs; the system face of each language; and the pixel height of
// fonts from their descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/device.h"
#include "platform/internal.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using device::Align;
using gdi_test::kWhite;

constexpr COLORREF kInk = RGB(180, 20, 30);

class GdiText : public gdi_test::GdiTest {};

// The bounding box of the pixels that are no longer white (left > right when none).
RECT InkBounds(const device::Surface& surface) {
    RECT bounds{surface.width, surface.height, -1, -1};
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            if (surface.Get(x, y) == kWhite) continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x);
            bounds.bottom = std::max<LONG>(bounds.bottom, y);
        }
    }
    return bounds;
}

bool Inside(RECT box, int x, int y) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; }

TEST_F(GdiText, TextInksItsBoxInTheColourAndNothingElse) {
    const RECT box{20, 10, 140, 40};
    device::Surface surface;
    surface.Resize(200, 60, kWhite);
    device::DrawTextLine(surface, box, L"Keza", 20, kInk, Align::Left);
    int solid = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const COLORREF pixel = surface.Get(x, y);
            if (!Inside(box, x, y)) {
                ASSERT_EQ(pixel, kWhite) << x << "," << y;
                continue;
            }
            if (pixel == kInk) ++solid;
            // Glyph edges blend the colour into the white below, channel by channel.
            EXPECT_GE(GetRValue(pixel), GetRValue(kInk));
            EXPECT_GE(GetGValue(pixel), GetGValue(kInk));
            EXPECT_GE(GetBValue(pixel), GetBValue(kInk));
        }
    }
    EXPECT_GT(solid, 20);
}

TEST_F(GdiText, AlignmentPlacesTheInkInTheBox) {
    const RECT box{10, 5, 190, 35};
    const int width = device::TextWidth(L"Keza", 20);
    ASSERT_GT(width, 20);
    ASSERT_LT(width, 120);
    struct Case {
        Align align;
        int expectedLeft;  // where the line starts
    };
    const Case cases[] = {{Align::Left, box.left},
                          {Align::Centre, box.left + (box.right - box.left - width) / 2},
                          {Align::Right, box.right - width}};
    for (const Case& c : cases) {
        device::Surface surface;
        surface.Resize(200, 40, kWhite);
        device::DrawTextLine(surface, box, L"Keza", 20, kInk, c.align);
        const RECT ink = InkBounds(surface);
        ASSERT_LE(ink.left, ink.right) << static_cast<int>(c.align);
        // The ink lies within the line's advance, give or take a side bearing.
        EXPECT_GE(ink.left, c.expectedLeft - 1) << static_cast<int>(c.align);
        EXPECT_LE(ink.left, c.expectedLeft + 4) << static_cast<int>(c.align);
        EXPECT_LE(ink.right, c.expectedLeft + width) << static_cast<int>(c.align);
        EXPECT_GE(ink.right, c.expectedLeft + width - 5) << static_cast<int>(c.align);
    }
}

TEST_F(GdiText, TheLineFitsBoxesOfItsPixelHeight) {
    for (int height : {10, 13, 16, 26, 40}) {
        const RECT box{4, 10, 190, 10 + height};
        device::Surface surface;
        surface.Resize(200, 80, kWhite);
        device::DrawTextLine(surface, box, L"Kgj\u65B0", height, kInk, Align::Left);
        const RECT ink = InkBounds(surface);
        ASSERT_LE(ink.top, ink.bottom) << height;
        EXPECT_GE(ink.top, box.top) << height;
        EXPECT_LT(ink.bottom, box.bottom) << height;
        // Taller fonts make taller ink.
        EXPECT_GE(ink.bottom - ink.top + 1, height / 2) << height;
    }
}

TEST_F(GdiText, ClippingKeepsTextInsideBoxAndSurface) {
    struct Case {
        const char* name;
        RECT box;
    };
    const Case cases[] = {
        {"narrower than the text", {20, 5, 32, 30}},
        {"over the top left corner", {-30, -12, 25, 14}},
        {"over the bottom right corner", {70, 20, 150, 60}},
        {"entirely outside", {300, 300, 400, 330}},
        {"inverted", {60, 30, 20, 5}},
    };
    for (const Case& c : cases) {
        device::Surface surface;
        surface.Resize(90, 36, kWhite);
        device::DrawTextLine(surface, c.box, L"Keza \u65B0\u3057\u3044", 24, kInk, Align::Left);
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                if (!Inside(c.box, x, y)) {
                    ASSERT_EQ(surface.Get(x, y), kWhite) << c.name << " " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(GdiText, JapaneseTextHasRealGlyphs) {
    EXPECT_TRUE(device::FontHasGlyph(L'\u65B0'));  // 新
    EXPECT_TRUE(device::FontHasGlyph(L'\u30B2'));  // ゲ
    EXPECT_TRUE(device::FontHasGlyph(L'K'));
    EXPECT_FALSE(device::FontHasGlyph(static_cast<wchar_t>(0x0378)));  // unassigned
    const std::string path = device::FontPath();
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::exists(path)) << path;

    device::Surface surface;
    surface.Resize(120, 30, kWhite);
    device::DrawTextLine(surface, {0, 0, 120, 30}, L"\u65B0\u3057\u3044\u30B2\u30FC\u30E0", 20, kInk, Align::Left);
    const RECT ink = InkBounds(surface);
    EXPECT_GT(ink.right - ink.left, 60);  // six full-width characters
}

// The pixels a line draws in a box of its own.
device::Surface Drawn(const std::wstring& text) {
    device::Surface surface;
    surface.Resize(40, 24, kWhite);
    device::DrawTextLine(surface, {0, 0, 40, 24}, text, 20, kInk, Align::Left);
    return surface;
}

// How far right the ink's lower half lies of its upper half, in pixels: a backslash
// leans, a yen sign stands upright on its stem.
double Lean(const device::Surface& surface) {
    const RECT ink = InkBounds(surface);
    const int middle = (ink.top + ink.bottom) / 2;
    double sum[2] = {0, 0};
    int count[2] = {0, 0};
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            if (surface.Get(x, y) == kWhite) continue;
            sum[y > middle] += x;
            ++count[y > middle];
        }
    }
    return count[0] == 0 || count[1] == 0 ? 0 : sum[1] / count[1] - sum[0] / count[0];
}

// The English device's system face is a Latin one, whose backslash is a backslash,
// with the Japanese face behind it for the characters it lacks; the Japanese device
// draws everything with the Japanese face, whose backslash is the yen sign.
TEST_F(GdiText, EachLanguageHasItsSystemFace) {
    for (const device::Locale locale : {device::Locale::English, device::Locale::Japanese}) {
        const bool english = locale == device::Locale::English;
        SCOPED_TRACE(english ? "English" : "Japanese");
        profile.locale = locale;
        ResetWith(profile);
        if (english) {
            EXPECT_NE(device::FontPath().find("DejaVuSans"), std::string::npos) << device::FontPath();
        }
        const double backslash = Lean(Drawn(L"\\"));
        if (english) {
            EXPECT_GT(backslash, 1.5) << "a backslash";
        } else {
            EXPECT_LT(std::abs(backslash), 0.5) << "the yen sign";
            EXPECT_LT(std::abs(Lean(Drawn(L"\u00A5"))), 0.5) << "the yen sign's own character";
        }
        EXPECT_LT(Lean(Drawn(L"/")), -1.5) << "a slash leans the other way";
        // Japanese text has real glyphs either way, never the missing-glyph box.
        const std::vector<COLORREF> box = Drawn(L"\u0378").pixels;  // unassigned
        for (const wchar_t* text : {L"\u65B0", L"\u30B2", L"\u30E1\u30CB\u30E5\u30FC"}) {
            EXPECT_TRUE(device::FontHasGlyph(text[0]));
            EXPECT_NE(Drawn(text).pixels, box);
        }
    }
}

TEST_F(GdiText, WidthsGrowWithTheText) {
    EXPECT_EQ(device::TextWidth(L"", 20), 0);
    const int one = device::TextWidth(L"Keza", 20);
    const int two = device::TextWidth(L"KezaKeza", 20);
    EXPECT_GT(one, 0);
    EXPECT_GE(two, 2 * one - 2);
    EXPECT_LE(two, 2 * one + 2);
    EXPECT_GT(device::TextWidth(L"Keza", 40), one);
    // Only the first line counts.
    EXPECT_EQ(device::TextWidth(L"Keza\nKezaKeza", 20), one);
    device::Surface surface;
    surface.Resize(40, 20, kWhite);
    device::DrawTextLine(surface, {0, 0, 40, 20}, L"", 20, kInk, Align::Left);
    EXPECT_EQ(InkBounds(surface).right, -1);
}

TEST_F(GdiText, FontPixelHeightComesFromTheDescription) {
    struct Case {
        int screenWidth;
        int screenHeight;
        LONG lfHeight;
        int expected;
    };
    const Case cases[] = {{240, 320, 26, 26}, {240, 320, -13, 13}, {240, 320, 0, 12},
                          {480, 640, 0, 24},  {480, 640, 26, 26}};
    for (const Case& c : cases) {
        device::Profile next;
        next.width = c.screenWidth;
        next.height = c.screenHeight;
        ResetWith(next);
        LOGFONTW description{};
        description.lfHeight = c.lfHeight;
        HFONT font = CreateFontIndirectW(&description);
        EXPECT_EQ(device::FontPixelHeight(font), c.expected) << c.lfHeight;
        EXPECT_EQ(device::FontPixelHeight(GetStockObject(SYSTEM_FONT)), 12 * device::Scale());
        DeleteObject(font);
        EXPECT_EQ(device::FontPixelHeight(font), 12 * device::Scale());
    }
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
    EXPECT_EQ(device::CurrentFont(nullptr), nullptr);
}

}  // namespace
