// Building the menu bar. The record of each language names the menu resource and the
// two soft-key labels; the popup behind the right key is what every check mark,
// greying and deletion of a menu item goes to.
#include "app/menu_bar.h"

#include <cstring>

#include "board/board_state.h"
#include "platform/device.h"
#include "resources/resource.h"

namespace keza {

namespace {

constexpr DWORD kMenuBarInfoSize = 36;  // the handheld's SHMENUBARINFO size
constexpr const wchar_t* kEnglishMarkerFile = L"\\kezaen.txt";

// The marker file is looked for only on a Japanese system.
bool EnglishChosen() {
    if (PRIMARYLANGID(GetSystemDefaultLCID()) != LANG_JAPANESE) return true;
    return GetFileAttributesW(kEnglishMarkerFile) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void BuildMenuBar() {
    const bool english = EnglishChosen();
    board.languageOffset = english ? kEnglishStringOffset : 0;
    SHMENUBARINFO info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = kMenuBarInfoSize;
    info.hwndParent = board.mainWindow;
    info.nToolBarId = english ? IDR_MENUBAR_EN : IDR_MENUBAR_JA;
    info.hInstRes = board.instanceHandle;
    SHCreateMenuBar(&info);
    board.menuBar = info.hwndMB;
    board.menuHandle = reinterpret_cast<HMENU>(SendMessageW(board.menuBar, SHCMBM_GETSUBMENU, 0, IDM_MENU));
}

}  // namespace keza
