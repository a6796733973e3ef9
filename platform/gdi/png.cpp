// WritePng: a surface as an 8-bit RGB PNG file on the host, encoded by SDL2_image.
// COLORREF pixels (0x00BBGGRR) are spread into the red, green and blue bytes of a row.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/internal.h"

namespace device {

bool WritePng(const Surface& surface, const std::string& hostPath) {
    if (surface.width <= 0 || surface.height <= 0 || hostPath.empty() ||
        surface.pixels.size() < static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height)) {
        return false;
    }
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, surface.width, surface.height, 24, SDL_PIXELFORMAT_RGB24);
    if (rgb == nullptr) return false;
    if (SDL_MUSTLOCK(rgb)) SDL_LockSurface(rgb);
    for (int y = 0; y < surface.height; ++y) {
        auto* row = static_cast<unsigned char*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
        for (int x = 0; x < surface.width; ++x) {
            const COLORREF c = surface.Get(x, y);
            row[3 * x] = GetRValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetBValue(c);
        }
    }
    if (SDL_MUSTLOCK(rgb)) SDL_UnlockSurface(rgb);
    const bool written = IMG_SavePNG(rgb, hostPath.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return written;
}

}  // namespace device
