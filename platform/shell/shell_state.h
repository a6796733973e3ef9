// What the shell's menu files share: the records behind HMENU, the menu bars with their
// soft keys, and the chain of menus of the open popup. Menu records live until
// ResetShell, dead ones included, so that a stale handle is recognised as dead and never
// aliases a newer menu. All of it is used on the program's thread, or by the controller
// between the program's turns.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/internal.h"
#include "platform/rect.h"
#include "platform/types.h"
#include "platform/window/window.h"

struct DeviceMenuItem {
    UINT id = 0;  // the command; 0 for separators and submenu items
    std::wstring text;
    bool separator = false;
    bool checked = false;
    bool grayed = false;    // drawn grey; cannot be chosen
    bool disabled = false;  // cannot be chosen
    HMENU submenu = nullptr;
};

struct DeviceMenu {
    bool alive = true;
    std::vector<DeviceMenuItem> items;
};

namespace device {

struct SoftKeyButton {
    UINT command = 0;
    std::wstring label;
    bool enabled = true;
    HMENU popup = nullptr;  // the menu the key opens; nullptr: the key posts its command
};

struct MenuBar {
    HWND window = nullptr;
    HWND parent = nullptr;               // gets the WM_COMMAND of keys and items
    HMENU menu = nullptr;                // the menu resource's top level; holds every popup
    std::vector<SoftKeyButton> buttons;  // left, then right
};

// One menu of the open popup: the soft key's popup first, then each submenu opened from
// the one before it.
struct OpenMenu {
    HMENU menu = nullptr;
    int highlight = -1;  // item index, -1 for none
};

struct ShellState {
    std::vector<std::unique_ptr<DeviceMenu>> menus;
    std::unordered_set<const DeviceMenu*> known;
    std::vector<MenuBar> bars;  // live bars, creation order; the newest is the one shown
    size_t openButton = 0;      // the key whose popup is open
    std::vector<OpenMenu> open; // empty while no popup is open
};

ShellState& Shell();

// A menu item that a tap or Enter chooses (or, for a submenu item, opens).
inline bool Choosable(const DeviceMenuItem& item) { return !item.separator && !item.grayed && !item.disabled; }
inline bool IsCommand(const DeviceMenuItem& item) { return !item.separator && item.submenu == nullptr; }

// ---- menu.cpp ----
DeviceMenu* LiveMenu(HMENU menu);
HMENU NewMenu();
// Frees a menu and its submenus; their handles stay known as dead.
void FreeMenu(HMENU menu);

// ---- menu_template.cpp ----
// The menu of a MENU resource, decoded from its template; nullptr when it is missing
// or malformed.
HMENU LoadMenuResource(unsigned id);
HMENU DecodeMenuTemplate(const unsigned char* data, size_t size);

// ---- menu_bar.cpp ----
MenuBar* ShownBar();

// ---- bottom_bar.cpp ----
// Where the parts of the bar and of the open popup lie on the screen.
RECT SoftKeyArea(const MenuBar& bar, size_t button);
struct MenuBox {
    RECT frame;
    std::vector<RECT> rows;  // one per item
};
std::vector<MenuBox> OpenMenuBoxes();  // one per open menu, the soft key's popup first
void ClosePopup();

}  // namespace device
