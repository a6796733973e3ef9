// Rectangle, Polyline and FillSurface, following the pixel rules of gdi.h: a pen of
// width w stamps the square [x - w/2, x - w/2 + w) around every pixel of the thin
// path. Coordinates are widened to 64 bits before the DC's origin is added, and only
// the part of a stroke that can reach the drawable area is walked.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/internal.h"

namespace device {

namespace {

// A rectangle [left, right) x [top, bottom) in surface coordinates, before clipping.
struct Box {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

void FillBox(Surface& target, Box box, RECT clip, COLORREF colour) {
    const int64_t left = std::max<int64_t>(box.left, clip.left);
    const int64_t top = std::max<int64_t>(box.top, clip.top);
    const int64_t right = std::min<int64_t>(box.right, clip.right);
    const int64_t bottom = std::min<int64_t>(box.bottom, clip.bottom);
    for (int64_t y = top; y < bottom; ++y) {
        COLORREF* row = target.pixels.data() + y * target.width;
        std::fill(row + left, row + std::max(left, right), colour);
    }
}

// One pen on one DC, ready to stamp pixels of a thin path given in DC coordinates.
struct Stroke {
    Surface* target;
    RECT clip;
    COLORREF colour;
    int64_t width;
    int64_t half;  // width / 2: how far the square reaches left of and above its pixel
    int64_t originX;
    int64_t originY;
};

Stroke StrokeOf(const DeviceDC& dc) {
    const int width = std::max(dc.pen->penWidth, 1);
    return {dc.target, DrawableArea(dc), dc.pen->colour, width, width / 2, dc.originX, dc.originY};
}

// Stamps every pixel of the axis-aligned run from (x0, y0) to (x1, y1), both included:
// the union of the squares is one rectangle.
void StampRun(const Stroke& stroke, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const int64_t left = std::min(x0, x1) + stroke.originX - stroke.half;
    const int64_t top = std::min(y0, y1) + stroke.originY - stroke.half;
    const int64_t right = std::max(x0, x1) + stroke.originX - stroke.half + stroke.width;
    const int64_t bottom = std::max(y0, y1) + stroke.originY - stroke.half + stroke.width;
    FillBox(*stroke.target, {left, top, right, bottom}, stroke.clip, stroke.colour);
}

int64_t Sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The thin path from `from` towards `to`, `to` itself excluded. A sloped line takes,
// at step k of its major axis, the minor offset k * dMinor / steps rounded to nearest,
// halves towards the start: the pixels Bresenham's walk chooses, but any step can be
// computed on its own, so a line far outside the clip is not walked.
void StampSegment(const Stroke& stroke, POINT from, POINT to) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        StampRun(stroke, from.x, from.y, to.x - Sign(dx), from.y);
        return;
    }
    if (dx == 0) {
        StampRun(stroke, from.x, from.y, from.x, to.y - Sign(dy));
        return;
    }
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t majorDelta = xMajor ? dx : dy;
    const int64_t minorDelta = xMajor ? dy : dx;
    const uint64_t steps = static_cast<uint64_t>(majorDelta < 0 ? -majorDelta : majorDelta);
    const uint64_t minorSteps = static_cast<uint64_t>(minorDelta < 0 ? -minorDelta : minorDelta);
    const int64_t majorSign = Sign(majorDelta);
    const int64_t minorSign = Sign(minorDelta);
    const int64_t majorStart = (xMajor ? from.x : from.y) + (xMajor ? stroke.originX : stroke.originY);
    const int64_t minorStart = (xMajor ? from.y : from.x) + (xMajor ? stroke.originY : stroke.originX);

    // Steps whose square can overlap the clip along the major axis.
    const int64_t clipLow = xMajor ? stroke.clip.left : stroke.clip.top;
    const int64_t clipHigh = xMajor ? stroke.clip.right : stroke.clip.bottom;
    const int64_t reachLow = clipLow + stroke.half - stroke.width + 1;  // lowest useful coordinate
    const int64_t reachHigh = clipHigh + stroke.half - 1;               // highest useful coordinate
    int64_t first = majorSign > 0 ? reachLow - majorStart : majorStart - reachHigh;
    int64_t last = majorSign > 0 ? reachHigh - majorStart : majorStart - reachLow;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, static_cast<int64_t>(steps) - 1);

    for (int64_t k = first; k <= last; ++k) {
        const uint64_t product = static_cast<uint64_t>(k) * minorSteps;
        const uint64_t whole = product / steps;
        const uint64_t rest = product % steps;
        const int64_t offset = static_cast<int64_t>(whole + (2 * rest + steps - 1) / (2 * steps));
        const int64_t major = majorStart + majorSign * k;
        const int64_t minor = minorStart + minorSign * offset;
        const int64_t x = (xMajor ? major : minor) - stroke.half;
        const int64_t y = (xMajor ? minor : major) - stroke.half;
        FillBox(*stroke.target, {x, y, x + stroke.width, y + stroke.width}, stroke.clip, stroke.colour);
    }
}

}  // namespace

RECT DrawableArea(const DeviceDC& dc) {
    if (dc.target == nullptr) return {0, 0, 0, 0};
    const RECT bounds{0, 0, dc.target->width, dc.target->height};
    return dc.memory ? bounds : Intersect(bounds, dc.clip);
}

void FillSurface(Surface& target, RECT area, COLORREF colour) {
    FillBox(target, {area.left, area.top, area.right, area.bottom}, {0, 0, target.width, target.height},
            colour);
}

}  // namespace device

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    const DeviceDC* live = device::LiveDC(dc);
    if (live == nullptr) return FALSE;
    if (right <= left || bottom <= top || live->target == nullptr) return TRUE;
    const RECT clip = device::DrawableArea(*live);
    const COLORREF fill = live->brush->colour;
    if (fill != CLR_INVALID) {
        const int64_t ox = live->originX;
        const int64_t oy = live->originY;
        device::FillBox(*live->target, {left + ox, top + oy, right + ox, bottom + oy}, clip, fill);
    }
    if (!live->pen->penNull) {
        const device::Stroke stroke = device::StrokeOf(*live);
        const int64_t lastX = int64_t{right} - 1;
        const int64_t lastY = int64_t{bottom} - 1;
        device::StampRun(stroke, left, top, lastX, top);
        device::StampRun(stroke, left, lastY, lastX, lastY);
        device::StampRun(stroke, left, top, left, lastY);
        device::StampRun(stroke, lastX, top, lastX, lastY);
    }
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    const DeviceDC* live = device::LiveDC(dc);
    if (live == nullptr || points == nullptr || count < 2) return FALSE;
    if (live->pen->penNull || live->target == nullptr) return TRUE;
    const device::Stroke stroke = device::StrokeOf(*live);
    for (int i = 0; i + 1 < count; ++i) device::StampSegment(stroke, points[i], points[i + 1]);
    return TRUE;
}
