// The one process-wide record of the game: grids, cubes, selection, solver stack,
// play state, settings and handles. Every part of the game reads it directly; each
// group of fields names the folders that write it. Conventions: x is the column 1..9
// from the left, y the row 1..9 from the top, d a digit 1..9; index 0 of every axis
// is never a cell or a digit, so a cell is [x][y] and a candidate or note [x][y][d]
// (its other numberings are in board/cell_position.h). 0 in cells marks an open cell.
#pragma once

#include <cstdint>

#include "board/cell_position.h"
#include "platform/runtime/runtime.h"
#include "platform/types.h"

namespace keza {

// The game draws from the handheld runtime's generator, never the host library's.
using device::rand;
using device::srand;

// The random draw R(n): one rand() (0..32767) turned into 0..n-1, rounded down.
inline int RandomDraw(int n) { return rand() * n / 32768; }

constexpr int kGuessStackSize = 730;  // entry 0 is the depth-0 sentinel
constexpr int kFilePathLength = 512;
constexpr int kSettingsPathLength = 128;

constexpr const wchar_t* windowTitle = L"Keza";
constexpr const wchar_t* windowClassName = L"KEZA";

// The levels of a new game that NewGame and GeneratePuzzle (generator/) take: the
// "NewGame" puzzles fall to naked singles, the "NewGame(Hi-Lev)" ones to the full
// logic pass.
constexpr int kNormalGame = 0;
constexpr int kHarderGame = 1;

constexpr COLORREF kStandardBackground = 0x0080FFFF;
constexpr COLORREF kStandardGrid = 0x00000080;
constexpr COLORREF kStandardHighlight = 0x00FF0000;

// The cell a report-only step names, row first (as the state dump shows it); written
// by name, {.row = y, .column = x}, so that its order is never mistaken for (x, y).
struct FoundCell {
    int32_t row;
    int32_t column;
};

struct GuessStack {
    int32_t guessDigit[kGuessStackSize];
    int32_t guessY[kGuessStackSize];
    int32_t guessX[kGuessStackSize];
    int32_t guessDepth[kGuessStackSize];
};

// A folder not named at a group writes none of its fields.
struct BoardState {
    // Grids and cubes. Written by solver/, generator/, play/ and files/:
    // givens by generator/ and files/ only, answer by generator/ only, candidates by
    // solver/ and generator/ (the generator's normal-level solve writes them as the
    // solver leaves them; its lifecycle and play/ clear them), notes by play/ and
    // files/ (generator/ clears them).
    int32_t cells[10][10];
    int32_t givens[10][10];
    int32_t answer[10][10];
    int32_t candidates[10][10][10];
    int32_t notes[10][10][10];

    // Selection and solver results. cursor: generator/ and play/; foundCell: solver/
    // and generator/ (the normal-level solve's contradiction test); guessStack:
    // solver/.
    CellPosition cursor;
    FoundCell foundCell;
    GuessStack guessStack;

    // Play state. Written by generator/, play/, ui/, files/ and app/:
    // lastRemovedNote by play/; elapsedSeconds and timerRunning by generator/, play/
    // and files/; paintMode by play/ and ui/; currentFilePath by generator/, files/
    // and app/.
    int32_t lastRemovedNote;
    int32_t elapsedSeconds;
    int32_t timerRunning;
    int32_t paintMode;
    wchar_t currentFilePath[kFilePathLength];

    // Settings and modes. Written by files/, ui/ and app/: keypadShown by files/ and
    // app/; keepAwake by files/; colourScheme by ui/ and files/; languageOffset,
    // diagnosticMode and settingsPath by app/.
    int32_t keypadShown;
    int32_t keepAwake;
    int32_t colourScheme;
    int32_t languageOffset;
    int32_t diagnosticMode;
    wchar_t settingsPath[kSettingsPathLength];

    // Presentation. Written by ui/ and app/: scale and keypadBitmap by app/; the
    // geometry, the colours and the three digit strips by ui/ (app/ releases the
    // strips when the window ends).
    int32_t scale;
    int32_t customLayout;
    int32_t cellSize;
    int32_t boardLeft;
    int32_t boardTop;
    int32_t keypadTop;
    COLORREF backgroundColour;
    COLORREF gridColour;
    COLORREF highlightColour;
    HBITMAP givenDigitsBitmap;
    HBITMAP entryDigitsBitmap;
    HBITMAP noteDigitsBitmap;
    HBITMAP keypadBitmap;

    // System handles. Written by app/ and play/: timerLabel and timerFont by play/
    // (app/ deletes the font when the window ends); the rest by app/.
    HINSTANCE instanceHandle;
    HWND mainWindow;
    HWND menuBar;
    HMENU menuHandle;
    HWND timerLabel;
    HFONT timerFont;
};

// The one instance.
extern BoardState board;

// Puts every field back to its value at program start: zero except cursor (1, 1),
// timerRunning 1, keepAwake 1 and the Standard colours. The program starts with the
// record so. Tests and benchmarks start afresh through StartCleanDevice in
// tests/support/clean_start.h, which calls this right after the device's reset.
void ResetBoardState();

}  // namespace keza
