// WritePng: the file is an 8-bit RGB PNG that SDL2_image reads back with the very
// pixels of the surface; unwritable paths and empty surfaces report failure.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "tests/platform/gdi_fixture.h"

namespace {

// Writes a small surface to a PNG under the fixture's root folder, checks two header bytes
// directly, then decodes the file with a separate library and compares every pixel. Using another
// decoder keeps an encoding mistake from cancelling itself out.
class GdiPng : public gdi_test::GdiTest {};

TEST_F(GdiPng, TheFileHoldsTheSurfacesPixels) {
    device::Surface surface;
    surface.Resize(7, 5, 0);
    // Red follows x, green follows y and blue both, so swapped axes or channels show up. Values
    // stay within a byte: pixel (6,4) is 181, 202, 165.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) surface.Set(x, y, RGB(30 * x + 1, 50 * y + 2, 255 - 9 * (x + y)));
    const std::string path = root + "/shot.png";
    ASSERT_TRUE(device::WritePng(surface, path));

    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Signature 8, chunk length 4, type 4, width 4 and height 4 put the bit depth at offset 24.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8);  // IHDR bit depth
    EXPECT_EQ(bytes[25], 2);  // IHDR colour type: RGB

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, 7);
    ASSERT_EQ(argb->h, 5);
    for (int y = 0; y < 5; ++y) {
        // Rows lie pitch bytes apart, which may exceed width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                             static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < 7; ++x) {
            const uint32_t p = row[x];
            EXPECT_EQ(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), surface.Get(x, y)) << x << "," << y;
        }
    }
    SDL_FreeSurface(argb);
}

TEST_F(GdiPng, FailuresAreReported) {
    device::Surface surface;
    surface.Resize(3, 3, RGB(1, 2, 3));
    EXPECT_FALSE(device::WritePng(surface, root + "/no-such-folder/shot.png"));
    EXPECT_FALSE(device::WritePng(surface, ""));
    // Never resized, so it has no pixels to write.
    device::Surface empty;
    EXPECT_FALSE(device::WritePng(empty, root + "/empty.png"));
}

}  // namespace
