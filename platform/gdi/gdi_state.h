// What the drawing part's files share (never included outside platform/gdi): the
// records behind HDC and HGDIOBJ, the table of live records, and the clipped pixel
// writers. Every record starts with a RecordTag, so a handle that may be either kind
// (TransparentImage's source) is told apart by its tag once the table knows it.
// Surface coordinates = DC coordinates + the DC's origin.
#pragma once

#include <cstdint>

#include "platform/gdi/surface.h"
#include "platform/rect.h"
#include "platform/types.h"

namespace device {

enum class RecordKind : uint32_t { Dc = 0x4B7A0001, Pen, Brush, Bitmap, Font };

struct RecordTag {
    RecordKind kind;
};

}  // namespace device

struct DeviceGdiObject {
    device::RecordTag tag;
    bool stock = false;
    bool retired = false;      // deleted while still selected into a DC; freed once unselected
    COLORREF colour = 0;       // pen and brush; CLR_INVALID for the null brush
    int penWidth = 1;          // as created; 0 counts as 1 when drawing
    bool penNull = false;      // PS_NULL and NULL_PEN draw nothing
    device::Surface surface;   // bitmap pixels
    int bitsPerPixel = 32;     // bitmap: the decoded file's depth
    LOGFONTW font{};           // font description
};

struct DeviceDC {
    device::RecordTag tag{device::RecordKind::Dc};
    device::Surface* target = nullptr;
    int originX = 0;
    int originY = 0;
    RECT clip{};         // surface coordinates; memory DCs clip to their bitmap only
    bool memory = false;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;  // memory DCs: the bitmap whose surface is the target
    COLORREF textColour = 0;
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

namespace device {

// objects.cpp: the table of live records.
// The DC, or nullptr when the handle is not a live DC.
DeviceDC* LiveDC(HDC dc);
// The object, or nullptr when it is not live or not of that kind.
DeviceGdiObject* LiveObject(HGDIOBJ object, RecordKind kind);
// The tag of a live DC or object, or nullptr.
const RecordTag* LiveRecord(const void* handle);
// A new live object of that kind, owned by the table until DeleteObject or ResetGdi.
DeviceGdiObject* NewObject(RecordKind kind);
// A new live DC with the default selection (memory DCs: the stock 1x1 bitmap).
DeviceDC* NewDC(bool memory);
void FreeDC(DeviceDC* dc);
HGDIOBJ StockBitmap();

// draw.cpp: writers clipped to the DC's clip rectangle and surface.
// The drawable area of a DC in surface coordinates (empty when it has no target).
RECT DrawableArea(const DeviceDC& dc);

}  // namespace device
