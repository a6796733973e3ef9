// Input to the menu bar: taps on the soft keys, the popup, its submenus, separators and
// outside it; F1, F2 and the keys of the open popup, which never reach the window then;
// the commands posted to the bar's window; the program's timers and paints while the
// popup is open; SoftKey and ChooseMenuItem, which tap as a person would.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/menu_bar_fixture.h"

namespace {

using menu_test::Built;
using menu_test::Commands;
using menu_test::MenuBarTest;
using menu_test::OpenDepth;
using menu_test::PopupOpen;
using menu_test::Press;
using menu_test::TapRow;

// Rows of the popup, separators included.
constexpr size_t kNewGameRow = 0;
constexpr size_t kSeparatorRow = 3;
constexpr size_t kEraserRow = 8;
// Eraser's three items live in a menu of their own and do not move the rows after it: Hint is 9, a
// separator is 10 and Color is 11.
constexpr size_t kColorRow = 11;
constexpr size_t kBlueRow = 2;  // in the Color submenu

// Taps the middle of the right soft key for true and of the left one for false. The position is
// asked for at each call and not kept.
void TapKey(bool right) {
    const POINT key = menu_test::KeyCentre(right);
    device::Tap(key.x, key.y);
}

// The left key can be used by a tap, by F1 and by SoftKey. All three must end in the same posted
// command, so the log holds IDM_NOTE three times and neither the tap nor the key itself.
TEST_F(MenuBarTest, LeftKeyPostsItsCommandToTheWindow) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    TapKey(false);
    Press(VK_F1);
    device::SoftKey(false);
    EXPECT_EQ(Commands(), (std::vector<UINT>{IDM_NOTE, IDM_NOTE, IDM_NOTE}));
    for (const window_test::Logged& command : window_test::Messages(WM_COMMAND)) {
        EXPECT_EQ(command.window, window);
        EXPECT_EQ(command.lParam, 0);
    }
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 0u) << "the key took the tap";
    EXPECT_EQ(window_test::Count(WM_KEYDOWN), 0u) << "the bar took F1";
}

TEST_F(MenuBarTest, RightKeyOpensAndClosesThePopup) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    TapKey(true);
    ASSERT_TRUE(PopupOpen());
    // The frame is copied while the popup is open, because the same pixel is read again after
    // closing, when there is no open box left to ask.
    const RECT frame = device::OpenMenuBoxes()[0].frame;
    const int y = (frame.top + frame.bottom) / 2;
    EXPECT_EQ(device::ScreenPixel(frame.left, y), RGB(0, 0, 0)) << "the popup's frame is drawn";
    // A highlight of -1 means that no row is marked. The popup opened with F2 further down starts
    // at row 0, so that the arrow keys have a place to move from.
    EXPECT_EQ(device::Shell().open[0].highlight, -1) << "a tap opens without a highlight";
    TapKey(true);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(device::ScreenPixel(frame.left, y), window_test::kWhite) << "the window shows again";
    // SoftKey opens the popup and F2 closes it, so the ways of using the right key act on one
    // state and can be mixed freely.
    device::SoftKey(true);
    EXPECT_TRUE(PopupOpen());
    Press(VK_F2);
    EXPECT_FALSE(PopupOpen());
    Press(VK_F2);
    EXPECT_EQ(device::Shell().open[0].highlight, 0) << "a key opens on the first item";
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN) + window_test::Count(WM_KEYDOWN), 0u);
}

TEST_F(MenuBarTest, TapsChooseItemsAndOpenSubmenus) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    TapKey(true);
    TapRow(0, kNewGameRow);
    EXPECT_FALSE(PopupOpen());
    TapKey(true);
    TapRow(0, kColorRow);
    ASSERT_EQ(OpenDepth(), 2u);
    // Only one submenu is open at a time: the depth stays 2 while the menu at the second level
    // changes. The handle is therefore compared too, as the depth alone would not show the
    // exchange.
    TapRow(0, kEraserRow);  // another submenu item of the popup: the Color submenu gives way
    ASSERT_EQ(OpenDepth(), 2u);
    EXPECT_EQ(device::Shell().open[1].menu, device::LiveMenu(Built().menu)->items[kEraserRow].submenu);
    // Row 1 of the Eraser submenu is the command that clears the notes of the whole board.
    // Choosing it closes both levels at once.
    TapRow(1, 1);
    EXPECT_FALSE(PopupOpen());
    TapKey(true);
    TapRow(0, kColorRow);
    TapRow(1, kBlueRow);
    EXPECT_EQ(Commands(), (std::vector<UINT>{IDM_NEW_GAME, IDM_CLEAR_BOARD_NOTES, IDM_COLOUR_BLUE}));
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 0u);
}

