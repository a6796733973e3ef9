// LoadBitmapW: a BITMAP resource, by number (MAKEINTRESOURCEW) or by name, decoded
// from the BMP file's bytes that the resource list compiled in.
#include "platform/internal.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

HBITMAP LoadBitmapW(HINSTANCE /*instance*/, LPCWSTR name) {
    if (name == nullptr) return nullptr;
    const device::ResourceEntry* entry =
        IS_INTRESOURCE(name) ? device::FindResourceEntry("BITMAP", LOWORD(reinterpret_cast<uintptr_t>(name)))
                             : device::FindNamedResourceEntry("BITMAP", device::ToUtf8(name).c_str());
    if (entry == nullptr) return nullptr;
    return device::BitmapFromBmp(entry->data, entry->size);
}
