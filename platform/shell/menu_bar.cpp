// The soft-key menu bar: SHCreateMenuBar reads the RCDATA record (the menu's identifier,
// the number of buttons, then seven words a button: image, command, state, style, label
// string, a word not read, and the index of the menu's top-level item whose popup the
// button opens, or NOMENU), builds the menu it names and makes the bar's window, which
// answers SHCMBM_GETSUBMENU and takes the menus with it when it is destroyed. The bar
// has two soft keys: a record of no buttons or more than two is refused, as is one cut
// short or whose popup index names no popup. Images are not drawn; a missing label
// string leaves the key without a label.
// Also the control calls that press the keys and choose items as taps would.
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_state.h"

namespace device {

namespace {

constexpr size_t kHeaderWords = 2;
constexpr size_t kButtonWords = 7;
constexpr size_t kMaxButtons = 2;
constexpr int kMaxLabel = 64;

enum ButtonWord { kImage, kCommand, kState, kStyle, kLabel, kUnused, kPopupIndex };

WORD RecordWord(const ResourceEntry& entry, size_t index) {
    return static_cast<WORD>(entry.data[2 * index] | (entry.data[2 * index + 1] << 8));
}

// The bar's buttons and menu from the record; false (nothing kept) when it is missing or
// malformed or its menu is.
bool ReadRecord(UINT id, HINSTANCE instance, MenuBar& bar) {
    const ResourceEntry* record = FindResourceEntry("RCDATA", id);
    if (record == nullptr || record->size < 2 * kHeaderWords) return false;
    const size_t count = RecordWord(*record, 1);
    if (count == 0 || count > kMaxButtons || record->size < 2 * (kHeaderWords + count * kButtonWords)) {
        return false;
    }
    HMENU menu = LoadMenuResource(RecordWord(*record, 0));
    if (menu == nullptr) return false;
    bar.menu = menu;
    for (size_t b = 0; b < count; ++b) {
        auto word = [&](ButtonWord which) { return RecordWord(*record, kHeaderWords + b * kButtonWords + which); };
        SoftKeyButton button;
        button.command = word(kCommand);
        button.enabled = (word(kState) & TBSTATE_ENABLED) != 0;
        wchar_t label[kMaxLabel];
        LoadStringW(instance, word(kLabel), label, kMaxLabel);
        button.label = label;
        const WORD index = word(kPopupIndex);
        if (index != NOMENU) {
            if (index >= menu->items.size() || menu->items[index].submenu == nullptr) {
                FreeMenu(menu);
                return false;
            }
            button.popup = menu->items[index].submenu;
        }
        bar.buttons.push_back(button);
    }
    return true;
}

MenuBar* BarOf(HWND window) {
    for (MenuBar& bar : Shell().bars) {
        if (bar.window == window) return &bar;
    }
    return nullptr;
}

void RemoveBar(HWND window) {
    auto& bars = Shell().bars;
    for (auto it = bars.begin(); it != bars.end(); ++it) {
        if (it->window != window) continue;
        if (&*it == ShownBar()) ClosePopup();
        FreeMenu(it->menu);
        bars.erase(it);
        MarkScreenChanged();
        return;
    }
}

LRESULT MenuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case SHCMBM_GETSUBMENU:
            if (const MenuBar* bar = BarOf(window)) {
                for (const SoftKeyButton& button : bar->buttons) {
                    if (button.command == static_cast<UINT>(lParam)) return reinterpret_cast<LRESULT>(button.popup);
                }
            }
            return 0;
        case WM_DESTROY:
            RemoveBar(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void TapCentre(const RECT& area) { Tap((area.left + area.right) / 2, (area.top + area.bottom) / 2); }

// The first item with that command in the key's popup, depth first in menu order, as
// the item indexes from the popup down; false when there is none.
bool FindPath(HMENU menu, UINT id, std::vector<size_t>& path) {
    const DeviceMenu* record = LiveMenu(menu);
    if (record == nullptr) return false;
    for (size_t i = 0; i < record->items.size(); ++i) {
        const DeviceMenuItem& item = record->items[i];
        path.push_back(i);
        if (IsCommand(item) && item.id == id) return true;
        if (item.submenu != nullptr && FindPath(item.submenu, id, path)) return true;
        path.pop_back();
    }
    return false;
}

void AddItems(HMENU menu, std::vector<MenuItemRecord>& records) {
    const DeviceMenu* record = LiveMenu(menu);
    if (record == nullptr) return;
    for (const DeviceMenuItem& item : record->items) {
        if (item.separator) continue;
        records.push_back({item.submenu != nullptr ? 0 : item.id, item.text, item.checked, item.grayed});
        AddItems(item.submenu, records);
    }
}

}  // namespace

MenuBar* ShownBar() {
    auto& bars = Shell().bars;
    return bars.empty() ? nullptr : &bars.back();
}

void ResetShell() { Shell() = ShellState{}; }

std::vector<std::wstring> SoftKeyLabels() {
    const MenuBar* bar = ShownBar();
    if (bar == nullptr) return {};
    std::vector<std::wstring> labels(kMaxButtons);
    for (size_t b = 0; b < bar->buttons.size(); ++b) labels[b] = bar->buttons[b].label;
    return labels;
}

void SoftKey(bool right) {
    const MenuBar* bar = ShownBar();
    const size_t button = right ? 1 : 0;
    if (bar == nullptr || button >= bar->buttons.size()) return;
    TapCentre(SoftKeyArea(*bar, button));
}

bool ChooseMenuItem(UINT id) {
    const MenuBar* bar = ShownBar();
    if (bar == nullptr || ModalOpen()) return false;
    const HWND window = bar->window;
    size_t button = 0;
    std::vector<size_t> path;
    while (button < bar->buttons.size() && !FindPath(bar->buttons[button].popup, id, path)) ++button;
    if (button == bar->buttons.size() || !bar->buttons[button].enabled) return false;
    // The menus the taps go through, and whether each item on the way can be tapped.
    std::vector<HMENU> menus{bar->buttons[button].popup};
    for (size_t index : path) {
        const DeviceMenuItem& item = menus.back()->items[index];
        if (!Choosable(item)) return false;
        menus.push_back(item.submenu);
    }
    ShellState& shell = Shell();
    // From a closed popup: a tap on the bar closes an open one.
    if (!shell.open.empty()) TapCentre(SoftKeyArea(*bar, shell.openButton));
    if (ShownBar() == nullptr || ShownBar()->window != window || !shell.open.empty()) return false;
    TapCentre(SoftKeyArea(*ShownBar(), button));
    for (size_t level = 0; level < path.size(); ++level) {
        // Each tap so far must have opened the next menu on the way.
        if (ShownBar() == nullptr || ShownBar()->window != window || shell.open.size() != level + 1 ||
            shell.open[level].menu != menus[level]) {
            return false;
        }
        const std::vector<MenuBox> boxes = OpenMenuBoxes();
        const RECT row = boxes[level].rows[path[level]];
        if (row.top < 0 || row.bottom > ScreenHeight()) return false;
        TapCentre(row);
    }
    return shell.open.empty();
}

std::vector<MenuItemRecord> MenuItems() {
    std::vector<MenuItemRecord> records;
    if (const MenuBar* bar = ShownBar()) {
        for (const SoftKeyButton& button : bar->buttons) AddItems(button.popup, records);
    }
    return records;
}

}  // namespace device

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (info == nullptr) return FALSE;
    info->hwndMB = nullptr;
    device::MenuBar bar;
    if (!device::ReadRecord(info->nToolBarId, info->hInstRes, bar)) return FALSE;
    bar.window = device::CreateShellWindow(info->hwndParent, device::MenuBarProc);
    if (bar.window == nullptr) {
        device::FreeMenu(bar.menu);
        return FALSE;
    }
    bar.parent = info->hwndParent;
    // The new bar is the one shown; a popup of the one before it closes.
    device::ClosePopup();
    device::Shell().bars.push_back(bar);
    device::MarkScreenChanged();
    info->hwndMB = bar.window;
    return TRUE;
}
