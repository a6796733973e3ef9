// The bottom bar: the strip at the foot of the screen, BarHeight() high, where the
// shown menu bar draws its soft keys (each an equal share of the width, its label
// centred), and the open popup above it. The popup is state of the bar, not a modal
// loop: the program's own loop keeps taking its timers and paints, and input waits in
// the queue as always. While it is open the bar takes every tap and key: a tap on an
// item chooses it or opens its submenu, a tap anywhere else closes the popup; the arrow
// keys move the highlight, Right or Enter opens a submenu, Left or Esc closes it, Enter
// chooses, Esc closes the popup. F1 and F2 are the left and right keys.
// The popup of a key in the right half hangs from the screen's right edge, else from its
// left; a submenu opens beside its item, or over its menu where neither side has room.
// Sizes are given for a 240-pixel-wide screen and multiplied by Scale().
#include "platform/shell/shell_state.h"

#include <algorithm>
#include <cstdlib>

namespace device {

namespace {

constexpr COLORREF kKeyOpenColour = RGB(64, 72, 88);
constexpr COLORREF kKeyDisabledTextColour = RGB(128, 128, 128);
constexpr COLORREF kKeyDividerColour = RGB(80, 88, 104);
constexpr COLORREF kMenuFrameColour = RGB(0, 0, 0);
constexpr COLORREF kMenuColour = RGB(255, 255, 255);
constexpr COLORREF kMenuTextColour = RGB(0, 0, 0);
constexpr COLORREF kMenuGrayedColour = RGB(160, 160, 160);
constexpr COLORREF kHighlightColour = RGB(0, 48, 128);
constexpr COLORREF kHighlightTextColour = RGB(255, 255, 255);
constexpr COLORREF kHighlightGrayedColour = RGB(128, 144, 176);

// Sizes at scale 1.
constexpr int kDividerInset = 5;
constexpr int kFrame = 1;
constexpr int kRowHeight = 18;
constexpr int kRowPadding = 1;  // above and below the text when rows must shrink to fit
constexpr int kSeparatorHeight = 7;
constexpr int kSeparatorInset = 4;
constexpr int kCheckColumn = 16;
constexpr int kArrowColumn = 14;
constexpr int kTextPadding = 8;  // right of the text when no item has a submenu
constexpr int kMinMenuWidth = 64;
constexpr int kCheckSize = 8;
constexpr int kArrowWidth = 4;
constexpr int kArrowHeight = 7;

int TextHeight() { return FontPixelHeight(nullptr); }

bool HasSubmenu(const DeviceMenu& menu) {
    return std::any_of(menu.items.begin(), menu.items.end(),
                       [](const DeviceMenuItem& item) { return item.submenu != nullptr; });
}

int MenuWidth(const DeviceMenu& menu) {
    const int s = Scale();
    int textWidth = 0;
    for (const DeviceMenuItem& item : menu.items) {
        if (!item.separator) textWidth = std::max(textWidth, TextWidth(item.text, TextHeight()));
    }
    const int width = 2 * kFrame * s + kCheckColumn * s + textWidth +
                      (HasSubmenu(menu) ? kArrowColumn : kTextPadding) * s;
    return std::min(ScreenWidth(), std::max(kMinMenuWidth * s, width));
}

// The box of a menu with its frame at (left, top) as far as the screen allows: inside
// the screen's width and above the bar. Rows shrink when the menu is taller than the
// room above the bar.
MenuBox LayOutMenu(const DeviceMenu& menu, int left, int top) {
    const int s = Scale();
    const int limit = ScreenHeight() - BarHeight();
    int items = 0;
    int separators = 0;
    for (const DeviceMenuItem& item : menu.items) {
        if (item.separator) {
            ++separators;
        } else {
            ++items;
        }
    }
    const int separatorHeight = kSeparatorHeight * s;
    const int fixed = 2 * kFrame * s + separators * separatorHeight;
    int rowHeight = kRowHeight * s;
    if (items > 0 && fixed + items * rowHeight > limit) {
        rowHeight = std::max(TextHeight() + 2 * kRowPadding * s, (limit - fixed) / items);
    }
    const int width = MenuWidth(menu);
    const int height = fixed + items * rowHeight;
    top = std::max(0, std::min(top, limit - height));
    left = std::max(0, std::min(left, ScreenWidth() - width));

    MenuBox box;
    box.frame = {left, top, left + width, top + height};
    int y = top + kFrame * s;
    for (const DeviceMenuItem& item : menu.items) {
        const int h = item.separator ? separatorHeight : rowHeight;
        box.rows.push_back({left + kFrame * s, y, left + width - kFrame * s, y + h});
        y += h;
    }
    return box;
}

const MenuBar* OpenBar() {
    const MenuBar* bar = ShownBar();
    const ShellState& shell = Shell();
    if (bar == nullptr || shell.open.empty() || shell.openButton >= bar->buttons.size()) return nullptr;
    return bar;
}

// The open menus' records; stops at the first one that is gone.
std::vector<const DeviceMenu*> OpenRecords() {
    std::vector<const DeviceMenu*> records;
    for (const OpenMenu& open : Shell().open) {
        const DeviceMenu* record = LiveMenu(open.menu);
        if (record == nullptr) break;
        records.push_back(record);
    }
    return records;
}

// The item of the menu whose submenu is the next open menu, or -1.
int OpenedItem(const DeviceMenu& menu, HMENU submenu) {
    for (size_t i = 0; i < menu.items.size(); ++i) {
        if (menu.items[i].submenu == submenu) return static_cast<int>(i);
    }
    return -1;
}

// ---- drawing ----

void FillDot(Surface& screen, int x, int y, int size, COLORREF colour) {
    FillSurface(screen, {x, y, x + size, y + size}, colour);
}

// A thick straight line, as dots along its longer axis.
void DrawStroke(Surface& screen, int x0, int y0, int x1, int y1, int thickness, COLORREF colour) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        FillDot(screen, x, y, thickness, colour);
    }
}

