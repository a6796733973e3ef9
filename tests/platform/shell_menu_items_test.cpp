// Check marks, greying and deletion by command: they reach the items of submenus, report
// missing items, leave separators, submenu items and other menus alone, and change what
// MenuItems shows and what a tap, Enter or ChooseMenuItem can choose.
#include <gtest/gtest.h>

#include "tests/platform/menu_bar_fixture.h"

namespace {

using menu_test::Built;
using menu_test::MenuBarTest;

// Each test builds a window with a menu bar, changes items through the menu calls and checks the
// effect from several sides: the value returned, the records of MenuItems, and the commands that
// taps, keys or ChooseMenuItem bring in. The calls name an item by its command, but taps and the
// highlight name it by its row, so the row constants must follow the popup's layout. kMissing is
// what CheckMenuItem returns for an item it cannot find, as 0 already means unchecked.
constexpr DWORD kMissing = static_cast<DWORD>(-1);
constexpr size_t kHintRow = 9;    // rows of the popup, separators included
constexpr size_t kNumPadRow = 12;
constexpr size_t kAboutRow = 14;

// The pointer leads into the vector passed in, so with a temporary vector it must be used within
// the same expression. Null means not found, and id 0 would find just the first of the separators
// and submenu items.
const device::MenuItemRecord* Item(const std::vector<device::MenuItemRecord>& items, UINT id) {
    for (const device::MenuItemRecord& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

void OpenPopup() {
    const POINT right = menu_test::KeyCentre(true);
    device::Tap(right.x, right.y);
    ASSERT_TRUE(menu_test::PopupOpen());
}

TEST_F(MenuBarTest, CheckMarksReachSubmenusAndReportTheStateBefore) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    const HMENU menu = Built().menu;
    // Standard starts out checked in the resource, so the same call made twice returns first
    // MF_CHECKED, then MF_UNCHECKED: the result is the state before the call.
    EXPECT_EQ(CheckMenuItem(menu, IDM_COLOUR_STANDARD, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, IDM_COLOUR_STANDARD, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, IDM_COLOUR_GRAY, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, IDM_NUM_PAD, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    const std::vector<device::MenuItemRecord> items = device::MenuItems();
    EXPECT_FALSE(Item(items, IDM_COLOUR_STANDARD)->checked);
    EXPECT_TRUE(Item(items, IDM_COLOUR_GRAY)->checked);
    EXPECT_TRUE(Item(items, IDM_NUM_PAD)->checked);
    int checked = 0;
    for (const device::MenuItemRecord& item : items) checked += item.checked ? 1 : 0;
    EXPECT_EQ(checked, 2) << "nothing else changed";
}

TEST_F(MenuBarTest, CallsForItemsTheMenuDoesNotHoldChangeNothing) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    const HMENU menu = Built().menu;
    const std::vector<device::MenuItemRecord> before = device::MenuItems();
    // Its address is a handle that is not null yet belongs to no menu.
    int notAMenu = 0;
    struct Case {
        HMENU menu;
        UINT id;
        UINT flags;
        const char* what;
    };
    // The popup does have a row 1, so the last case is refused for its MF_BYPOSITION flag and not
    // for a position out of range.
    const Case cases[] = {
        {nullptr, IDM_NUM_PAD, MF_BYCOMMAND, "a null menu"},
        {reinterpret_cast<HMENU>(&notAMenu), IDM_NUM_PAD, MF_BYCOMMAND, "no menu at all"},
        {menu, 12345, MF_BYCOMMAND, "an unknown command"},
        {menu, 0, MF_BYCOMMAND, "0, which separators and submenu items carry"},
        {menu, IDM_NOTE, MF_BYCOMMAND, "the left key's item, which lies outside the popup"},
        {menu, 1, MF_BYPOSITION, "addressing by position"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckMenuItem(c.menu, c.id, c.flags | MF_CHECKED), kMissing) << c.what;
        EXPECT_FALSE(EnableMenuItem(c.menu, c.id, c.flags | MF_GRAYED)) << c.what;
        EXPECT_FALSE(DeleteMenu(c.menu, c.id, c.flags)) << c.what;
    }
    const std::vector<device::MenuItemRecord> after = device::MenuItems();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].id, before[i].id);
        EXPECT_EQ(after[i].checked, before[i].checked) << i;
        EXPECT_EQ(after[i].grayed, before[i].grayed) << i;
    }
}

