// Menus from MENU resources. The resource compiler writes a menu as its items in order,
// each a flags word, a command word (not for a popup), and the text in UTF-8 ending in a
// 0 byte; words are little-endian. A popup's items follow it; the last item of every menu
// carries the end flag, and the top level's last item ends the resource.
// Anything else (an unknown flag, a cut-off item, bytes after the end, nesting deeper
// than any menu needs) makes the whole template malformed.
#include "platform/shell/shell_state.h"
#include "platform/resources/resource_table.h"

namespace device {

namespace {

constexpr WORD kGrayed = 0x0001;
constexpr WORD kChecked = 0x0008;
constexpr WORD kPopup = 0x0010;
constexpr WORD kEnd = 0x0080;
constexpr WORD kSeparator = 0x0800;
constexpr WORD kKnownFlags = kGrayed | kChecked | kPopup | kEnd | kSeparator;
constexpr int kMaxDepth = 8;

struct Reader {
    const unsigned char* data;
    size_t size;
    size_t at = 0;

    bool Word(WORD& value) {
        if (size - at < 2) return false;
        value = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        at += 2;
        return true;
    }

    bool Text(std::wstring& text) {
        for (size_t end = at; end < size; ++end) {
            if (data[end] != 0) continue;
            text = FromUtf8(std::string(reinterpret_cast<const char*>(data + at), end - at));
            at = end + 1;
            return true;
        }
        return false;
    }
};

// Reads items into menu up to and including the one with the end flag.
bool ReadItems(Reader& reader, HMENU menu, int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
        WORD flags = 0;
        if (!reader.Word(flags) || (flags & ~kKnownFlags) != 0) return false;
        const bool popup = (flags & kPopup) != 0;
        DeviceMenuItem item;
        item.separator = (flags & kSeparator) != 0;
        if (popup && item.separator) return false;
        item.checked = (flags & kChecked) != 0;
        item.grayed = (flags & kGrayed) != 0;
        if (!popup) {
            WORD id = 0;
            if (!reader.Word(id)) return false;
            item.id = item.separator ? 0 : id;
        }
        if (!reader.Text(item.text)) return false;
        if (popup) item.submenu = NewMenu();
        // Attached before its items are read, so that a failure frees it with the rest.
        menu->items.push_back(item);
        if (popup && !ReadItems(reader, item.submenu, depth + 1)) return false;
        if ((flags & kEnd) != 0) return true;
    }
}

}  // namespace

HMENU LoadMenuResource(unsigned id) {
    const ResourceEntry* entry = FindResourceEntry("MENU", id);
    return entry != nullptr ? DecodeMenuTemplate(entry->data, entry->size) : nullptr;
}

HMENU DecodeMenuTemplate(const unsigned char* data, size_t size) {
    if (data == nullptr) return nullptr;
    Reader reader{data, size};
    HMENU menu = NewMenu();
    if (!ReadItems(reader, menu, 0) || reader.at != reader.size) {
        FreeMenu(menu);
        return nullptr;
    }
    return menu;
}

}  // namespace device