void DrawCheck(Surface& screen, const RECT& cell, COLORREF colour) {
    const int s = Scale();
    const int size = kCheckSize * s;
    const int x = (cell.left + cell.right - size) / 2;
    const int y = (cell.top + cell.bottom - size) / 2;
    const int low = y + size - 2 * s;
    DrawStroke(screen, x, y + size / 2 - s, x + size / 3, low, 2 * s, colour);
    DrawStroke(screen, x + size / 3, low, x + size - s, y, 2 * s, colour);
}

// A triangle pointing right: a submenu opens from the item.
void DrawArrow(Surface& screen, const RECT& cell, COLORREF colour) {
    const int s = Scale();
    const int width = kArrowWidth * s;
    const int half = kArrowHeight * s / 2;
    const int x = (cell.left + cell.right - width) / 2;
    const int middle = (cell.top + cell.bottom) / 2;
    for (int c = 0; c < width; ++c) {
        const int reach = half * (width - c) / width;
        FillSurface(screen, {x + c, middle - reach, x + c + 1, middle + reach + 1}, colour);
    }
}

void DrawMenu(Surface& screen, const DeviceMenu& menu, const MenuBox& box, int highlight) {
    const int s = Scale();
    FillSurface(screen, box.frame, kMenuFrameColour);
    FillSurface(screen, Inset(box.frame, kFrame * s), kMenuColour);
    const int right = HasSubmenu(menu) ? kArrowColumn * s : kTextPadding * s;
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const DeviceMenuItem& item = menu.items[i];
        const RECT& row = box.rows[i];
        if (item.separator) {
            const int middle = (row.top + row.bottom) / 2;
            FillSurface(screen, {row.left + kSeparatorInset * s, middle, row.right - kSeparatorInset * s, middle + s},
                        kMenuGrayedColour);
            continue;
        }
        const bool lit = static_cast<int>(i) == highlight;
        const bool grey = item.grayed;
        COLORREF colour = grey ? kMenuGrayedColour : kMenuTextColour;
        if (lit) {
            FillSurface(screen, row, kHighlightColour);
            colour = grey ? kHighlightGrayedColour : kHighlightTextColour;
        }
        if (item.checked) DrawCheck(screen, {row.left, row.top, row.left + kCheckColumn * s, row.bottom}, colour);
        DrawTextLine(screen, {row.left + kCheckColumn * s, row.top, row.right - right, row.bottom}, item.text,
                     TextHeight(), colour, Align::Left);
        if (item.submenu != nullptr) DrawArrow(screen, {row.right - right, row.top, row.right, row.bottom}, colour);
    }
}

