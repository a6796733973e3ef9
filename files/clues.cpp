// Clues into the board, their checked solve and their refusal. A digit repeated by the
// clues makes a puzzle without solution; the solver would still fill the other cells
// around it, so the clues are checked before it runs and its grid after.
#include "files/clues.h"

#include <cstdint>
#include <cwchar>

#include "board/board_state.h"
#include "board/front_end.h"
#include "generator/generator.h"
#include "generator/lifecycle.h"
#include "resources/resource.h"
#include "solver/results.h"
#include "solver/solve.h"

namespace keza {

namespace {

// Whether grid repeats a digit 1..9 in a row, a column or a box; 0 is ignored.
bool RepeatsADigit(const int32_t (&grid)[10][10]) {
    for (int unit = 0; unit < 9; ++unit) {
        int row = 0;
        int column = 0;
        int box = 0;
        for (int k = 0; k < 9; ++k) {
            const int bx = unit % 3 * 3;
            const int by = unit / 3 * 3;
            const int32_t digits[3] = {grid[k + 1][unit + 1], grid[unit + 1][k + 1],
                                       grid[bx + k % 3 + 1][by + k / 3 + 1]};
            int* const seen[3] = {&row, &column, &box};
            for (int i = 0; i < 3; ++i) {
                if (digits[i] < 1 || digits[i] > 9) continue;
                const int bit = 1 << digits[i];
                if ((*seen[i] & bit) != 0) return true;
                *seen[i] |= bit;
            }
        }
    }
    return false;
}

// Whether cells is complete, repeats no digit and keeps every clue.
bool CellsSolveTheClues() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int32_t digit = board.cells[x][y];
            if (digit < 1 || digit > 9) return false;
            if (board.givens[x][y] != 0 && board.givens[x][y] != digit) return false;
        }
    }
    return !RepeatsADigit(board.cells);
}

}  // namespace

void ReadClueRow(int y, const wchar_t* text) {
    bool ended = false;
    for (int x = 1; x <= 9; ++x) {
        const wchar_t c = ended ? L'\0' : text[x - 1];
        ended = c == L'\0';
        const int32_t digit = c >= L'1' && c <= L'9' ? c - L'0' : 0;
        board.givens[x][y] = digit;
        board.cells[x][y] = digit;
    }
}

void ReadClues(const wchar_t* text) {
    const size_t length = wcslen(text);
    for (int y = 1; y <= 9; ++y) {
        const size_t start = static_cast<size_t>(CellPosition{1, y}.TextPlace());
        ReadClueRow(y, start < length ? text + start : L"");
    }
}

std::string GridText(const int32_t (&grid)[10][10]) {
    std::string text;
    text.reserve(kGridTextLength);
    for (int y = 1; y <= 9; ++y) {
        for (int x = 1; x <= 9; ++x) text += static_cast<char>('0' + grid[x][y]);
    }
    return text;
}

bool CluesRepeatADigit() { return RepeatsADigit(board.givens); }

int SolveBoardClues(int level) {
    if (CluesRepeatADigit()) return kCluesNotSolved;
    if (SolvePuzzle(level, kFullLogic) != kSolved) return kCluesNotSolved;
    return CellsSolveTheClues() ? kCluesSolved : kCluesNotSolved;
}

int SolveClueText(const wchar_t* text, int level) {
    ClearBoard();
    ReadClues(text);
    return SolveBoardClues(level);
}

int SolveClueTextAsLoaded(const wchar_t* text) {
    for (const int level : kLoadLevels) {
        if (SolveClueText(text, level) == kCluesSolved) return kCluesSolved;
    }
    return kCluesNotSolved;
}

void RefuseClues() {
    frontEnd->showMessage(IDS_LOAD_FAILED);
    NewGame(kNormalGame);
}

}  // namespace keza
