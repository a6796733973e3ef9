// The table of resources compiled from resources/resources.list.
#pragma once

#include <cstddef>

namespace device {

struct ResourceEntry {
    const char* type;   // "STRING", "BITMAP", "RCDATA", "MENU", "CEUX", "ICON"
    unsigned id;        // numeric identifier, or 0 when the resource is named
    const char* name;   // the name of a named resource, else nullptr
    const unsigned char* data;  // a string's UTF-8 text, or a file's bytes
    size_t size;
};

extern const ResourceEntry kResources[];
extern const size_t kResourceCount;

// The entry of that type and numeric identifier (or name), or nullptr.
const ResourceEntry* FindResourceEntry(const char* type, unsigned id);
const ResourceEntry* FindNamedResourceEntry(const char* type, const char* name);

}  // namespace device