TEST_F(MenuBarTest, SeparatorsAndTheFrameTakeTapsThatDoNothing) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    TapKey(true);
    // The submenu is opened first so that a depth of 2 afterwards proves that neither tap closed
    // even the inner level.
    TapRow(0, kColorRow);
    TapRow(0, kSeparatorRow);
    const RECT frame = device::OpenMenuBoxes()[0].frame;
    // A rectangle's right edge is exclusive, so right - 1 is the last column that still belongs to
    // the frame.
    device::Tap(frame.right - 1, (frame.top + frame.bottom) / 2);
    EXPECT_EQ(OpenDepth(), 2u) << "nothing closed";
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, TapsOutsideTheMenusCloseThemAndGoNoFurther) {
    // Two points away from the keys and the centre of the left key, which has a command of its own
    // when the popup is closed.
    const POINT outside[] = {{10, 100}, {10, 5}, menu_test::KeyCentre(false)};
    MakeWindowWithBar(IDR_MENUBAR_EN);
    for (const POINT& at : outside) {
        TapKey(true);
        // With a submenu open as well, one tap outside has to close both levels, not just the
        // inner one.
        TapRow(0, kColorRow);
        device::Tap(at.x, at.y);
        EXPECT_FALSE(PopupOpen()) << at.x << "," << at.y;
    }
    EXPECT_TRUE(Commands().empty()) << "the left key closes the popup and posts nothing";
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 0u);
    // The same point that was swallowed in the loop now reaches the window, so the earlier count
    // of 0 came from the open popup and not from the place tapped.
    device::Tap(10, 100);
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 1u) << "with the popup closed, the window gets taps";
}

// One key sequence and the state it must lead to. A depth of 0 means that everything closed; the
// highlight is then not compared, and the table writes -1 for it.
struct KeyCase {
    const char* name;
    std::vector<UINT> keys;  // after F2 opened the popup on its first item
    size_t depth;            // open menus afterwards
    int highlight;           // in the innermost open menu
    UINT command;            // posted, or 0
};

// Runs one test body for each row of the key table, with a newly built bar each time.
class PopupKeys : public MenuBarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PopupKeys, MoveOpenCloseAndChoose) {
    const KeyCase& c = GetParam();
    MakeWindowWithBar(IDR_MENUBAR_EN);
    Press(VK_F2);
    for (UINT vk : c.keys) Press(vk);
    EXPECT_EQ(OpenDepth(), c.depth);
    // With no menu open there is no innermost one, and back() on an empty list is undefined.
    if (c.depth > 0) {
        EXPECT_EQ(device::Shell().open.back().highlight, c.highlight);
    }
    EXPECT_EQ(Commands(), c.command == 0 ? std::vector<UINT>{} : std::vector<UINT>{c.command});
    // The F2 that opened the popup counts here as well: the bar took both its press and its
    // release.
    EXPECT_EQ(window_test::Count(WM_KEYDOWN) + window_test::Count(WM_KEYUP), 0u) << "no key reached the window";
}

const UINT kDown = VK_DOWN;
const UINT kUp = VK_UP;
// Moves start at row 0 and pass over separators. Three times down goes 1, 2, 4 and six times down
// goes on to 5, 6 and 8, the Eraser row. Up from 0 wraps to 15, and four times up goes 15, 14, 12,
// 11, which is the Color row.
const KeyCase kKeyCases[] = {
    {"DownMoves", {kDown}, 1, 1, 0},
    {"DownSkipsSeparators", {kDown, kDown, kDown}, 1, 4, 0},
    {"UpWrapsToTheLastItem", {kUp}, 1, 15, 0},
    {"DownWrapsToTheFirstItem", {kUp, kDown}, 1, 0, 0},
    {"EnterChooses", {kDown, VK_RETURN}, 0, -1, IDM_NEW_GAME_HARD},
    {"EnterOpensASubmenuOnItsFirstItem",
     {kDown, kDown, kDown, kDown, kDown, kDown, VK_RETURN}, 2, 0, 0},
    {"RightOpensASubmenu", {kUp, kUp, kUp, kUp, VK_RIGHT, kDown}, 2, 1, 0},
    {"RightOnACommandDoesNothing", {VK_RIGHT}, 1, 0, 0},
    {"EnterInTheSubmenuChooses", {kUp, kUp, kUp, kUp, VK_RIGHT, kDown, kDown, VK_RETURN}, 0, -1,
     IDM_COLOUR_BLUE},
    {"LeftClosesTheSubmenu", {kUp, kUp, kUp, kUp, VK_RIGHT, VK_LEFT}, 1, static_cast<int>(kColorRow), 0},
    {"LeftInThePopupDoesNothing", {kDown, VK_LEFT}, 1, 1, 0},
    {"EscClosesTheSubmenuThenThePopup", {kUp, kUp, kUp, kUp, VK_RIGHT, VK_ESCAPE}, 1,
     static_cast<int>(kColorRow), 0},
    {"EscClosesThePopup", {kDown, VK_ESCAPE}, 0, -1, 0},
    {"F1ClosesThePopup", {kDown, VK_F1}, 0, -1, 0},
    {"OtherKeysAreSwallowed", {'5', VK_BACK, VK_F8}, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, PopupKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, KeysReachTheWindowWhileThePopupIsClosed) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    Press('5');
    Press(VK_DOWN);
    // Each Press is a key going down and up again, so two keys give two of both messages.
    EXPECT_EQ(window_test::Count(WM_KEYDOWN), 2u);
    EXPECT_EQ(window_test::Count(WM_KEYUP), 2u);
}

