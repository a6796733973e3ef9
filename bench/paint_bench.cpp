// Painting on the headless device: one full paint (background, pad, grid, frame, 81
// cells) and the erase-cursor / cursor pair of one move, at 240x320 and 480x640.
// The board holds clues, player digits and notes; glyphs are the built-in strips
// 137 and 138 and the pad bitmap 136, as the Standard look loads them.
#include <benchmark/benchmark.h>

#include "board/board_state.h"
#include "platform/control.h"
#include "platform/device.h"
#include "tests/support/clean_start.h"
#include "ui/paint.h"

namespace {

using keza::board;

// A device of this screen in a fresh root, the main window and a busy board:
// a solved grid of which half are clues, a quarter player digits, the rest notes.
device::Profile OpenBoard(int width, int height) {
    device::Profile profile;
    profile.width = width;
    profile.height = height;
    profile.root = test_support::MakeTempFolder("keza-bench");
    if (!test_support::StartCleanDevice(profile)) {
        keza::ResetBoardState();  // no window, so not Ready()
        return profile;
    }
    test_support::CreateMainWindow();
    board.givenDigitsBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(137));
    board.entryDigitsBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(138));
    board.noteDigitsBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(138));
    board.keypadBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(136));
    board.keypadShown = 1;

    for (int x = 1; x <= 9; x++) {
        for (int y = 1; y <= 9; y++) {
            const int digit = ((x - 1) + 3 * ((y - 1) % 3) + (y - 1) / 3) % 9 + 1;
            const int kind = (x + 2 * y) % 4;
            if (kind < 2) {
                board.cells[x][y] = board.givens[x][y] = digit;
            } else if (kind == 2) {
                board.cells[x][y] = digit;
            } else {
                for (int d = 1; d <= 9; d += 2) board.notes[x][y][d] = 1;
            }
        }
    }
    return profile;
}

// A board without its window or bitmaps would measure nothing worth reporting.
bool Ready() {
    return board.mainWindow != nullptr && board.givenDigitsBitmap != nullptr &&
           board.entryDigitsBitmap != nullptr && board.keypadBitmap != nullptr;
}

void CloseBoard(const device::Profile& profile) { test_support::CloseDeviceRoot(profile); }

void BM_FullPaint(benchmark::State& state) {
    const device::Profile profile = OpenBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!Ready()) state.SkipWithError("no window or no glyph strips");
    for (auto _ : state) {
        InvalidateRect(board.mainWindow, nullptr, TRUE);
        keza::PaintBoard(keza::kPaintFull);
    }
    CloseBoard(profile);
}
BENCHMARK(BM_FullPaint)->Args({240, 320})->Args({480, 640});

// One step of the cursor around the board: erase at the old cell, draw at the new.
void BM_CursorMovePaint(benchmark::State& state) {
    const device::Profile profile = OpenBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!Ready()) state.SkipWithError("no window or no glyph strips");
    InvalidateRect(board.mainWindow, nullptr, TRUE);
    keza::PaintBoard(keza::kPaintFull);
    for (auto _ : state) {
        keza::PaintBoard(keza::kPaintEraseCursor);
        board.cursor.x = board.cursor.x % 9 + 1;
        keza::PaintBoard(keza::kPaintCursor);
    }
    CloseBoard(profile);
}
BENCHMARK(BM_CursorMovePaint)->Args({240, 320})->Args({480, 640});

}  // namespace
