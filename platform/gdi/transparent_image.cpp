// TransparentImage: a nearest-pixel stretch of a source rectangle onto a destination
// rectangle, skipping source pixels of the transparent colour. Destination pixel (i, j)
// of the dWidth x dHeight rectangle takes source pixel (sx + i * sWidth / dWidth,
// sy + j * sHeight / dHeight), so a whole factor k repeats every source pixel k x k times.
// The source is a DC (its surface, through its origin) or a bitmap, told apart by tag.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/internal.h"

namespace {

struct Source {
    const device::Surface* surface = nullptr;
    int64_t originX = 0;
    int64_t originY = 0;
};

Source SourceOf(HANDLE handle) {
    const device::RecordTag* tag = device::LiveRecord(handle);
    if (tag == nullptr) return {};
    if (tag->kind == device::RecordKind::Dc) {
        const DeviceDC* dc = static_cast<const DeviceDC*>(handle);
        return {dc->target, dc->originX, dc->originY};
    }
    if (tag->kind == device::RecordKind::Bitmap) {
        return {&static_cast<const DeviceGdiObject*>(handle)->surface, 0, 0};
    }
    return {};
}

}  // namespace

BOOL TransparentImage(HDC destination, int dx, int dy, int dWidth, int dHeight, HANDLE source,
                      int sx, int sy, int sWidth, int sHeight, COLORREF transparent) {
    const DeviceDC* dc = device::LiveDC(destination);
    Source from = SourceOf(source);
    if (dc == nullptr || from.surface == nullptr || dWidth <= 0 || dHeight <= 0 || sWidth <= 0 ||
        sHeight <= 0) {
        return FALSE;
    }
    if (dc->target == nullptr) return TRUE;
    // Copying within one surface reads the pixels as they were before the call.
    device::Surface snapshot;
    if (from.surface == dc->target) {
        snapshot = *from.surface;
        from.surface = &snapshot;
    }
    const RECT clip = device::DrawableArea(*dc);
    const int64_t left = int64_t{dx} + dc->originX;
    const int64_t top = int64_t{dy} + dc->originY;
    // Only the destination pixels inside the clip are visited.
    const int64_t iFirst = std::max<int64_t>(0, clip.left - left);
    const int64_t iEnd = std::min<int64_t>(dWidth, clip.right - left);
    const int64_t jFirst = std::max<int64_t>(0, clip.top - top);
    const int64_t jEnd = std::min<int64_t>(dHeight, clip.bottom - top);
    for (int64_t j = jFirst; j < jEnd; ++j) {
        const int64_t sourceY = sy + j * sHeight / dHeight + from.originY;
        if (sourceY < 0 || sourceY >= from.surface->height) continue;
        for (int64_t i = iFirst; i < iEnd; ++i) {
            const int64_t sourceX = sx + i * sWidth / dWidth + from.originX;
            if (sourceX < 0 || sourceX >= from.surface->width) continue;
            const COLORREF pixel = from.surface->Get(static_cast<int>(sourceX), static_cast<int>(sourceY));
            if (pixel == transparent) continue;
            dc->target->Set(static_cast<int>(left + i), static_cast<int>(top + j), pixel);
        }
    }
    return TRUE;
}
