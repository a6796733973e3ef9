// Shared set-up for the tests of the running program: a headless device of a chosen
// profile on a root folder of its own, a fresh board state, and WinMain on the
// device's program thread. Between two device calls the game waits for input, so the
// test may read and change the board state then.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "host/start.h"
#include "platform/control.h"
#include "platform/device.h"
#include "tests/support/clean_start_fixture.h"

namespace app_test {

using host::RunGame;  // the game as the hosts start it

class GameTest : public test_support::CleanStartTest {
protected:
    void SetUp() override {
        CleanStartTest::SetUp();
        profile.ticks = 1000;
    }

    // The device from profile (root kept), a fresh board, and no program yet.
    void MakeDevice() { StartCleanDevice(profile); }

    // The game started on the device and waiting for its first input.
    void StartGame() {
        MakeDevice();
        device::Start(RunGame);
        ASSERT_FALSE(device::Exited()) << "the game ended at start";
        ASSERT_NE(keza::board.mainWindow, nullptr);
    }

    // A host file beside the executable (\Program Files\Keza\name).
    std::filesystem::path ProgramFile(const std::string& name) const {
        return std::filesystem::path(root) / "Program Files" / "Keza" / name;
    }

    int NavigationBar() const { return 26 * device::Scale(); }
    // Client coordinates of the main window on the composed screen.
    COLORREF ClientPixel(int x, int y) const { return device::ScreenPixel(x, y + NavigationBar()); }
    void TapClient(int x, int y) { device::Tap(x, y + NavigationBar()); }
    // The centre of cell (x, y) in client pixels, from the last layout.
    POINT CellCentre(int x, int y) const {
        const keza::BoardState& b = keza::board;
        return {b.boardLeft + (x - 1) * b.cellSize + b.cellSize / 2,
                b.boardTop + (y - 1) * b.cellSize + b.cellSize / 2};
    }
    // The open cells in scan order, the cursor's left out.
    std::vector<keza::CellPosition> OpenCells() const {
        std::vector<keza::CellPosition> open;
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                const bool cursor = keza::board.cursor.x == x && keza::board.cursor.y == y;
                if (keza::board.givens[x][y] == 0 && !cursor) open.push_back({x, y});
            }
        }
        return open;
    }
    keza::CellPosition OpenCell() const {
        const std::vector<keza::CellPosition> open = OpenCells();
        return open.empty() ? keza::CellPosition{0, 0} : open.front();
    }
};

// The note flags set on the whole board.
inline int NoteCount() {
    int count = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            for (int d = 1; d <= 9; ++d) count += keza::board.notes[x][y][d];
        }
    }
    return count;
}

// A byte copy of the whole board state, to show that nothing in it changed.
struct BoardSnapshot {
    BoardSnapshot() { std::memcpy(bytes, &keza::board, sizeof bytes); }
    bool Unchanged() const { return std::memcmp(bytes, &keza::board, sizeof bytes) == 0; }
    unsigned char bytes[sizeof(keza::BoardState)];
};

}  // namespace app_test
