// The bottom bar: the strip at the foot of the screen where the menu bar sits. Until
// the menu bar joins it is an empty dark strip, BarHeight() high, that takes no input,
// so taps there reach the window under it.
#include "platform/internal.h"

namespace device {

void DrawBottomBar(Surface& screen) {
    FillSurface(screen, {0, screen.height - BarHeight(), screen.width, screen.height}, kBarColour);
}

bool TapBottomBar(int /*x*/, int /*y*/) { return false; }

bool KeyBottomBar(UINT /*vk*/) { return false; }

void ResetShell() {}

}  // namespace device