void DrawKeys(Surface& screen, const MenuBar& bar) {
    const int s = Scale();
    const ShellState& shell = Shell();
    for (size_t b = 0; b < bar.buttons.size(); ++b) {
        const SoftKeyButton& button = bar.buttons[b];
        const RECT area = SoftKeyArea(bar, b);
        if (!shell.open.empty() && shell.openButton == b) FillSurface(screen, area, kKeyOpenColour);
        if (b > 0) {
            FillSurface(screen, {area.left, area.top + kDividerInset * s, area.left + s, area.bottom - kDividerInset * s},
                        kKeyDividerColour);
        }
        DrawTextLine(screen, area, button.label, TextHeight(),
                     button.enabled ? kBarTextColour : kKeyDisabledTextColour, Align::Centre);
    }
}

// ---- input ----

void Choose(UINT command) {
    const MenuBar* bar = ShownBar();
    ClosePopup();
    if (bar != nullptr) PostMessageW(bar->parent, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// The first item at or after from, stepping by step and wrapping, that is no separator.
int NextItem(const DeviceMenu& menu, int from, int step) {
    const int count = static_cast<int>(menu.items.size());
    for (int k = 0; k < count; ++k) {
        const int i = ((from + step * k) % count + count) % count;
        if (!menu.items[i].separator) return i;
    }
    return -1;
}

void OpenSubmenu(size_t level, int item, bool highlightFirst) {
    ShellState& shell = Shell();
    const DeviceMenu* record = LiveMenu(shell.open[level].menu);
    if (record == nullptr) return;
    HMENU submenu = record->items[item].submenu;
    shell.open.resize(level + 1);
    shell.open[level].highlight = item;
    const DeviceMenu* opened = LiveMenu(submenu);
    if (opened == nullptr) return;
    shell.open.push_back({submenu, highlightFirst ? NextItem(*opened, 0, 1) : -1});
}

void PressKey(size_t b, bool byKey) {
    const MenuBar* bar = ShownBar();
    if (bar == nullptr || b >= bar->buttons.size()) return;
    const SoftKeyButton& button = bar->buttons[b];
    if (!button.enabled) return;
    const DeviceMenu* popup = LiveMenu(button.popup);
    if (popup == nullptr) {
        PostMessageW(bar->parent, WM_COMMAND, static_cast<WPARAM>(button.command), 0);
        return;
    }
    ShellState& shell = Shell();
    shell.openButton = b;
    shell.open = {{button.popup, byKey ? NextItem(*popup, 0, 1) : -1}};
}

// A tap on an item of an open menu: an item that cannot be chosen and a separator keep
// everything as it is.
void TapItem(size_t level, int item) {
    const DeviceMenu* record = LiveMenu(Shell().open[level].menu);
    if (record == nullptr || !Choosable(record->items[item])) return;
    if (record->items[item].submenu != nullptr) {
        OpenSubmenu(level, item, false);
    } else {
        Choose(record->items[item].id);
    }
}

void TapOpen(int x, int y) {
    const std::vector<MenuBox> boxes = OpenMenuBoxes();
    // The innermost menu lies on top.
    for (size_t level = boxes.size(); level-- > 0;) {
        if (!Contains(boxes[level].frame, x, y)) continue;
        const std::vector<RECT>& rows = boxes[level].rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!Contains(rows[i], x, y)) continue;
            TapItem(level, static_cast<int>(i));
            return;
        }
        return;  // on the frame
    }
    ClosePopup();
}

