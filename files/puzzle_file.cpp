// Writing and reading puzzle files. The reader clears the board, reads the clues,
// solves them at the level it is given and then restores the saved play: clock,
// running flag, cells and notes. Lines are read 31 characters at a time; a line that
// is missing or short reads as empty characters, which leave a cell open, a cell 0
// and a note unset. Grids are [x][y], x the column; notes lines run x outer, y inner.
#include "files/puzzle_file.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "board/board_state.h"
#include "board/front_end.h"
#include "files/clues.h"
#include "files/text_file.h"
#include "generator/generator.h"
#include "generator/lifecycle.h"
#include "platform/device.h"

namespace keza {

namespace {

constexpr wchar_t kExtension[] = L".kez";
constexpr int kExtensionLength = 4;
constexpr wchar_t kPlayDataMarker[] = L"<PlayData>";
constexpr int kLineLength = 31;

using Line = wchar_t[kLineLength + 1];

void WriteGridLine(FILE* file, const int32_t* values) {
    fwprintf(file, L"%d%d%d%d%d%d%d%d%d\n", values[0], values[1], values[2], values[3], values[4],
             values[5], values[6], values[7], values[8]);
}

// Row y of a grid, columns 1..9.
void WriteGridRow(FILE* file, const int32_t (&grid)[10][10], int y) {
    int32_t row[9];
    for (int x = 1; x <= 9; ++x) row[x - 1] = grid[x][y];
    WriteGridLine(file, row);
}

// A cell takes the digit "0".."9" of its character; any other character, and every
// place past the end of a short line, gives 0.
void ReadCellsRow(const Line& line, int y) {
    bool ended = false;
    for (int x = 1; x <= 9; ++x) {
        const wchar_t c = ended ? L'\0' : line[x - 1];
        ended = c == L'\0';
        board.cells[x][y] = c >= L'0' && c <= L'9' ? c - L'0' : 0;
    }
}

// A note is set by any character but "0"; a line that ends early (its line feed or
// the end of the text) leaves the rest unset.
void ReadNotesLine(const Line& line, int x, int y) {
    bool ended = false;
    for (int d = 1; d <= 9; ++d) {
        const wchar_t c = ended ? L'\0' : line[d - 1];
        ended = c == L'\0' || c == L'\n';
        board.notes[x][y][d] = ended || c == L'0' ? 0 : 1;
    }
}

// The solved grid becomes the answer and play starts; a diagnostic build shows the
// solver's grid first and leaves it on the screen until the next repaint.
void StartLoadedPlay() {
    if (board.diagnosticMode == 1) {
        frontEnd->redrawBoard();
        ResetPlay(kStartSolvedPuzzle);
        return;
    }
    ResetPlay(kStartSolvedPuzzle);
    frontEnd->invalidateBoard();
}

// A line's leading number as the handheld's _wtol, whose long has 32 bits, gives it:
// beyond the range of 32 bits it saturates.
int32_t LeadingNumber(const Line& line) {
    return static_cast<int32_t>(std::clamp<long>(_wtol(line), INT32_MIN, INT32_MAX));
}

void RestorePlay(FILE* file) {
    Line line;
    ReadTextLine(file, line, kLineLength);
    board.elapsedSeconds = LeadingNumber(line);
    SetWindowTextW(board.timerLabel, line);
    ReadTextLine(file, line, kLineLength);
    board.timerRunning = LeadingNumber(line);
    for (int y = 1; y <= 9; ++y) {
        ReadTextLine(file, line, kLineLength);
        ReadCellsRow(line, y);
    }
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            ReadTextLine(file, line, kLineLength);
            ReadNotesLine(line, x, y);
        }
    }
}

// Reads the file at path and solves its clues at level: kPuzzleLoaded, or
// kPuzzleNotSolvedAtLevel with nothing shown (the board half solved, the file closed),
// or kPuzzleReplacedByNewGame when the file cannot be opened. Never refuses the clues:
// its callers do, each after the level it ends on.
int LoadAtLevel(wchar_t* path, int level) {
    ClearBoard();
    FILE* file = ApplyExtensionRule(path) ? _wfopen(path, L"r") : nullptr;
    if (file == nullptr) {
        NewGame(kNormalGame);
        return kPuzzleReplacedByNewGame;
    }
    Line line;
    for (int y = 1; y <= 9; ++y) {
        ReadTextLine(file, line, kLineLength);
        ReadClueRow(y, line);
    }
    ReadTextLine(file, line, kLineLength);
    const bool playData = wcsstr(line, kPlayDataMarker) != nullptr;
    if (!playData) fclose(file);
    if (SolveBoardClues(level) != kCluesSolved) {
        if (playData) fclose(file);
        return kPuzzleNotSolvedAtLevel;
    }
    StartLoadedPlay();
    if (playData) {
        RestorePlay(file);
        fclose(file);
        frontEnd->invalidateBoard();
    }
    return kPuzzleLoaded;
}

}  // namespace

bool ApplyExtensionRule(wchar_t* path) {
    const size_t length = wcsnlen(path, kPathCapacity);
    if (length >= static_cast<size_t>(kPathCapacity)) return false;
    if (length >= static_cast<size_t>(kExtensionLength) &&
        wcscmp(path + length - kExtensionLength, kExtension) == 0) {
        return true;
    }
    const wchar_t* const addition = length > 0 && path[length - 1] == L'.' ? kExtension + 1 : kExtension;
    if (length + wcslen(addition) >= static_cast<size_t>(kPathCapacity)) return false;
    wcscpy(path + length, addition);
    return true;
}

bool SavePuzzleFile(wchar_t* path) {
    if (!ApplyExtensionRule(path)) return false;
    ReplacementFile out;
    if (!OpenReplacement(path, out)) return false;
    for (int y = 1; y <= 9; ++y) WriteGridRow(out.file, board.givens, y);
    fputws(kPlayDataMarker, out.file);
    fputws(L"\n", out.file);
    fwprintf(out.file, L"%d\n", board.elapsedSeconds);
    fwprintf(out.file, L"%d\n", board.timerRunning);
    for (int y = 1; y <= 9; ++y) WriteGridRow(out.file, board.cells, y);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) WriteGridLine(out.file, &board.notes[x][y][1]);
    }
    return FinishReplacement(out);
}

int LoadPuzzleFile(wchar_t* path, int level) {
    const int result = LoadAtLevel(path, level);
    if (result != kPuzzleNotSolvedAtLevel) return kPuzzleLoaded;
    if (level > 1) return kPuzzleNotSolvedAtLevel;
    RefuseClues();
    return kPuzzleLoaded;
}

int OpenPuzzleFile(wchar_t* path, int* levelsTried) {
    int tried = 0;
    int result = kPuzzleNotSolvedAtLevel;
    for (const int level : kLoadLevels) {
        ++tried;
        result = LoadAtLevel(path, level);
        if (result != kPuzzleNotSolvedAtLevel) break;
    }
    if (levelsTried != nullptr) *levelsTried = tried;
    if (result != kPuzzleNotSolvedAtLevel) return result;
    RefuseClues();
    return kPuzzleReplacedByNewGame;
}

}  // namespace keza
