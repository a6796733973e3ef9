// The table of live GDI records and the calls that make, select and delete them:
// pens, brushes, stock objects, SelectObject, DeleteObject.
// A handle is used only after the table knows it, so a deleted or made-up handle is
// refused instead of read. An object deleted while a DC still selects it stays in
// the table, retired (refused like a deleted one), until the last DC lets it go.
#include <array>
#include <memory>
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/internal.h"

namespace device {

namespace {

// Wider than any screen of the device; keeps a stray width from making strokes endless.
constexpr int kMaxPenWidth = 1024;

struct StockEntry {
    int index;
    RecordKind kind;
    COLORREF colour;
    bool penNull;
};

constexpr int kStockBitmapIndex = -1;  // the default bitmap of memory DCs; no public index

// Position matters twice: record i of StockObjects is built from entry i, and the bitmap must stay
// last because ResetStockBitmap and StockBitmap reach it as kStockCount - 1.
constexpr StockEntry kStockEntries[] = {
    {WHITE_BRUSH, RecordKind::Brush, RGB(255, 255, 255), false},
    {LTGRAY_BRUSH, RecordKind::Brush, RGB(192, 192, 192), false},
    {GRAY_BRUSH, RecordKind::Brush, RGB(128, 128, 128), false},
    {DKGRAY_BRUSH, RecordKind::Brush, RGB(64, 64, 64), false},
    {BLACK_BRUSH, RecordKind::Brush, RGB(0, 0, 0), false},
    {NULL_BRUSH, RecordKind::Brush, CLR_INVALID, false},
    {WHITE_PEN, RecordKind::Pen, RGB(255, 255, 255), false},
    {BLACK_PEN, RecordKind::Pen, RGB(0, 0, 0), false},
    {NULL_PEN, RecordKind::Pen, 0, true},
    {SYSTEM_FONT, RecordKind::Font, 0, false},
    {kStockBitmapIndex, RecordKind::Bitmap, 0, false},
};
constexpr size_t kStockCount = std::size(kStockEntries);

std::array<DeviceGdiObject, kStockCount>& StockObjects() {
    // Built once, on the first call, and never resized, so the address of each record can serve as
    // its handle for the whole run.
    static std::array<DeviceGdiObject, kStockCount> objects = [] {
        std::array<DeviceGdiObject, kStockCount> made{};
        for (size_t i = 0; i < kStockCount; ++i) {
            made[i].tag.kind = kStockEntries[i].kind;
            made[i].stock = true;
            made[i].colour = kStockEntries[i].colour;
            made[i].penWidth = 1;
            made[i].penNull = kStockEntries[i].penNull;
        }
        return made;
    }();
    return objects;
}

HGDIOBJ StockByIndex(int index) {
    for (size_t i = 0; i < kStockCount; ++i) {
        if (kStockEntries[i].index == index) return &StockObjects()[i];
    }
    return nullptr;
}

// Compares addresses only and never reads through the handle, so a stale or made-up value can be
// passed in.
bool IsStock(const void* handle) {
    for (const DeviceGdiObject& object : StockObjects()) {
        if (handle == &object) return true;
    }
    return false;
}

// Both maps own their records and key them by the record's own address, so looking up a handle
// needs no dereference.
std::unordered_map<const void*, std::unique_ptr<DeviceGdiObject>> objects;
std::unordered_map<const void*, std::unique_ptr<DeviceDC>> dcs;

bool SelectedAnywhere(HGDIOBJ object) {
    for (const auto& [key, dc] : dcs) {
        if (dc->pen == object || dc->brush == object || dc->font == object || dc->bitmap == object) {
            return true;
        }
    }
    return false;
}

// Called when a DC stops selecting an object: a retired one goes once no DC holds it.
void LetGo(HGDIOBJ object) {
    auto found = objects.find(object);
    // The caller must already have overwritten the slot or erased the DC, or SelectedAnywhere
    // still finds the object and it stays. Stock objects are not in this map, so they are never
    // erased here.
    if (found != objects.end() && found->second->retired && !SelectedAnywhere(object)) {
        objects.erase(found);
    }
}

void ResetStockBitmap() {
    Surface& surface = StockObjects()[kStockCount - 1].surface;
    surface.Resize(1, 1, RGB(0, 0, 0));
}

}  // namespace

const RecordTag* LiveRecord(const void* handle) {
    if (handle == nullptr) return nullptr;
    // The cast and the read happen only once the address has matched a known record. A retired
    // object fails the last lookup below and gives nullptr, although its memory still exists.
    if (IsStock(handle)) return &static_cast<const DeviceGdiObject*>(handle)->tag;
    if (auto found = dcs.find(handle); found != dcs.end()) return &found->second->tag;
    if (auto found = objects.find(handle); found != objects.end() && !found->second->retired) {
        return &found->second->tag;
    }
    return nullptr;
}

DeviceDC* LiveDC(HDC dc) {
    auto found = dcs.find(dc);
    return found != dcs.end() ? found->second.get() : nullptr;
}

DeviceGdiObject* LiveObject(HGDIOBJ object, RecordKind kind) {
    const RecordTag* tag = LiveRecord(object);
    if (tag == nullptr || tag->kind != kind) return nullptr;
    return object;
}

DeviceGdiObject* NewObject(RecordKind kind) {
    auto made = std::make_unique<DeviceGdiObject>();
    made->tag.kind = kind;
    // Taken before the move, which leaves made empty; the map then owns the record and the caller
    // gets a plain pointer.
    DeviceGdiObject* object = made.get();
    objects.emplace(object, std::move(made));
    return object;
}

HGDIOBJ StockBitmap() {
    // The stock bitmap has no pixels until a memory DC first needs it; then it becomes a single
    // black pixel.
    if (StockObjects()[kStockCount - 1].surface.pixels.empty()) ResetStockBitmap();
    return &StockObjects()[kStockCount - 1];
}

DeviceDC* NewDC(bool memory) {
    auto made = std::make_unique<DeviceDC>();
    made->memory = memory;
    made->pen = StockByIndex(BLACK_PEN);
    made->brush = StockByIndex(WHITE_BRUSH);
    made->font = StockByIndex(SYSTEM_FONT);
    if (memory) {
        made->bitmap = StockBitmap();
        // target points into the selected bitmap's surface, so SelectObject has to change bitmap
        // and target together.
        made->target = &made->bitmap->surface;
    }
    DeviceDC* dc = made.get();
    dcs.emplace(dc, std::move(made));
    return dc;
}

void FreeDC(DeviceDC* dc) {
    auto found = dcs.find(dc);
    if (found == dcs.end()) return;
    // Copied out first, because erasing the entry destroys the DC. LetGo runs after that, so this
    // DC no longer counts as a holder.
    const HGDIOBJ held[] = {dc->pen, dc->brush, dc->font, dc->bitmap};
    dcs.erase(found);
    for (HGDIOBJ object : held) LetGo(object);
}

COLORREF BrushColour(HBRUSH brush) {
    // A handle that is not a live brush also yields CLR_INVALID, the same answer as for
    // NULL_BRUSH.
    const DeviceGdiObject* object = LiveObject(brush, RecordKind::Brush);
    return object != nullptr ? object->colour : CLR_INVALID;
}

void ResetGdi() {
    dcs.clear();
    objects.clear();
    // Stock records outlive the reset and their handles stay valid; only the bitmap's surface is
    // put back to its starting state.
    ResetStockBitmap();
}

}  // namespace device

