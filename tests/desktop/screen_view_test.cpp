// The window's view of the screen: the largest whole factor that fits, the screen
// centred in a larger window and drawn pixel for pixel at that factor (nearest, no
// blending), a turned screen keeping the zoom, and a size the renderer cannot take.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "host/desktop/screen_view.h"

namespace {

// Tests the view in two ways: the zoom arithmetic from a table of sizes, and the drawing by
// reading pixels back from a hidden window. The fixture opens a 240 x 320 view at zoom 1 before
// each drawing test and closes it afterwards. Those tests may change the window or the screen
// size, then present known pixels and compare what the window's surface holds.
TEST(FittingZoom, LargestWholeFactorAtLeastOne) {
    struct Case {
        int areaWidth, areaHeight, width, height, zoom;
    };
    // The tighter direction decides: 800 / 240 gives 3 but 700 / 320 gives 2, so the zoom is 2. A
    // window smaller than the screen, and sizes of zero, still give 1.
    const Case cases[] = {
        {240, 320, 240, 320, 1}, {479, 639, 240, 320, 1}, {480, 640, 240, 320, 2},
        {800, 700, 240, 320, 2}, {2000, 640, 240, 320, 2}, {100, 100, 240, 320, 1},
        {720, 960, 240, 320, 3}, {1920, 1080, 480, 640, 1}, {1920, 1080, 320, 240, 4},
        {0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::FittingZoom(c.areaWidth, c.areaHeight, c.width, c.height), c.zoom)
            << c.areaWidth << "x" << c.areaHeight << " for " << c.width << "x" << c.height;
    }
}

class ScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before SDL_Init, which picks the video driver; the dummy one needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(host::OpenView(view, "test", 240, 320, 1, SDL_WINDOW_HIDDEN, SDL_RENDERER_SOFTWARE, error))
            << error;
    }
    void TearDown() override {
        // The view's window has to go while SDL is still running.
        host::CloseView(view);
        SDL_Quit();
    }
    void ResizeWindow(int width, int height) {
        SDL_SetWindowSize(view.window, width, height);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The presented pixel at window coordinates, as COLORREF.
    COLORREF Shown(int x, int y) {
        // Fetched anew on each call, because a resize makes the earlier surface invalid.
        SDL_Surface* surface = SDL_GetWindowSurface(view.window);
        // The pitch is in bytes, so a quarter of it is the row length in 32-bit pixels.
        const Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return RGB(r, g, b);
    }
    static std::vector<COLORREF> Pattern(int width, int height) {
        std::vector<COLORREF> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            // Red follows x and green follows y, so a picture shifted by one pixel no longer
            // matches.
            for (int x = 0; x < width; ++x) pixels[y * width + x] = RGB(x, y, (x * 7 + y * 3) & 0xFF);
        }
        return pixels;
    }
    host::ScreenView view;
};

TEST_F(ScreenViewTest, ScreenIsCentredAtTheLargestWholeZoomPixelForPixel) {
    ResizeWindow(800, 700);
    ASSERT_EQ(host::ViewZoom(view), 2);
    const std::vector<COLORREF> pixels = Pattern(240, 320);
    host::PresentView(view, pixels.data(), false);
    // Shown does not check its coordinates, so the test stops here if the surface kept another
    // width.
    ASSERT_EQ(SDL_GetWindowSurface(view.window)->w, 800);
    // 480 x 640 of screen in 800 x 700: 160 columns left and right, 30 rows above and below.
    const int left = 160;
    const int top = 30;
    int wrong = 0;
    for (int y = 0; y < 320; y += 7) {
        for (int x = 0; x < 240; x += 5) {
            // Walks the 2 x 2 square: d = 3 is its lower right pixel, so screen pixel (5, 7) ends
            // at window (171, 45).
            for (int d = 0; d < 4; ++d) {
                wrong += Shown(left + 2 * x + d % 2, top + 2 * y + d / 2) != pixels[y * 240 + x];
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "every screen pixel is a 2 x 2 square of its own colour";
    // One pixel beyond each edge of the picture, at x 159 and 640 and y 29 and 670, then the
    // window's corner.
    for (const auto& [x, y] : {std::pair{left - 1, 300}, std::pair{left + 480, 300}, std::pair{400, top - 1},
                               std::pair{400, top + 640}, std::pair{0, 0}}) {
        EXPECT_EQ(Shown(x, y), RGB(0, 0, 0)) << x << "," << y;
    }
}

TEST_F(ScreenViewTest, TheBusyIndicatorLiesOverTheMiddle) {
    const std::vector<COLORREF> pixels(240 * 320, RGB(255, 255, 255));
    host::PresentView(view, pixels.data(), true);
    // At zoom 1 window and screen coordinates agree; this is (109, 149), up and left of the
    // middle.
    EXPECT_EQ(Shown(120 - 11, 160 - 11), RGB(32, 32, 32));
    EXPECT_EQ(Shown(5, 5), RGB(255, 255, 255));
    host::PresentView(view, nullptr, false);  // the last frame again, without it
    // White again shows that the indicator was not drawn into the kept frame.
    EXPECT_EQ(Shown(120 - 11, 160 - 11), RGB(255, 255, 255));
}

TEST_F(ScreenViewTest, TurnedScreenKeepsTheZoom) {
    ResizeWindow(480, 640);
    std::string error;
    ASSERT_TRUE(host::ResizeView(view, 320, 240, 0, error)) << error;
    SDL_PumpEvents();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(view.window, &width, &height);
    // 320 x 240 at the earlier zoom of 2.
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(host::ViewZoom(view), 2);
    const std::vector<COLORREF> pixels = Pattern(320, 240);
    host::PresentView(view, pixels.data(), false);
    // The right half of screen pixel (300, 200), whose square starts at window (600, 400); no
    // border shifts it.
    EXPECT_EQ(Shown(2 * 300 + 1, 2 * 200), pixels[200 * 320 + 300]);
}

TEST_F(ScreenViewTest, ASizeBeyondTheLargestTextureIsRefusedAndTheOldScreenKept) {
    std::string error;
    // The height of 240 would fit a limit of 300, but the width of 320 does not.
    EXPECT_FALSE(host::ResizeView(view, 320, 240, 300, error));
    EXPECT_NE(error.find("300"), std::string::npos) << error;
    EXPECT_EQ(view.width, 240);
    EXPECT_EQ(view.height, 320);
    const std::vector<COLORREF> pixels = Pattern(240, 320);
    host::PresentView(view, pixels.data(), false);
    EXPECT_EQ(Shown(239, 319), pixels[319 * 240 + 239]);
}

}  // namespace
