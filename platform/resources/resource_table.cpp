// Looking up the resources compiled from resources/resources.list by type and
// numeric identifier or name. The table is small, so a scan does.
#include <cstring>
#include <strings.h>

#include "platform/resources/resource_table.h"

namespace device {

const ResourceEntry* FindResourceEntry(const char* type, unsigned id) {
    if (type == nullptr) return nullptr;
    for (size_t i = 0; i < kResourceCount; ++i) {
        const ResourceEntry& entry = kResources[i];
        if (entry.name == nullptr && entry.id == id && strcmp(entry.type, type) == 0) return &entry;
    }
    return nullptr;
}

const ResourceEntry* FindNamedResourceEntry(const char* type, const char* name) {
    if (type == nullptr || name == nullptr) return nullptr;
    for (size_t i = 0; i < kResourceCount; ++i) {
        const ResourceEntry& entry = kResources[i];
        // Resource names ignore case on the handheld.
        if (entry.name != nullptr && strcasecmp(entry.name, name) == 0 && strcmp(entry.type, type) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace device
