// The web page's faces: the fonts its program carries (host/web/font/), compiled into
// it as the table device::kBuiltInFonts and found there by name.
#include <cstring>
#include <utility>

#include "platform/gdi/font_source.h"
#include "platform/resources/resource_table.h"

namespace device {

extern const ResourceEntry kBuiltInFonts[];
extern const size_t kBuiltInFontCount;

namespace {

constexpr const char* kLatinFont = "KezaSans";
constexpr const char* kJapaneseFont = "KezaGothic";

void AddFont(const char* name, std::vector<FontSource>& faces) {
    for (size_t i = 0; i < kBuiltInFontCount; ++i) {
        const ResourceEntry& entry = kBuiltInFonts[i];
        if (entry.name == nullptr || std::strcmp(entry.name, name) != 0 || entry.size == 0) continue;
        FontSource font;
        font.bytes.assign(entry.data, entry.data + entry.size);
        font.origin = entry.name;
        faces.push_back(std::move(font));
        return;
    }
}

}  // namespace

std::vector<FontSource> LoadFontSources(Locale locale) {
    std::vector<FontSource> faces;
    if (locale == Locale::English) AddFont(kLatinFont, faces);
    AddFont(kJapaneseFont, faces);
    return faces;
}

}  // namespace device
