// Building the menu bar: from the real records of both languages (labels, every item
// with its text, separators and the initial check mark, SHCMBM_GETSUBMENU), the records
// that are broken in one way each, and the bar's window going away with DestroyWindow
// or with the window it belongs to.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/menu_bar_fixture.h"

namespace {

using menu_test::Built;
using menu_test::MenuBarTest;

// Compares menu bars built from resource records with a table of expected rows, then takes bars
// apart and checks what is left. MakeWindowWithBar creates the window whose bar is built from the
// given record, and Built() keeps what came back: success, the bar's window and the popup's
// handle. Later steps use those handles, in places on purpose after their bar is gone. Since the
// recorder and Built() are shared, a test that builds several bars has to reset both between them.
struct ExpectedItem {
    UINT id;  // 0 for a submenu's own item
    const wchar_t* japanese;
    const wchar_t* english;
    bool checked;
};

// The popup behind the right key, submenus' items after their own item.
constexpr ExpectedItem kPopupItems[] = {
    {IDM_NEW_GAME, L"新規", L"NewGame", false},
    {IDM_NEW_GAME_HARD, L"新規（ちょい難）", L"NewGame(Hi-Lev)", false},
    {IDM_REPLAY, L"やり直し", L"RePlay", false},
    {IDM_OPEN, L"開く", L"Open", false},
    {IDM_SAVE, L"上書き保存", L"Save", false},
    {IDM_SAVE_AS, L"名前を付けて保存", L"Save As", false},
    {0, L"消しゴム", L"Eraser", false},
    {IDM_CLEAR_CELL_NOTES, L"選択マスメモ書きクリア", L"All notes in a selected cell", false},
    {IDM_CLEAR_BOARD_NOTES, L"全マスメモ書きクリア", L"All notes of board", false},
    {IDM_CLEAR_INCORRECT, L"間違いマス全クリア", L"All incorrect number of board", false},
    {IDM_HINT, L"ヒント", L"Hint", false},
    {0, L"画面色", L"Color", false},
    {IDM_COLOUR_STANDARD, L"標準", L"Standard", true},
    {IDM_COLOUR_RED, L"赤系", L"Red", false},
    {IDM_COLOUR_BLUE, L"青系", L"Blue", false},
    {IDM_COLOUR_GREEN, L"緑系", L"Green", false},
    {IDM_COLOUR_GRAY, L"グレー系", L"Gray", false},
    {IDM_COLOUR_CUSTOM, L"カスタム", L"Custom", false},
    {IDM_NUM_PAD, L"ナンバーパッド", L"Num.Pad", false},
    {IDM_ABOUT, L"説明書", L"About", false},
    {IDM_VERSION_EXIT, L"バージョン・終了", L"Version/Exit", false},
};

// The popup's own rows: separators after RePlay, Save As, Hint and Num.Pad.
constexpr size_t kPopupRows = 16;
// Rows count from 0 and a submenu takes one row however many items it holds. NewGame,
// NewGame(Hi-Lev) and RePlay are rows 0 to 2, so the first separator is row 3; Eraser is row 8 and
// Hint row 9, so the third is row 10.
constexpr size_t kSeparatorRows[] = {3, 7, 10, 13};

// Pairs a menu bar record with the column of kPopupItems that its texts must match.
struct Language {
    UINT record;
    bool japanese;
};

// Adds the language as a parameter to the menu bar fixture, so both records go through the same
// checks.
class RealRecord : public MenuBarTest, public ::testing::WithParamInterface<Language> {};

TEST_P(RealRecord, BuildsTheBarWithItsLabelsAndEveryItem) {
    const Language language = GetParam();
    MakeWindowWithBar(language.record);
    ASSERT_TRUE(Built().created);
    ASSERT_NE(Built().bar, nullptr);
    ASSERT_NE(Built().menu, nullptr);

    const std::vector<std::wstring> labels = device::SoftKeyLabels();
    const std::vector<std::wstring> expectedLabels =
        language.japanese ? std::vector<std::wstring>{L"メモ・C", L"メニュー"}
                          : std::vector<std::wstring>{L"Note/C", L"Menu"};
    EXPECT_EQ(labels, expectedLabels);

    const std::vector<device::MenuItemRecord> items = device::MenuItems();
    // The list is flat: it leaves separators out and puts a submenu's items after the submenu's
    // own. The popup's 12 rows that are not separators and the 3 and 6 items of its submenus make
    // 21. The size is asserted first because the loop indexes the expected table by the same
    // number.
    ASSERT_EQ(items.size(), std::size(kPopupItems));
    for (size_t i = 0; i < items.size(); ++i) {
        const ExpectedItem& expected = kPopupItems[i];
        EXPECT_EQ(items[i].id, expected.id) << i;
        EXPECT_EQ(items[i].text, language.japanese ? expected.japanese : expected.english) << i;
        // Standard is the one item expected to carry a check mark from the start.
        EXPECT_EQ(items[i].checked, expected.checked) << i;
        EXPECT_FALSE(items[i].grayed) << i;
    }

    // The menu resource: the left key's command first, then the popup the bar hands out.
    const DeviceMenu* top = device::LiveMenu(device::Shell().bars.back().menu);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->items.size(), 2u);
    EXPECT_EQ(top->items[0].id, static_cast<UINT>(IDM_NOTE));
    EXPECT_EQ(top->items[0].text, expectedLabels[0]);
    // The handle given to the program is the submenu of the right key's item, not a copy, so a
    // change made through it shows in the bar's own menu.
    EXPECT_EQ(top->items[1].submenu, Built().menu);
    EXPECT_EQ(top->items[1].text, expectedLabels[1]);
    const DeviceMenu* popup = device::LiveMenu(Built().menu);
    ASSERT_EQ(popup->items.size(), kPopupRows);
    for (size_t row = 0; row < kPopupRows; ++row) {
        // Each row is tested both ways, so a separator that is missing and one too many both fail.
        const bool separator = std::find(std::begin(kSeparatorRows), std::end(kSeparatorRows), row) !=
                               std::end(kSeparatorRows);
        EXPECT_EQ(popup->items[row].separator, separator) << row;
    }
}

