// ShowHint at its worst: no wrong entry and no cell the techniques can deduce, so the
// report-only loop runs all 2001 counted rounds before "There is no hint..." shows.
// Inputs: an empty board, and the clues of a puzzle that the hint's techniques cannot
// advance, each with its solution as the answer. The box is answered at once.
#include <benchmark/benchmark.h>

#include <string>

#include "board/board_state.h"
#include "files/clues.h"
#include "platform/control.h"
#include "platform/device.h"
#include "play/hint.h"
#include "tests/support/clean_start.h"

namespace {

constexpr const char* kEmptyClues =
    ".................................................................................";
constexpr const char* kEmptySolution =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
constexpr const char* kStuckClues =
    "........7..4.2.6..8.....31......29...4..9..3...95.6....1......8..6.5.2..7......6.";
constexpr const char* kStuckSolution =
    "963814527154327689827965314371482956645791832289536741512673498496158273738249165";

// Grids are 81 characters, row 1 first; the board's grids are [x][y].
void LoadGrid(int32_t (&target)[10][10], const char* grid) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const char c = grid[(y - 1) * 9 + (x - 1)];
            target[x][y] = c >= '1' && c <= '9' ? c - '0' : 0;
        }
    }
}

void ShowHintWithoutTarget(benchmark::State& state, const char* clues, const char* solution) {
    device::Profile profile;
    profile.root = test_support::MakeTempFolder("keza-bench");
    if (!test_support::StartCleanDevice(profile)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    keza::board.languageOffset = 10;
    // A window that paints nothing: the measure is the hint's search alone.
    test_support::CreateMainWindow(DefWindowProcW, false);
    const std::string clueText(clues);
    keza::ReadClues(std::wstring(clueText.begin(), clueText.end()).c_str());
    LoadGrid(keza::board.answer, solution);
    keza::board.cursor = {5, 5};

    for (auto _ : state) {
        device::QueueAnswer(IDOK);
        keza::ShowHint();
    }
    const bool missed = device::Boxes().size() != static_cast<size_t>(state.iterations()) ||
                        keza::board.cursor.x != 5 || keza::board.cursor.y != 5;
    if (missed) state.SkipWithError("the hint found a target; the input is not a worst case");

    test_support::CloseDeviceRoot(profile);
}

BENCHMARK_CAPTURE(ShowHintWithoutTarget, EmptyBoard, kEmptyClues, kEmptySolution)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowHintWithoutTarget, StuckPuzzle, kStuckClues, kStuckSolution)
    ->Unit(benchmark::kMillisecond);

}  // namespace
