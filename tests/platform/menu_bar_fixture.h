// Shared set-up for the menu-bar tests: the window test's recording window, whose
// creation builds a menu bar from a record as the game's creation does (fill the
// record, SHCreateMenuBar, then SHCMBM_GETSUBMENU for the right key's popup), and
// helpers that read the commands the bar posted and find items on the screen.
// The real records are IDR_MENUBAR_JA and IDR_MENUBAR_EN; the test records of
// resources/test/ are each broken in one way.
#pragma once

#include <vector>

#include "platform/shell/shell_state.h"
#include "resources/resource.h"
#include "tests/platform/window_fixture.h"

namespace menu_test {

using window_test::Record;

constexpr DWORD kHandheldInfoSize = 36;

struct BuiltBar {
    BOOL created = FALSE;
    HWND bar = nullptr;
    HMENU menu = nullptr;
};

inline BuiltBar& Built() {
    static BuiltBar built;
    return built;
}

// Builds the bar of the window being created from the record.
inline void BuildBarOnCreate(UINT record) {
    Record().handlers[WM_CREATE] = [record](HWND window, WPARAM, LPARAM) -> LRESULT {
        SHMENUBARINFO info{};
        info.cbSize = kHandheldInfoSize;
        info.hwndParent = window;
        info.nToolBarId = record;
        info.hwndMB = reinterpret_cast<HWND>(&info);  // must be overwritten
        BuiltBar& built = Built();
        built.created = SHCreateMenuBar(&info);
        built.bar = info.hwndMB;
        built.menu = reinterpret_cast<HMENU>(SendMessageW(info.hwndMB, SHCMBM_GETSUBMENU, 0, IDM_MENU));
        return 0;
    };
}

// The commands that reached the window, in order.
inline std::vector<UINT> Commands() {
    std::vector<UINT> commands;
    for (const window_test::Logged& logged : window_test::Messages(WM_COMMAND)) {
        commands.push_back(LOWORD(logged.wParam));
    }
    return commands;
}

inline bool PopupOpen() { return !device::Shell().open.empty(); }
inline size_t OpenDepth() { return device::Shell().open.size(); }

// Centre of a row of an open menu (level 0: the soft key's popup).
inline POINT RowCentre(size_t level, size_t item) {
    const std::vector<device::MenuBox> boxes = device::OpenMenuBoxes();
    const RECT row = boxes.at(level).rows.at(item);
    return {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
}

inline void TapRow(size_t level, size_t item) {
    const POINT centre = RowCentre(level, item);
    device::Tap(centre.x, centre.y);
}

inline POINT KeyCentre(bool right) {
    const int y = device::ScreenHeight() - 13 * device::Scale();
    return {right ? device::ScreenWidth() * 3 / 4 : device::ScreenWidth() / 4, y};
}

inline void Press(UINT vk) { device::Key(vk, device::KeyData(vk)); }

class MenuBarTest : public window_test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Built() = BuiltBar{};
    }

    // The test window with a bar built from the record while it is created.
    void MakeWindowWithBar(UINT record) {
        BuildBarOnCreate(record);
        window = window_test::CreateTestWindow(nullptr);
        ASSERT_NE(window, nullptr);
    }

    HWND window = nullptr;
};

}  // namespace menu_test