// The last argument turns the parameter into the suffix of the test's name, which must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Languages, RealRecord,
                         ::testing::Values(Language{IDR_MENUBAR_JA, true}, Language{IDR_MENUBAR_EN, false}),
                         [](const auto& info) { return std::string(info.param.japanese ? "Japanese" : "English"); });

TEST_F(MenuBarTest, GetSubmenuAnswersTheRightKeysPopupOnly) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    const HWND bar = Built().bar;
    // The last parameter is the command of a bar button, and the result is a menu handle carried
    // as a plain number. IDM_HINT below is an item inside the popup and no button, so it gets 0.
    EXPECT_EQ(reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_MENU)), Built().menu);
    EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_NOTE), 0) << "the left key opens no menu";
    EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_HINT), 0) << "no button of that command";
    EXPECT_EQ(SendMessageW(window, SHCMBM_GETSUBMENU, 0, IDM_MENU), 0) << "the game's window is no bar";
}

TEST_F(MenuBarTest, TheBarsWindowIsNeitherAChildNorATopLevelWindow) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    // The bar has a window handle of its own, yet it must not turn up among the window's children,
    // as the main or active window, or in a search by title.
    EXPECT_TRUE(device::Children(window).empty());
    EXPECT_EQ(device::MainWindow(), window);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(FindWindowW(nullptr, L""), nullptr);
}

