// Decoding menu templates, the form the resource compiler writes menus in: items with
// their flags, commands and UTF-8 texts, nested popups, and every way a template can be
// broken, each refused as a whole without reading past its end.
#include <gtest/gtest.h>

#include <vector>

#include "platform/shell/shell_state.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kPopupEnd = 0x90;  // flags 0x0010 popup | 0x0080 last of its menu
constexpr unsigned char kEnd = 0x80;

HMENU Decode(const Bytes& bytes) { return device::DecodeMenuTemplate(bytes.data(), bytes.size()); }

// n popups, each the last item of the one before, around one command.
Bytes Nested(int n) {
    Bytes bytes;
    for (int i = 0; i < n; ++i) bytes.insert(bytes.end(), {kPopupEnd, 0x00, 'P', 0x00});
    bytes.insert(bytes.end(), {kEnd, 0x00, 0x07, 0x00, 'C', 0x00});
    return bytes;
}

TEST(ShellMenuTemplate, ItemsFlagsAndPopupsAreRead) {
    const Bytes bytes = {
        0x09, 0x00, 0x01, 0x80, 'A', 0x00,            // checked and greyed, command 0x8001
        0x00, 0x08, 0x05, 0x00, 0x00,                 // a separator: its word is no command
        kPopupEnd, 0x00, 0xE8, 0x89, 0xB2, 0x00,      // the popup "色", last of the top level
        kEnd, 0x00, 0x02, 0x00, 'B', 'c', 0x00,       // its only item
    };
    const DeviceMenu* menu = device::LiveMenu(Decode(bytes));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 3u);
    EXPECT_EQ(menu->items[0].id, 0x8001u);
    EXPECT_EQ(menu->items[0].text, L"A");
    EXPECT_TRUE(menu->items[0].checked);
    EXPECT_TRUE(menu->items[0].grayed);
    EXPECT_TRUE(menu->items[1].separator);
    EXPECT_EQ(menu->items[1].id, 0u);
    EXPECT_EQ(menu->items[2].text, L"色");
    EXPECT_EQ(menu->items[2].id, 0u);
    const DeviceMenu* popup = device::LiveMenu(menu->items[2].submenu);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 1u);
    EXPECT_EQ(popup->items[0].id, 2u);
    EXPECT_EQ(popup->items[0].text, L"Bc");
    EXPECT_FALSE(popup->items[0].checked);
}

TEST(ShellMenuTemplate, EightLevelsOfSubmenusAreRead) {
    ASSERT_NE(Decode(Nested(8)), nullptr);
}

TEST(ShellMenuTemplate, BrokenTemplatesAreRefused) {
    Bytes trailing = Nested(0);
    trailing.push_back(0x00);
    struct Case {
        Bytes bytes;
        const char* why;
    };
    const Case cases[] = {
        {{}, "empty"},
        {{kEnd}, "half a flags word"},
        {{kEnd, 0x00, 0x01}, "half a command word"},
        {{kEnd, 0x00, 0x01, 0x00, 'A', 'B'}, "a text without its 0 byte"},
        {{0x00, 0x00, 0x01, 0x00, 'A', 0x00}, "the top level never ends"},
        {{kPopupEnd, 0x00, 'P', 0x00}, "a popup without items"},
        {{kEnd, 0x01, 0x01, 0x00, 'A', 0x00}, "an unknown flag (0x0100)"},
        {{kPopupEnd, 0x08, 'P', 0x00, kEnd, 0x00, 0x01, 0x00, 'A', 0x00}, "a popup that is a separator"},
        {trailing, "bytes after the end"},
        {Nested(9), "nine levels of submenus"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), nullptr) << c.why;
    EXPECT_EQ(device::DecodeMenuTemplate(nullptr, 4), nullptr);
}

}  // namespace
