// Menu records and the calls that change items by command identifier: check marks,
// greying and deletion. A command is looked for in the menu and, depth first in menu
// order, in its submenus; the first item with that identifier is the one changed.
// Separators and submenu items have no command, so no identifier reaches them. A null,
// dead or unknown menu has no items: every call reports a missing item.
#include "platform/shell/menu.h"

#include "platform/shell/shell_state.h"

namespace device {

namespace {

struct FoundItem {
    DeviceMenu* menu = nullptr;
    size_t index = 0;
};

bool FindCommand(HMENU menu, UINT id, FoundItem& found) {
    DeviceMenu* record = LiveMenu(menu);
    if (record == nullptr) return false;
    for (size_t i = 0; i < record->items.size(); ++i) {
        const DeviceMenuItem& item = record->items[i];
        if (IsCommand(item) && item.id == id) {
            found = {record, i};
            return true;
        }
        if (item.submenu != nullptr && FindCommand(item.submenu, id, found)) return true;
    }
    return false;
}

// The item addressed by the call's flags; only addressing by command is offered.
DeviceMenuItem* Addressed(HMENU menu, UINT id, UINT flags, FoundItem& found) {
    if ((flags & MF_BYPOSITION) != 0 || !FindCommand(menu, id, found)) return nullptr;
    return &found.menu->items[found.index];
}

}  // namespace

ShellState& Shell() {
    // Never freed: a program thread that is being stopped at exit may still use it.
    static ShellState* state = new ShellState;
    return *state;
}

DeviceMenu* LiveMenu(HMENU menu) {
    const ShellState& shell = Shell();
    if (menu == nullptr || shell.known.count(menu) == 0 || !menu->alive) return nullptr;
    return menu;
}

HMENU NewMenu() {
    ShellState& shell = Shell();
    shell.menus.push_back(std::make_unique<DeviceMenu>());
    HMENU menu = shell.menus.back().get();
    shell.known.insert(menu);
    return menu;
}

void FreeMenu(HMENU menu) {
    DeviceMenu* record = LiveMenu(menu);
    if (record == nullptr) return;
    for (const DeviceMenuItem& item : record->items) FreeMenu(item.submenu);
    record->items.clear();
    record->alive = false;
}

}  // namespace device

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    device::FoundItem found;
    DeviceMenuItem* item = device::Addressed(menu, id, flags, found);
    if (item == nullptr) return static_cast<DWORD>(-1);
    const DWORD previous = item->checked ? MF_CHECKED : MF_UNCHECKED;
    item->checked = (flags & MF_CHECKED) != 0;
    device::MarkScreenChanged();
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    device::FoundItem found;
    DeviceMenuItem* item = device::Addressed(menu, id, flags, found);
    if (item == nullptr) return FALSE;
    item->grayed = (flags & MF_GRAYED) != 0;
    item->disabled = (flags & MF_DISABLED) != 0;
    device::MarkScreenChanged();
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT id, UINT flags) {
    device::FoundItem found;
    if (device::Addressed(menu, id, flags, found) == nullptr) return FALSE;
    found.menu->items.erase(found.menu->items.begin() + static_cast<std::ptrdiff_t>(found.index));
    // An open popup keeps its highlight on the item it was on.
    const int deleted = static_cast<int>(found.index);
    for (device::OpenMenu& open : device::Shell().open) {
        if (open.menu != found.menu) continue;
        if (open.highlight == deleted) open.highlight = -1;
        if (open.highlight > deleted) --open.highlight;
    }
    device::MarkScreenChanged();
    return TRUE;
}
