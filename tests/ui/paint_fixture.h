// Shared set-up for the layout and painter tests: a headless device of a chosen
// screen with its own root folder, a fresh board state, and the main window created
// on the test thread (no program thread), whose WM_PAINT runs a full PaintBoard.
// Pixel() reads client coordinates from the composed screen, below the navigation bar.
// Test strips follow the glyph strip format: glyph g is the square at x = g * side,
// its pattern from GlyphInk, everything else white (transparent).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/board_state.h"
#include "platform/control.h"
#include "platform/device.h"
#include "platform/internal.h"
#include "tests/support/clean_start_fixture.h"
#include "ui/layout.h"
#include "ui/paint.h"

namespace keza_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kClueInk = RGB(0, 128, 0);
constexpr COLORREF kEntryInk = RGB(128, 0, 128);
constexpr COLORREF kNoteInk = RGB(64, 64, 64);
constexpr COLORREF kKeyInk = RGB(255, 255, 255);
constexpr COLORREF kKeyGround = RGB(0, 0, 128);
constexpr COLORREF kPadTransparent = RGB(5, 0, 0);
constexpr int kBuiltInGlyph = 6;

// Whether pixel (i, j) of a 6 x 6 glyph g is inked. Every glyph and every note
// window (columns 1..4, rows 0..4) differs from the others and from its neighbours
// one pixel to the side, so a wrong glyph, offset or scale shows in the pixels.
inline bool GlyphInk(int g, int i, int j) {
    const uint32_t h = static_cast<uint32_t>(g * 131 + i * 37 + j * 11 + 17) * 2654435761u;
    return ((h >> 13) & 3) < 2;
}

// A 24-bit BMP file of the pixels given row by row from the top.
inline std::vector<unsigned char> BmpBytes(int width, int height,
                                           const std::vector<COLORREF>& pixels) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int dataSize = rowBytes * height;
    std::vector<unsigned char> bytes(54 + static_cast<size_t>(dataSize), 0);
    auto put = [&bytes](size_t at, uint32_t value, int count) {
        for (int i = 0; i < count; i++) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);  // positive: rows stored bottom-up
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, static_cast<uint32_t>(dataSize), 4);
    for (int y = 0; y < height; y++) {
        const size_t row = 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; x++) {
            const COLORREF c = pixels[static_cast<size_t>(y) * width + x];
            bytes[row + 3 * x] = GetBValue(c);
            bytes[row + 3 * x + 1] = GetGValue(c);
            bytes[row + 3 * x + 2] = GetRValue(c);
        }
    }
    return bytes;
}

inline HBITMAP BitmapOf(int width, int height, const std::vector<COLORREF>& pixels) {
    const std::vector<unsigned char> bytes = BmpBytes(width, height, pixels);
    return device::BitmapFromBmp(bytes.data(), bytes.size());
}

// Ten square glyphs of the given side; each source pixel of the 6 x 6 pattern
// covers side / 6 pixels each way.
inline HBITMAP MakeStrip(COLORREF ink, int side = kBuiltInGlyph) {
    std::vector<COLORREF> pixels(static_cast<size_t>(10 * side) * side, kWhite);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < 10 * side; x++) {
            const int g = x / side;
            const int i = (x % side) * kBuiltInGlyph / side;
            const int j = y * kBuiltInGlyph / side;
            if (GlyphInk(g, i, j)) pixels[static_cast<size_t>(y) * 10 * side + x] = ink;
        }
    }
    return BitmapOf(10 * side, side, pixels);
}

// The colour of source pixel (i, j) of key glyph k in the test pad strip: white ink
// on a dark ground, and in the bottom right corner the pad's transparent colour.
inline COLORREF KeySource(int k, int i, int j) {
    if (i == kBuiltInGlyph - 1 && j == kBuiltInGlyph - 1) return kPadTransparent;
    return GlyphInk(k, i, j) ? kKeyInk : kKeyGround;
}

inline HBITMAP MakeKeypadStrip() {
    std::vector<COLORREF> pixels(60 * 6);
    for (int y = 0; y < 6; y++) {
        for (int x = 0; x < 60; x++) pixels[static_cast<size_t>(y) * 60 + x] = KeySource(x / 6, x % 6, y);
    }
    return BitmapOf(60, 6, pixels);
}

class DeviceTest : public test_support::CleanStartTest {
protected:
    // A device of this screen with the main window on it; board.scale from the device.
    void Open(int width, int height, int dpi = 0) {
        NewRoot();
        device::Profile next;
        next.width = width;
        next.height = height;
        next.dpi = dpi;
        StartCleanDevice(next);
        window = test_support::CreateMainWindow();
        s = keza::board.scale;
        ASSERT_NE(window, nullptr);
    }

    // The three digit strips in the test inks.
    void GiveStrips(int side = kBuiltInGlyph) {
        keza::board.givenDigitsBitmap = MakeStrip(kClueInk, side);
        keza::board.entryDigitsBitmap = MakeStrip(kEntryInk, side);
        keza::board.noteDigitsBitmap = MakeStrip(kNoteInk);
        ASSERT_NE(keza::board.givenDigitsBitmap, nullptr);
        ASSERT_NE(keza::board.entryDigitsBitmap, nullptr);
        ASSERT_NE(keza::board.noteDigitsBitmap, nullptr);
    }

    // A full paint of a freshly invalidated window, as the game makes it.
    void FullPaint() {
        InvalidateRect(window, nullptr, TRUE);
        keza::PaintBoard(keza::kPaintFull);
    }

    int NavigationBar() const { return 26 * s; }
    COLORREF Pixel(int x, int y) const { return device::ScreenPixel(x, y + NavigationBar()); }

    // Left and top edges of cell (x, y), in client pixels.
    int CellLeft(int x) const { return keza::board.boardLeft + (x - 1) * keza::board.cellSize; }
    int CellTop(int y) const { return keza::board.boardTop + (y - 1) * keza::board.cellSize; }

    HWND window = nullptr;
    int s = 1;
};

}  // namespace keza_test
