// Test support for play: a device of its own on a temporary root, a main window driven
// on the test's thread (its WM_PAINT runs the painter) and a game to play on.
// Grids are written as 81 characters, row 1 first and column 1 leftmost in each row,
// '.' for an open cell; the board's grids are [x][y] with x the column.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "board/board_state.h"
#include "files/clues.h"
#include "platform/control.h"
#include "platform/device.h"
#include "tests/support/clean_start_fixture.h"
#include "ui/paint.h"

namespace play_test {

// A puzzle and its one solution. Cell (4, 4) is open with answer 7; (5, 1) is a clue 8.
constexpr const char* kClues =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
constexpr const char* kSolution =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
constexpr keza::CellPosition kOpenCell{4, 4};
constexpr int kOpenCellAnswer = 7;
constexpr keza::CellPosition kClueCell{5, 1};

inline int Digit(const char* grid, int x, int y) {
    const char c = grid[(y - 1) * 9 + (x - 1)];
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

inline void LoadGrid(int32_t (&target)[10][10], const char* grid) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) target[x][y] = Digit(grid, x, y);
    }
}

inline int CountCandidateFlags() {
    int count = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            for (int d = 1; d <= 9; ++d) count += keza::board.candidates[x][y][d];
        }
    }
    return count;
}

// The noted digits of a cell, ascending ("" for none).
inline std::string NotesOf(int x, int y) {
    std::string text;
    for (int d = 1; d <= 9; ++d) {
        if (keza::board.notes[x][y][d] == 1) text += static_cast<char>('0' + d);
    }
    return text;
}

class PlayTest : public test_support::CleanStartTest {
protected:
    void SetUp() override { StartDevice(device::Profile{}, 0); }

    // A new device with the given screen (the root kept, or made by the first call, as
    // fixtures derived from this one start with it); keypadShown is set before the
    // first paint, which lays out the board and, when drawn, the pad.
    void StartDevice(device::Profile next, int keypadShown) {
        if (root.empty()) NewRoot();
        StartCleanDevice(next);
        keza::board.languageOffset = 10;
        keza::board.keypadShown = keypadShown;
        ASSERT_NE(test_support::CreateMainWindow(), nullptr);
        InvalidateRect(keza::board.mainWindow, nullptr, TRUE);
        keza::PaintBoard(keza::kPaintFull);
        ASSERT_GT(keza::board.cellSize, 0);
    }

    // The puzzle above in play: its clues as givens and in cells, its answer set.
    void StartGame(const char* clues = kClues, const char* solution = kSolution) {
        const std::string clueText(clues);
        keza::ReadClues(std::wstring(clueText.begin(), clueText.end()).c_str());
        LoadGrid(keza::board.answer, solution);
    }

    // Every cell right except `open`, which is left empty.
    void FillAllBut(keza::CellPosition open) {
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) keza::board.cells[x][y] = keza::board.answer[x][y];
        }
        keza::board.cells[open.x][open.y] = 0;
    }

    static int Paints() {
        const device::DcCounts use = device::DcUse();
        return use.beginPaint + use.getDC;
    }
    static int BoxCount() { return static_cast<int>(device::Boxes().size()); }

    // The client point at the centre of a cell.
    static LPARAM CellCentre(int x, int y) {
        const int half = keza::board.cellSize / 2;
        return MAKELPARAM(keza::board.boardLeft + (x - 1) * keza::board.cellSize + half,
                          keza::board.boardTop + (y - 1) * keza::board.cellSize + half);
    }
};

}  // namespace play_test
