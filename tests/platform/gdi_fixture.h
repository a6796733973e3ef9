// Shared set-up for the drawing tests: a fresh device on a root folder of its own,
// and canvases: a memory DC holding a 32-bit bitmap that the test reads back pixel by
// pixel. Pictures are rows of characters, one per pixel, from the top; Picture() maps
// a canvas back to them with a legend of colours, '?' for a colour not in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/device.h"
#include "platform/internal.h"
#include "tests/support/temp_root_fixture.h"

namespace gdi_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPenInk = RGB(200, 30, 40);
constexpr COLORREF kBrushInk = RGB(20, 90, 210);

using Legend = std::vector<std::pair<char, COLORREF>>;

// A memory DC drawing on a bitmap of its own.
struct Canvas {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;

    const device::Surface& surface() const { return *device::BitmapSurface(bitmap); }
    COLORREF At(int x, int y) const { return surface().Get(x, y); }
};

inline Canvas MakeCanvas(int width, int height, COLORREF fill = kWhite) {
    Canvas canvas;
    canvas.bitmap = device::CreateSurfaceBitmap(width, height, fill);
    canvas.dc = CreateCompatibleDC(nullptr);
    SelectObject(canvas.dc, canvas.bitmap);
    return canvas;
}

inline std::vector<std::string> Picture(const device::Surface& surface, const Legend& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height; ++y) {
        std::string row;
        for (int x = 0; x < surface.width; ++x) {
            char shown = '?';
            for (const auto& [symbol, colour] : legend) {
                if (surface.Get(x, y) == colour) {
                    shown = symbol;
                    break;
                }
            }
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

class GdiTest : public test_support::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        ResetWith(device::Profile{});
    }
};

}  // namespace gdi_test