TEST_F(MenuBarTest, BrokenRecordsMakeNoBar) {
    struct Case {
        UINT record;
        const char* why;
    };
    const Case cases[] = {
        {4242, "no such record"},
        {IDR_TEST_SHORT_MENUBAR, "cut short"},
        {IDR_TEST_MISSING_MENU_MENUBAR, "its menu is missing"},
        {IDR_TEST_NOT_A_POPUP_MENUBAR, "the right key's index names a command"},
        {IDR_TEST_THREE_BUTTONS_MENUBAR, "three buttons"},
        {IDR_TEST_BROKEN_MENU, "its menu template ends inside a popup"},
    };
    for (const Case& c : cases) {
        // Each case starts with a new device, an empty log and an empty result. Without that the
        // counts of 1 below would grow from case to case, and a handle from an earlier round could
        // hide a failure.
        MakeDevice(240, 320);
        window_test::Record() = window_test::Recorder{};
        Built() = menu_test::BuiltBar{};
        MakeWindowWithBar(c.record);
        EXPECT_FALSE(Built().created) << c.why;
        EXPECT_EQ(Built().bar, nullptr) << c.why;
        EXPECT_EQ(Built().menu, nullptr) << c.why;
        EXPECT_TRUE(device::SoftKeyLabels().empty()) << c.why;
        EXPECT_TRUE(device::MenuItems().empty()) << c.why;
        // The strip takes no input then: taps and F1 reach the window under it.
        const POINT key = menu_test::KeyCentre(false);
        device::Tap(key.x, key.y);
        menu_test::Press(VK_F1);
        EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 1u) << c.why;
        EXPECT_EQ(window_test::Count(WM_KEYDOWN), 1u) << c.why;
        EXPECT_TRUE(menu_test::Commands().empty()) << c.why;
    }
}

TEST_F(MenuBarTest, NoRecordAndNoParentAreRefused) {
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
    SHMENUBARINFO info{};
    info.cbSize = menu_test::kHandheldInfoSize;
    info.nToolBarId = IDR_MENUBAR_EN;
    // The field starts with a pointer that is not null, so finding null afterwards shows that the
    // failing call cleared it. The braces above left the parent window null.
    info.hwndMB = reinterpret_cast<HWND>(&info);
    EXPECT_FALSE(SHCreateMenuBar(&info)) << "no parent window";
    EXPECT_EQ(info.hwndMB, nullptr);
    EXPECT_TRUE(device::SoftKeyLabels().empty());
}

TEST_F(MenuBarTest, DestroyingTheBarRemovesItAndItsMenus) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    const POINT right = menu_test::KeyCentre(true);
    // The popup is opened first, so that destroying the bar has an open menu to close as well.
    device::Tap(right.x, right.y);
    ASSERT_TRUE(menu_test::PopupOpen());

    EXPECT_TRUE(DestroyWindow(Built().bar));
    EXPECT_FALSE(menu_test::PopupOpen());
    EXPECT_TRUE(device::SoftKeyLabels().empty());
    EXPECT_TRUE(device::MenuItems().empty());
    // CheckMenuItem answers -1 for a menu that no longer exists, so the stale handle tells that
    // the popup was destroyed and not merely hidden.
    EXPECT_EQ(CheckMenuItem(Built().menu, IDM_COLOUR_RED, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1))
        << "the menu went with the bar";
    EXPECT_EQ(SendMessageW(Built().bar, SHCMBM_GETSUBMENU, 0, IDM_MENU), 0);
    // A second destroy through the same handle fails, which shows that the first one ended the
    // window.
    EXPECT_FALSE(DestroyWindow(Built().bar));
    // Samples every seventh pixel across the strip, from 0 to 238. Remains of a label or of the
    // popup would show as another colour.
    for (int x = 0; x < 240; x += 7) EXPECT_EQ(device::ScreenPixel(x, 310), device::kBarColour) << x;
    device::Tap(right.x, right.y);
    EXPECT_EQ(window_test::Count(WM_LBUTTONDOWN), 1u) << "the strip takes no taps without a bar";
    EXPECT_EQ(window_test::Count(WM_DESTROY), 0u) << "the window stays";
}

TEST_F(MenuBarTest, DestroyingTheWindowTakesItsBar) {
    MakeWindowWithBar(IDR_MENUBAR_EN);
    const POINT right = menu_test::KeyCentre(true);
    // Here too the popup is open when its owner goes, so the window, the bar and the open menu
    // have to end together.
    device::Tap(right.x, right.y);
    EXPECT_TRUE(DestroyWindow(window));
    // Destroying the bar explicitly now has nothing to destroy; success here would mean that it
    // had outlived its window.
    EXPECT_FALSE(DestroyWindow(Built().bar)) << "destroyed with its window";
    EXPECT_FALSE(menu_test::PopupOpen());
    EXPECT_TRUE(device::SoftKeyLabels().empty());
}

}  // namespace
