// Pictures of the open menu with its Color submenu in both languages, written to the
// build folder as menu_<language>_<W>x<H>.png for a person to look at, and the pixels
// that show the soft keys, the popup, the check mark and real Japanese glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/platform/menu_bar_fixture.h"

namespace {

using menu_test::MenuBarTest;

constexpr size_t kColorItem = 11;  // the Color submenu's item in the popup
constexpr size_t kNumPadItem = 12;
constexpr COLORREF kMenuWhite = RGB(255, 255, 255);

struct Shot {
    UINT record;
    const char* language;
    int width;
    int height;
};

class MenuScreenshot : public MenuBarTest, public ::testing::WithParamInterface<Shot> {};

// Pixels of a colour inside a rectangle of the screen.
int CountPixels(const RECT& area, COLORREF colour) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += device::ScreenPixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The darkest channel value of the grey pixels inside a rectangle (255 when all are
// white): text in black or grey on white is anti-aliased into greys between the two.
int Darkest(const RECT& area) {
    int darkest = 255;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = device::ScreenPixel(x, y);
            darkest = std::min({darkest, int{GetRValue(pixel)}, int{GetGValue(pixel)}, int{GetBValue(pixel)}});
        }
    }
    return darkest;
}

// Pixels of a rectangle that are neither of two colours (text, marks).
int CountOther(const RECT& area, COLORREF first, COLORREF second) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = device::ScreenPixel(x, y);
            count += pixel != first && pixel != second ? 1 : 0;
        }
    }
    return count;
}

TEST_P(MenuScreenshot, OpenMenuWithColorSubmenu) {
    const Shot shot = GetParam();
    MakeDevice(shot.width, shot.height);
    MakeWindowWithBar(shot.record);
    const int s = device::Scale();
    const RECT bar{0, shot.height - Bar(), shot.width, shot.height};
    const int labelPixels = CountOther(bar, device::kBarColour, device::kBarColour);
    EXPECT_GT(labelPixels, 20 * s) << "the soft keys' labels are drawn";

    // As the game does on a screen wider than tall.
    const bool landscape = shot.width > shot.height;
    if (landscape) EnableMenuItem(menu_test::Built().menu, IDM_NUM_PAD, MF_BYCOMMAND | MF_GRAYED);
    const POINT right = menu_test::KeyCentre(true);
    device::Tap(right.x, right.y);
    menu_test::TapRow(0, kColorItem);
    ASSERT_EQ(menu_test::OpenDepth(), 2u);
    const std::string path = std::string(KEZA_BINARY_DIR) + "/menu_" + shot.language + "_" +
                             std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
    ASSERT_TRUE(device::SaveScreenPng(path));

    const std::vector<device::MenuBox> boxes = device::OpenMenuBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const device::MenuBox& box : boxes) {
        EXPECT_GE(box.frame.left, 0);
        EXPECT_LE(box.frame.right, shot.width);
        EXPECT_GE(box.frame.top, 0);
        EXPECT_LE(box.frame.bottom, shot.height - Bar()) << "menus stay above the bar";
    }
    // Beside its menu and level with its item: moved up only as far as the bar needs.
    const RECT item = boxes[0].rows[kColorItem];
    EXPECT_TRUE(boxes[1].frame.right <= boxes[0].frame.left || boxes[1].frame.left >= boxes[0].frame.right);
    EXPECT_LE(boxes[1].frame.top, item.top);
    EXPECT_GE(boxes[1].frame.bottom, item.bottom);
    EXPECT_EQ(boxes[1].frame.bottom, shot.height - Bar()) << "low in the popup, so moved up to the bar";
    // The check mark of "Standard" in the check column, and text in every row.
    const RECT standard = boxes[1].rows[0];
    const RECT checkColumn{standard.left, standard.top, standard.left + 16 * s, standard.bottom};
    EXPECT_GT(CountOther(checkColumn, kMenuWhite, kMenuWhite), 8 * s) << "check mark";
    const RECT red = boxes[1].rows[1];
    EXPECT_EQ(CountOther({red.left, red.top, red.left + 16 * s, red.bottom}, kMenuWhite, kMenuWhite), 0)
        << "no check mark on Red";
    for (const RECT& row : boxes[1].rows) {
        EXPECT_GT(CountOther({row.left + 16 * s, row.top, row.right, row.bottom}, kMenuWhite, kMenuWhite), 10 * s);
    }
    EXPECT_GT(CountPixels(boxes[0].rows[kColorItem], RGB(0, 48, 128)), 0) << "the opened item is highlighted";
    // Text is black, a greyed item's grey: its edges blend into the white, its strokes
    // come near the colour itself, and greyed text is nowhere darker than its grey.
    const RECT numPad = boxes[0].rows[kNumPadItem];
    const int greyedText = 160;
    const int nearBlack = 64;
    if (landscape) {
        EXPECT_GE(Darkest(numPad), greyedText - 1);
        EXPECT_LT(Darkest(numPad), 255) << "greyed, not missing";
    } else {
        EXPECT_LE(Darkest(numPad), nearBlack);
    }
    EXPECT_LE(Darkest(boxes[0].rows[0]), nearBlack);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenshot,
                         ::testing::Values(Shot{IDR_MENUBAR_EN, "en", 240, 320}, Shot{IDR_MENUBAR_JA, "ja", 240, 320},
                                           Shot{IDR_MENUBAR_EN, "en", 480, 640}, Shot{IDR_MENUBAR_JA, "ja", 320, 240}),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(MenuBarTest, SubmenuTooWideForEitherSideLiesOverItsMenu) {
    constexpr size_t kEraserItem = 8;
    MakeWindowWithBar(IDR_MENUBAR_EN);
    const POINT right = menu_test::KeyCentre(true);
    device::Tap(right.x, right.y);
    menu_test::TapRow(0, kEraserItem);
    ASSERT_TRUE(device::SaveScreenPng(std::string(KEZA_BINARY_DIR) + "/menu_en_eraser_240x320.png"));
    const std::vector<device::MenuBox> boxes = device::OpenMenuBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const int width = boxes[1].frame.right - boxes[1].frame.left;
    EXPECT_GT(width, boxes[0].frame.left) << "no room on the left";
    EXPECT_EQ(boxes[1].frame.right, 240) << "over the menu, on its wider side";
    EXPECT_EQ(boxes[1].frame.top, boxes[0].rows[kEraserItem].top - 1);
}

TEST_F(MenuBarTest, EveryCharacterOfTheJapaneseBarHasARealGlyph) {
    MakeWindowWithBar(IDR_MENUBAR_JA);
    std::wstring texts;
    for (const std::wstring& label : device::SoftKeyLabels()) texts += label;
    for (const device::MenuItemRecord& item : device::MenuItems()) texts += item.text;
    ASSERT_GT(texts.size(), 80u);
    for (wchar_t c : texts) EXPECT_TRUE(device::FontHasGlyph(c)) << std::hex << static_cast<int>(c);
}

}  // namespace
