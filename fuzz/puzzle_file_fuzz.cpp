// Fuzz target: a puzzle file as the Open command loads it: the file is
// "\My Documents\fuzz.kez", opened by OpenPuzzleFile on the running game. Whatever the file holds, the board
// afterwards keeps the game's rules: a loaded puzzle or a new game, whose answer is
// a complete grid that holds every clue.
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "board/board_state.h"
#include "files/puzzle_file.h"
#include "fuzz/fuzz_device.h"

namespace {

constexpr wchar_t kFile[] = L"\\My Documents\\fuzz.kez";

// Every row, column and box of answer holds 1..9 once, and every clue is in it.
void CheckAnswer() {
    const keza::BoardState& b = keza::board;
    for (int i = 0; i < 9; ++i) {
        int row = 0, column = 0, box = 0;
        for (int j = 0; j < 9; ++j) {
            row |= 1 << b.answer[j + 1][i + 1];
            column |= 1 << b.answer[i + 1][j + 1];
            box |= 1 << b.answer[i / 3 * 3 + j / 3 + 1][i % 3 * 3 + j % 3 + 1];
        }
        fuzz::Check(row == 0x3FE && column == 0x3FE && box == 0x3FE, "answer is a complete grid");
    }
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            fuzz::Check(b.givens[x][y] == 0 || b.givens[x][y] == b.answer[x][y], "answer holds the clues");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = (fuzz::MakeGame(), true);
    (void)made;
    if (!fuzz::WriteDeviceFile(kFile, data, size)) return 0;
    wchar_t path[keza::kPathCapacity];
    std::wcscpy(path, kFile);
    keza::OpenPuzzleFile(path);
    fuzz::Check(std::wcscmp(path, kFile) == 0, "a name ending in .kez is used unchanged");
    fuzz::CheckBoard();
    CheckAnswer();
    return 0;
}
