// Device contexts: those the window part makes on its surfaces (MakeSurfaceDC), the
// memory DCs of CreateCompatibleDC that draw on the bitmap selected into them, their
// text and background colours, and the device's capabilities.
// A DC handle the table does not know changes nothing and reports failure.
#include "platform/control.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/internal.h"

namespace device {

namespace {

constexpr int kBaseDpi = 96;
constexpr int kBitsPerPixel = 32;

}  // namespace

HDC MakeSurfaceDC(Surface* target, int originX, int originY, RECT clip) {
    DeviceDC* dc = NewDC(false);
    dc->target = target;
    dc->originX = originX;
    dc->originY = originY;
    dc->clip = clip;
    return dc;
}

void FreeSurfaceDC(HDC dc) {
    if (DeviceDC* live = LiveDC(dc)) FreeDC(live);
}

COLORREF TextColour(HDC dc) {
    const DeviceDC* live = LiveDC(dc);
    return live != nullptr ? live->textColour : RGB(0, 0, 0);
}

HFONT CurrentFont(HDC dc) {
    const DeviceDC* live = LiveDC(dc);
    return live != nullptr ? live->font : nullptr;
}

}  // namespace device

HDC CreateCompatibleDC(HDC /*dc*/) {
    // Every DC of the device has the same pixel format, so the model DC changes nothing.
    return device::NewDC(true);
}

BOOL DeleteDC(HDC dc) {
    DeviceDC* live = device::LiveDC(dc);
    // A window's DC belongs to the window part (ReleaseDC, EndPaint).
    if (live == nullptr || !live->memory) return FALSE;
    device::FreeDC(live);
    return TRUE;
}

int GetDeviceCaps(HDC /*dc*/, int index) {
    // The capabilities are the device's, the same for every DC and for none.
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: {
            int dpi = device::CurrentProfile().dpi;
            return dpi != 0 ? dpi : device::kBaseDpi * device::Scale();
        }
        case HORZRES: return device::ScreenWidth();
        case VERTRES: return device::ScreenHeight();
        case BITSPIXEL: return device::kBitsPerPixel;
        default: return 0;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    DeviceDC* live = device::LiveDC(dc);
    if (live == nullptr) return CLR_INVALID;
    COLORREF previous = live->textColour;
    live->textColour = colour & 0x00FFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    DeviceDC* live = device::LiveDC(dc);
    if (live == nullptr) return CLR_INVALID;
    COLORREF previous = live->bkColour;
    live->bkColour = colour & 0x00FFFFFF;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    DeviceDC* live = device::LiveDC(dc);
    if (live == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = live->bkMode;
    live->bkMode = mode;
    return previous;
}
