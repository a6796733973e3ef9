// Painting: the update region (kept as one bounding rectangle and an erase flag),
// BeginPaint and EndPaint, GetDC and ReleaseDC, UpdateWindow, and the DC counts.
// BeginPaint erases with the class brush when asked to, hands out a DC clipped to the
// update rectangle and validates the window, as the platform does.
// A null window gets no DC: code that paints without a window draws nothing.
#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

RECT ClientArea(const DeviceWindow& window) { return {0, 0, window.surface.width, window.surface.height}; }

HDC IssueDC(DeviceWindow& window, RECT clip) {
    HDC dc = MakeSurfaceDC(&window.surface, 0, 0, clip);
    Windows().windowDCs.insert(dc);
    return dc;
}

bool ReturnDC(HDC dc) {
    if (Windows().windowDCs.erase(dc) == 0) return false;
    FreeSurfaceDC(dc);
    MarkScreenChanged();
    return true;
}

}  // namespace

void ValidateWindow(DeviceWindow& window) {
    window.update = {0, 0, 0, 0};
    window.erase = false;
}

void EraseUpdate(DeviceWindow& window) {
    if (!window.erase || IsEmpty(window.update)) return;
    const COLORREF colour = BrushColour(window.background);
    if (colour != CLR_INVALID) FillSurface(window.surface, window.update, colour);
    MarkScreenChanged();
}

bool AnyWindowDcOpen() { return !Windows().windowDCs.empty(); }

DcCounts DcUse() { return Windows().dcCounts; }

}  // namespace device

using device::LocalWindow;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return FALSE;
    const RECT client = device::ClientArea(*record);
    const RECT area = rect != nullptr ? device::Intersect(*rect, client) : client;
    if (device::IsEmpty(area)) return TRUE;
    record->update = device::Union(record->update, area);
    if (erase) record->erase = true;
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr || paint == nullptr) return nullptr;
    ++device::Windows().dcCounts.beginPaint;
    ++record->paints;
    const RECT update = record->update;
    const bool brushless = device::BrushColour(record->background) == CLR_INVALID;
    *paint = PAINTSTRUCT{};
    paint->fErase = record->erase && brushless ? TRUE : FALSE;  // the program must erase itself
    paint->rcPaint = update;
    device::EraseUpdate(*record);
    device::ValidateWindow(*record);
    paint->hdc = device::IssueDC(*record, update);
    return paint->hdc;
}

BOOL EndPaint(HWND /*window*/, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return FALSE;
    const bool returned = device::ReturnDC(paint->hdc);
    device::PublishFrame();
    return returned ? TRUE : FALSE;
}

HDC GetDC(HWND window) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return nullptr;
    ++device::Windows().dcCounts.getDC;
    return device::IssueDC(*record, device::ClientArea(*record));
}

int ReleaseDC(HWND /*window*/, HDC dc) {
    const bool returned = device::ReturnDC(dc);
    device::PublishFrame();
    return returned ? 1 : 0;
}

BOOL UpdateWindow(HWND window) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return FALSE;
    if (!device::IsEmpty(record->update)) SendMessageW(window, WM_PAINT, 0, 0);
    return TRUE;
}