using device::RecordKind;

HPEN CreatePen(int style, int width, COLORREF colour) {
    DeviceGdiObject* pen = device::NewObject(RecordKind::Pen);
    pen->colour = colour & 0x00FFFFFF;
    // Clamped to 1..kMaxPenWidth: 0 or -3 becomes 1, and 5000 becomes 1024.
    pen->penWidth = width < 1 ? 1 : (width > device::kMaxPenWidth ? device::kMaxPenWidth : width);
    pen->penNull = style == PS_NULL;
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    DeviceGdiObject* brush = device::NewObject(RecordKind::Brush);
    // Dropping the top byte also keeps a solid brush from ever holding CLR_INVALID, the mark of
    // NULL_BRUSH: 0xFFFFFFFF is stored as 0x00FFFFFF, white.
    brush->colour = colour & 0x00FFFFFF;
    return brush;
}

HGDIOBJ GetStockObject(int index) {
    // The internal index -1 is in the table, so it is refused here to keep the default bitmap out
    // of callers' reach.
    return index == device::kStockBitmapIndex ? nullptr : device::StockByIndex(index);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceDC* target = device::LiveDC(dc);
    const device::RecordTag* tag = device::LiveRecord(object);
    // Both handles are checked before anything changes, so a refused call leaves the DC as it was.
    if (target == nullptr || tag == nullptr) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (tag->kind) {
        case RecordKind::Pen: slot = &target->pen; break;
        case RecordKind::Brush: slot = &target->brush; break;
        case RecordKind::Font: slot = &target->font; break;
        case RecordKind::Bitmap:
            // Only a memory DC draws on a bitmap; a window's DC keeps its window.
            if (!target->memory) return nullptr;
            slot = &target->bitmap;
            target->target = &object->surface;
            break;
        case RecordKind::Dc: return nullptr;
    }
    HGDIOBJ previous = *slot;
    *slot = object;
    // Runs after the slot is overwritten, so that this DC no longer holds previous. If previous
    // was retired and this was its last holder, it is freed here and the returned handle no longer
    // names a live record.
    if (previous != object) device::LetGo(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (device::IsStock(object)) return TRUE;
    auto found = device::objects.find(object);
    // Deleting a retired object again fails, just as for an unknown handle.
    if (found == device::objects.end() || found->second->retired) return FALSE;
    if (device::SelectedAnywhere(object)) {
        // The DC keeps a valid pointer while the object waits; LetGo erases it when the last DC
        // selects something else or is freed.
        found->second->retired = true;
    } else {
        device::objects.erase(found);
    }
    return TRUE;
}
