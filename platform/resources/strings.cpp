// LoadStringW over the string table. A STRING entry holds UTF-8 text in which the
// two characters \n stand for a line feed (the list keeps one text per line).
#include <algorithm>
#include <string>

#include "platform/internal.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

namespace {

std::wstring StringText(const device::ResourceEntry& entry) {
    std::string text(reinterpret_cast<const char*>(entry.data), entry.size);
    std::string expanded;
    expanded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            expanded += '\n';
            ++i;
        } else {
            expanded += text[i];
        }
    }
    return device::FromUtf8(expanded);
}

}  // namespace

int LoadStringW(HINSTANCE /*instance*/, UINT id, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const device::ResourceEntry* entry = device::FindResourceEntry("STRING", id);
    if (entry == nullptr) {
        buffer[0] = L'\0';
        return 0;
    }
    const std::wstring text = StringText(*entry);
    size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, length);
    buffer[length] = L'\0';
    return static_cast<int>(length);
}
