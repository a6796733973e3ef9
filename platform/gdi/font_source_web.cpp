// The web page's font: the one the page's program carries (host/web/font/), compiled
// into it as the table device::kBuiltInFonts.
#include "platform/gdi/font_source.h"
#include "platform/resources/resource_table.h"

namespace device {

extern const ResourceEntry kBuiltInFonts[];
extern const size_t kBuiltInFontCount;

bool LoadFontSource(FontSource& font) {
    if (kBuiltInFontCount == 0) return false;
    const ResourceEntry& entry = kBuiltInFonts[0];
    font.bytes.assign(entry.data, entry.data + entry.size);
    font.face = 0;
    font.origin = entry.name;
    return !font.bytes.empty();
}

}  // namespace device
