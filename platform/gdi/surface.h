// A block of 32-bit pixels, COLORREF values (0x00BBGGRR), row by row from the top.
// Windows, bitmaps and the composed screen are surfaces.
#pragma once

#include <vector>

#include "platform/types.h"

namespace device {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    void Resize(int w, int h, COLORREF fill);
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    COLORREF Get(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, COLORREF c) { pixels[static_cast<size_t>(y) * width + x] = c; }
};

}  // namespace device