void KeyOpen(UINT vk) {
    ShellState& shell = Shell();
    const size_t level = shell.open.size() - 1;
    OpenMenu& open = shell.open[level];
    const DeviceMenu* record = LiveMenu(open.menu);
    if (record == nullptr) {
        ClosePopup();
        return;
    }
    const bool lit = open.highlight >= 0 && open.highlight < static_cast<int>(record->items.size());
    const DeviceMenuItem* item = lit ? &record->items[open.highlight] : nullptr;
    switch (vk) {
        case VK_DOWN:
            open.highlight = NextItem(*record, lit ? open.highlight + 1 : 0, 1);
            break;
        case VK_UP:
            open.highlight = NextItem(*record, lit ? open.highlight - 1 : -1, -1);
            break;
        case VK_RIGHT:
        case VK_RETURN:
            if (item == nullptr || !Choosable(*item)) break;
            if (item->submenu != nullptr) {
                OpenSubmenu(level, open.highlight, true);
            } else if (vk == VK_RETURN) {
                Choose(item->id);
            }
            break;
        case VK_LEFT:
            if (level > 0) shell.open.pop_back();
            break;
        case VK_ESCAPE:
            if (level > 0) {
                shell.open.pop_back();
            } else {
                ClosePopup();
            }
            break;
        case VK_F1:
        case VK_F2:
            ClosePopup();
            break;
        default:
            break;  // the popup takes every key while it is open
    }
}

}  // namespace

RECT SoftKeyArea(const MenuBar& bar, size_t button) {
    const int count = static_cast<int>(std::max<size_t>(bar.buttons.size(), 1));
    const int b = static_cast<int>(button);
    const int width = ScreenWidth();
    return {width * b / count, ScreenHeight() - BarHeight(), width * (b + 1) / count, ScreenHeight()};
}

std::vector<MenuBox> OpenMenuBoxes() {
    std::vector<MenuBox> boxes;
    const MenuBar* bar = OpenBar();
    if (bar == nullptr) return boxes;
    const std::vector<const DeviceMenu*> records = OpenRecords();
    const ShellState& shell = Shell();
    for (size_t level = 0; level < records.size(); ++level) {
        const DeviceMenu& menu = *records[level];
        if (level == 0) {
            // Hung from the screen's edge on the key's side, just above the bar.
            const RECT key = SoftKeyArea(*bar, shell.openButton);
            const bool right = key.left + key.right > ScreenWidth();
            boxes.push_back(LayOutMenu(menu, right ? ScreenWidth() : 0, ScreenHeight()));
            continue;
        }
        const MenuBox& parent = boxes[level - 1];
        const int item = OpenedItem(*records[level - 1], shell.open[level].menu);
        if (item < 0) break;
        // Beside the item, right or else left of its menu, or over the menu on its wider side.
        const int width = MenuWidth(menu);
        int left = parent.frame.right;
        if (left + width > ScreenWidth()) left = parent.frame.left - width;
        if (left < 0) left = parent.frame.left > ScreenWidth() - parent.frame.right ? ScreenWidth() - width : 0;
        boxes.push_back(LayOutMenu(menu, left, parent.rows[item].top - kFrame * Scale()));
    }
    return boxes;
}

void ClosePopup() {
    ShellState& shell = Shell();
    if (shell.open.empty()) return;
    shell.open.clear();
    MarkScreenChanged();
}

void DrawBottomBar(Surface& screen) {
    FillSurface(screen, {0, screen.height - BarHeight(), screen.width, screen.height}, kBarColour);
    const MenuBar* bar = ShownBar();
    if (bar == nullptr) return;
    DrawKeys(screen, *bar);
    const std::vector<MenuBox> boxes = OpenMenuBoxes();
    const std::vector<const DeviceMenu*> records = OpenRecords();
    for (size_t level = 0; level < boxes.size(); ++level) {
        DrawMenu(screen, *records[level], boxes[level], Shell().open[level].highlight);
    }
}

bool TapBottomBar(int x, int y) {
    const MenuBar* bar = ShownBar();
    if (bar == nullptr) return false;
    if (OpenBar() != nullptr) {
        TapOpen(x, y);
    } else if (y >= ScreenHeight() - BarHeight()) {
        size_t b = 0;
        while (b + 1 < bar->buttons.size() && !Contains(SoftKeyArea(*bar, b), x, y)) ++b;
        PressKey(b, false);
    } else {
        return false;
    }
    MarkScreenChanged();
    return true;
}

bool KeyBottomBar(UINT vk) {
    const MenuBar* bar = ShownBar();
    if (bar == nullptr) return false;
    if (OpenBar() != nullptr) {
        KeyOpen(vk);
    } else if (vk == VK_F1 || vk == VK_F2) {
        PressKey(vk == VK_F1 ? 0 : 1, true);
    } else {
        return false;
    }
    MarkScreenChanged();
    return true;
}

}  // namespace device