TEST_F(MenuBarTest, ChooseMenuItemTapsThroughTheSubmenu) {
    MakeWindowWithBar(IDR_MENUBAR_JA);
    EXPECT_TRUE(device::ChooseMenuItem(IDM_COLOUR_GREEN));
    EXPECT_FALSE(PopupOpen());
    // From a popup already open with another submenu, and from one opened by key.
    TapKey(true);
    // The Eraser submenu is open, but Hint sits in the popup itself, so the call has to work from
    // a state that is already partly open.
    TapRow(0, kEraserRow);
    EXPECT_TRUE(device::ChooseMenuItem(IDM_HINT));
    // F2 opens the popup with a highlight on its first row, which must not lead the tap that
    // follows to another item.
    Press(VK_F2);
    EXPECT_TRUE(device::ChooseMenuItem(IDM_CLEAR_CELL_NOTES));
    EXPECT_EQ(Commands(), (std::vector<UINT>{IDM_COLOUR_GREEN, IDM_HINT, IDM_CLEAR_CELL_NOTES}));
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 0u);

    EXPECT_FALSE(device::ChooseMenuItem(12345));
    EXPECT_FALSE(device::ChooseMenuItem(IDM_NOTE)) << "the left key is no item of the menu";
    // Items that open a submenu are listed with identifier 0, so 0 must not be taken as the name
    // of one of them.
    EXPECT_FALSE(device::ChooseMenuItem(0));
    // The three refused calls posted nothing, so the count is still that of the three good ones.
    EXPECT_EQ(Commands().size(), 3u);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(MenuBarTest, WithoutABarTheControlCallsDoNothing) {
    window = window_test::CreateTestWindow(nullptr);
    EXPECT_TRUE(device::SoftKeyLabels().empty());
    EXPECT_TRUE(device::MenuItems().empty());
    EXPECT_FALSE(device::ChooseMenuItem(IDM_NEW_GAME));
    // The calls find no bar and must not tap the strip all the same, because the window beneath
    // would get that tap.
    device::SoftKey(false);
    device::SoftKey(true);
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 0u) << "no tap went to the window under the strip";
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, TurningTheDeviceLaysTheOpenPopupOutAgain) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    TapKey(true);
    TapRow(0, kColorRow);
    // The submenu stays open while the screen turns from 240 by 320 to 320 by 240, so both levels
    // need new positions.
    device::Rotate();
    ASSERT_EQ(device::ScreenWidth(), 320);
    for (const device::MenuBox& box : device::OpenMenuBoxes()) {
        EXPECT_LE(box.frame.right, 320);
        // The menus must end above the bar, which takes its height from the bottom of the 240
        // lines.
        EXPECT_LE(box.frame.bottom, 240 - Bar());
        EXPECT_GE(box.frame.top, 0);
    }
    // The row is tapped without opening anything again, which shows that the submenu survived the
    // turn and that taps follow its new layout.
    TapRow(1, kBlueRow);
    EXPECT_EQ(Commands(), std::vector<UINT>{IDM_COLOUR_BLUE});
}

// The program runs on its own thread here, as under a host: the popup does not hold up
// its loop, so timer ticks and paints keep coming while it is open.
TEST_F(MenuBarTest, TimersAndPaintsKeepRunningWhileThePopupIsOpen) {
    constexpr UINT kTimer = 7;
    // The bar's building and the timer handler are set up before the program starts, because the
    // window is created on the program's thread as soon as it runs.
    menu_test::BuildBarOnCreate(IDR_MENUBAR_EN);
    window_test::Record().handlers[WM_TIMER] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        // Invalidating at each tick ties the paints to the ticks, so both can be counted against
        // each other.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    };
    device::Start([](HINSTANCE instance) {
        HWND created = window_test::CreateTestWindow(instance);
        SetTimer(created, kTimer, 1000, nullptr);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0)) DispatchMessageW(&message);
        return 0;
    });
    ASSERT_TRUE(Built().created);
    TapKey(true);
    ASSERT_TRUE(PopupOpen());
    // Paints from creating the window and opening the popup are already in the log, so only the
    // increase after this point is compared.
    const size_t paints = window_test::Count(WM_PAINT);
    // Three seconds at a timer interval of 1000 milliseconds give three ticks, and with them three
    // paints.
    device::Advance(3000);
    EXPECT_EQ(window_test::Count(WM_TIMER), 3u);
    EXPECT_EQ(window_test::Count(WM_PAINT), paints + 3);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(device::ChooseMenuItem(IDM_VERSION_EXIT));
    EXPECT_EQ(Commands(), std::vector<UINT>{IDM_VERSION_EXIT}) << "taken by the program's own loop";
}

}  // namespace
