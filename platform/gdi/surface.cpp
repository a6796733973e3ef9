// The pixel block behind windows, bitmaps and the screen: resizing refills it.
#include "platform/gdi/surface.h"

namespace device {

void Surface::Resize(int w, int h, COLORREF fill) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

}  // namespace device
