// The composed screen: navigation bar, the main window's client area and the bottom
// bar in their bands at every scale, the active window's title in the bar, drawing
// seen as soon as its DC is released, and the PNG of the screen (the empty main
// window is also written to the build folder for a look).
#include <fstream>

#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

struct Size {
    int width;
    int height;
};

// Width and height from a PNG file's header, or {0, 0}.
Size PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR") {
        return {0, 0};
    }
    auto big = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {big(16), big(20)};
}

class Screen : public WindowTest, public ::testing::WithParamInterface<Size> {
protected:
    // Rows of the screen that are all of one colour, at the right half (clear of the title).
    bool RowIs(int y, COLORREF colour) const {
        for (int x = device::ScreenWidth() / 2; x < device::ScreenWidth(); ++x) {
            if (device::ScreenPixel(x, y) != colour) return false;
        }
        return true;
    }

    void ExpectBands() const {
        const int width = device::ScreenWidth();
        const int height = device::ScreenHeight();
        const int bar = Bar();
        EXPECT_TRUE(RowIs(0, device::kBarColour));
        EXPECT_TRUE(RowIs(bar - 1, device::kBarColour));
        EXPECT_TRUE(RowIs(bar, kWhite));
        EXPECT_TRUE(RowIs(height / 2, kWhite));
        EXPECT_TRUE(RowIs(height - bar - 1, kWhite));
        EXPECT_TRUE(RowIs(height - bar, device::kBarColour));
        EXPECT_TRUE(RowIs(height - 1, device::kBarColour));
        EXPECT_EQ(device::ScreenPixel(0, height / 2), kWhite);
        EXPECT_EQ(device::ScreenPixel(width - 1, height / 2), kWhite);
        EXPECT_EQ(device::ScreenPixels().size(), static_cast<size_t>(width) * height);
    }

    // Pixels of the navigation bar's left half that are not the bar's colour: the title.
    int TitleInk() const {
        int ink = 0;
        for (int y = 0; y < Bar(); ++y) {
            for (int x = 0; x < device::ScreenWidth() / 2; ++x) ink += device::ScreenPixel(x, y) != device::kBarColour;
        }
        return ink;
    }
};

TEST_P(Screen, BarsAndWindowInTheirBands) {
    MakeDevice(GetParam().width, GetParam().height);
    ExpectBands();  // no window yet
    EXPECT_EQ(TitleInk(), 0);
    CreateTestWindow(nullptr);
    device::Advance(0);
    ExpectBands();
    EXPECT_GT(TitleInk(), 0) << "the window's title";
}

TEST_P(Screen, ThePngHasTheScreensSize) {
    MakeDevice(GetParam().width, GetParam().height);
    CreateTestWindow(nullptr);
    device::Advance(0);
    const std::string name = "screen-empty-" + std::to_string(GetParam().width) + "x" +
                             std::to_string(GetParam().height) + ".png";
    const std::string path = std::string(KEZA_BINARY_DIR) + "/" + name;
    ASSERT_TRUE(device::SaveScreenPng(path));
    const Size size = PngSize(path);
    EXPECT_EQ(size.width, GetParam().width);
    EXPECT_EQ(size.height, GetParam().height);
    EXPECT_FALSE(device::SaveScreenPng(root + "/no such folder/screen.png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screen, ::testing::Values(Size{240, 320}, Size{480, 640}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class Composition : public WindowTest {};

TEST_F(Composition, DrawingShowsOnceItsDcIsReleased) {
    HWND window = CreateTestWindow(nullptr);
    device::Advance(0);
    const unsigned long version = device::ScreenVersion();
    ASSERT_EQ(device::ScreenPixel(50, Bar() + 50), kWhite);
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SelectObject(dc, brush);
    Rectangle(dc, 40, 40, 60, 60);
    ReleaseDC(window, dc);
    DeleteObject(brush);
    EXPECT_NE(device::ScreenVersion(), version);
    EXPECT_EQ(device::ScreenPixel(50, Bar() + 50), RGB(1, 2, 3));
    EXPECT_EQ(device::ScreenPixel(39, Bar() + 50), kWhite);
}

TEST_F(Composition, TheTitleFollowsTheWindowText) {
    HWND window = CreateTestWindow(nullptr);
    device::Advance(0);
    const std::vector<COLORREF> before = device::ScreenPixels();
    const unsigned long version = device::ScreenVersion();
    SetWindowTextW(window, L"Another title");
    EXPECT_NE(device::ScreenVersion(), version);
    const std::vector<COLORREF> after = device::ScreenPixels();
    EXPECT_NE(after, before);
    const size_t barEnd = static_cast<size_t>(Bar()) * device::ScreenWidth();
    EXPECT_TRUE(std::equal(after.begin() + barEnd, after.end(), before.begin() + barEnd))
        << "only the navigation bar changed";
}

TEST_F(Composition, PixelsOutsideTheScreenAreInvalid) {
    EXPECT_EQ(device::ScreenPixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(device::ScreenPixel(240, 0), CLR_INVALID);
    EXPECT_EQ(device::ScreenPixel(0, 320), CLR_INVALID);
}

TEST_F(Composition, RotationTurnsTheScreen) {
    CreateTestWindow(nullptr);
    device::Rotate();
    EXPECT_EQ(device::ScreenPixels().size(), 320u * 240u);
    EXPECT_EQ(device::ScreenPixel(319, 120), kWhite);
    EXPECT_EQ(device::ScreenPixel(319, 239), device::kBarColour);
}

}  // namespace
}  // namespace window_test
