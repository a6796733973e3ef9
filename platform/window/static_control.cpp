// The built-in "STATIC" control: one line of text in the font given by WM_SETFONT,
// right-aligned with SS_RIGHT, on the colours its parent returns for
// WM_CTLCOLORSTATIC (a null brush leaves white). It paints through a DC of its own
// surface rather than BeginPaint, so the program's DC counts show only its own paints.
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

constexpr COLORREF kDefaultBackground = RGB(255, 255, 255);

void PaintStatic(HWND label) {
    DeviceWindow* record = LocalWindow(label);
    if (record == nullptr) return;
    ValidateWindow(*record);
    const RECT whole{0, 0, record->surface.width, record->surface.height};
    HDC dc = MakeSurfaceDC(&record->surface, 0, 0, whole);
    if (record->font != nullptr) SelectObject(dc, record->font);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageW(record->parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    // The parent's handler may have destroyed the label.
    if (LocalWindow(label) != nullptr) {
        const COLORREF fill = brush != nullptr ? BrushColour(brush) : kDefaultBackground;
        if (fill != CLR_INVALID) FillSurface(record->surface, whole, fill);
        const Align align = (record->style & SS_RIGHT) != 0 ? Align::Right : Align::Left;
        DrawTextLine(record->surface, whole, record->text, FontPixelHeight(record->font), TextColour(dc), align);
    }
    FreeSurfaceDC(dc);
    MarkScreenChanged();
}

}  // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return 0;
    switch (message) {
        case WM_PAINT:
            PaintStatic(window);
            return 0;
        case WM_SETFONT:
            record->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam) != 0) InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_SETTEXT:
            SetWindowTextW(window, reinterpret_cast<LPCWSTR>(lParam));
            return TRUE;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace device