TEST_F(MenuBarTest, GreyedItemsShowAndCannotBeChosen) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    const HMENU menu = Built().menu;
    EXPECT_TRUE(EnableMenuItem(menu, IDM_HINT, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_TRUE(EnableMenuItem(menu, IDM_CLEAR_INCORRECT, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_TRUE(Item(device::MenuItems(), IDM_HINT)->grayed);
    EXPECT_TRUE(Item(device::MenuItems(), IDM_CLEAR_INCORRECT)->grayed);

    EXPECT_FALSE(device::ChooseMenuItem(IDM_HINT));
    EXPECT_FALSE(device::ChooseMenuItem(IDM_CLEAR_INCORRECT)) << "in a submenu";
    EXPECT_FALSE(menu_test::PopupOpen()) << "a refused choice taps nothing";
    OpenPopup();
    menu_test::TapRow(0, kHintRow);
    EXPECT_TRUE(menu_test::PopupOpen());
    // By keys: the highlight may rest on the greyed item, but Enter chooses nothing.
    menu_test::Press(VK_F2);
    // The popup is still open from the tap: the first F2 closes it and this one opens it afresh.
    menu_test::Press(VK_F2);
    // Seven presses reach row 9, because Down passes over separators while row numbers count them.
    for (int i = 0; i < 7; ++i) menu_test::Press(VK_DOWN);
    EXPECT_EQ(device::Shell().open[0].highlight, static_cast<int>(kHintRow));
    menu_test::Press(VK_RETURN);
    EXPECT_TRUE(menu_test::PopupOpen());
    EXPECT_TRUE(menu_test::Commands().empty());

    // The popup stays open through this, so the tap that follows shows that the row takes its new
    // state without being reopened.
    EXPECT_TRUE(EnableMenuItem(menu, IDM_HINT, MF_BYCOMMAND | MF_ENABLED));
    EXPECT_FALSE(Item(device::MenuItems(), IDM_HINT)->grayed);
    menu_test::TapRow(0, kHintRow);
    EXPECT_EQ(menu_test::Commands(), std::vector<UINT>{IDM_HINT});
}

TEST_F(MenuBarTest, DisabledItemsAreNotGreyedButCannotBeChosen) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    // MF_DISABLED and MF_GRAYED are separate bits: either one blocks the choice, but only
    // MF_GRAYED sets the record's grayed.
    EXPECT_TRUE(EnableMenuItem(Built().menu, IDM_ABOUT, MF_BYCOMMAND | MF_DISABLED));
    EXPECT_FALSE(Item(device::MenuItems(), IDM_ABOUT)->grayed);
    EXPECT_FALSE(device::ChooseMenuItem(IDM_ABOUT));
    OpenPopup();
    menu_test::TapRow(0, kAboutRow);
    EXPECT_TRUE(menu_test::Commands().empty());
}

TEST_F(MenuBarTest, DeletedItemsLeaveTheMenu) {
    MakeWindowWithBar(IDR_MENUBAR_JA);
    const HMENU menu = Built().menu;
    const size_t count = device::MenuItems().size();
    EXPECT_TRUE(DeleteMenu(menu, IDM_NUM_PAD, MF_BYCOMMAND));
    EXPECT_TRUE(DeleteMenu(menu, IDM_COLOUR_CUSTOM, MF_BYCOMMAND)) << "in a submenu";
    // MenuItems lists the items of submenus too, so both deletions lower the count.
    EXPECT_EQ(device::MenuItems().size(), count - 2);
    EXPECT_EQ(Item(device::MenuItems(), IDM_NUM_PAD), nullptr);
    EXPECT_EQ(Item(device::MenuItems(), IDM_COLOUR_CUSTOM), nullptr);
    // Gone for every later call, as on a screen where the game deletes it.
    EXPECT_FALSE(DeleteMenu(menu, IDM_NUM_PAD, MF_BYCOMMAND));
    EXPECT_EQ(CheckMenuItem(menu, IDM_NUM_PAD, MF_BYCOMMAND | MF_CHECKED), kMissing);
    EXPECT_FALSE(EnableMenuItem(menu, IDM_NUM_PAD, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_FALSE(device::ChooseMenuItem(IDM_NUM_PAD));
    // The rows close up: the separator before About now sits where Num.Pad was.
    OpenPopup();
    menu_test::TapRow(0, kNumPadRow);
    EXPECT_TRUE(menu_test::PopupOpen());
    // About moves from row 14 to 13. The item deleted from the submenu shifts no row of the popup.
    menu_test::TapRow(0, kNumPadRow + 1);
    EXPECT_EQ(menu_test::Commands(), std::vector<UINT>{IDM_ABOUT});
}

TEST_F(MenuBarTest, DeletingWhileOpenKeepsTheHighlightOnItsItem) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    menu_test::Press(VK_F2);
    // The first Up lands on the bottom row; the third goes from row 14 to 12, over the separator
    // between them.
    for (int i = 0; i < 3; ++i) menu_test::Press(VK_UP);  // Version/Exit, About, Num.Pad
    EXPECT_EQ(device::Shell().open[0].highlight, static_cast<int>(kNumPadRow));
    // Hint is row 9, above the highlight, so Num.Pad moves from row 12 to 11. A highlight left at
    // 12 would be on the separator, and Enter would not choose Num.Pad.
    EXPECT_TRUE(DeleteMenu(Built().menu, IDM_HINT, MF_BYCOMMAND));
    menu_test::Press(VK_RETURN);
    EXPECT_EQ(menu_test::Commands(), std::vector<UINT>{IDM_NUM_PAD});
}

TEST_F(MenuBarTest, ChangesWhileOpenAreDrawn) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    OpenPopup();
    const RECT row = device::OpenMenuBoxes()[0].rows[kNumPadRow];
    auto markPixels = [&] {
        int count = 0;
        for (int y = row.top; y < row.bottom; ++y) {
            for (int x = row.left; x < row.left + 16; ++x) count += device::ScreenPixel(x, y) != RGB(255, 255, 255);
        }
        return count;
    };
    EXPECT_EQ(markPixels(), 0);
    // Nothing is tapped or reopened between this call and the next count, so the call alone has to
    // bring the mark to the screen.
    CheckMenuItem(Built().menu, IDM_NUM_PAD, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_GT(markPixels(), 8);
}

}  // namespace
