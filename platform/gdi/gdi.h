// Drawing on the 32-bit framebuffer: pens, brushes, stock objects, bitmaps,
// memory device contexts, Rectangle, Polyline, TransparentImage and fonts.
//
// Pixel rules, followed by every call:
// - A pen of width w (0 counts as 1) stamps, for each pixel (x, y) of the thin path,
//   the square of pixels [x - w/2, x - w/2 + w) x [y - w/2, y - w/2 + w).
// - Polyline's thin path runs from each point to the next, the last point excluded.
// - Rectangle(l, t, r, b) fills [l, r) x [t, b) with the brush (none for NULL_BRUSH),
//   then strokes the thin outline through the pixels l and r - 1, t and b - 1 with
//   the pen (none for NULL_PEN).
// Drawing is clipped to the device context's surface and clip rectangle.
#pragma once

#include "platform/types.h"

HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Polyline(HDC dc, const POINT* points, int count);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);

// Stretches the source rectangle onto the destination by nearest pixel and skips
// the source pixels whose colour equals transparent.
BOOL TransparentImage(HDC destination, int dx, int dy, int dWidth, int dHeight, HANDLE source,
                      int sx, int sy, int sWidth, int sHeight, COLORREF transparent);

int GetDeviceCaps(HDC dc, int index);

HFONT CreateFontIndirectW(const LOGFONTW* font);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
