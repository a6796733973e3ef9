// Hint, erasers and completion. Grids are [x][y] with x the column; scans run x
// outer, y inner. A wrong entry is a filled cell whose digit differs from answer.
// The hint runs the techniques in report-only mode: they narrow the candidates and
// name a cell in foundCell, but cells never changes under the player.
#include "play/hint.h"

#include "board/board_state.h"
#include "resources/resource.h"
#include "solver/candidates.h"
#include "solver/locked_candidates.h"
#include "solver/pairs.h"
#include "solver/results.h"
#include "solver/singles.h"
#include "ui/paint.h"

namespace keza {

namespace {

constexpr int kHintTextLength = 100;
// The technique loop gives up once its round counter passes this.
constexpr int kTechniqueRounds = 2000;

constexpr int kCelebrationFlashes = 30;
constexpr int kCellCount = 81;

bool IsWrongEntry(int x, int y) {
    return board.cells[x][y] > 0 && board.cells[x][y] != board.answer[x][y];
}

// The first wrong entry is taken without a draw; each later one replaces the choice
// when its draw R(2) is 1, so the last of k is chosen with a chance of one half.
bool FindWrongEntry(CellPosition& target) {
    bool found = false;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (!IsWrongEntry(x, y)) continue;
            if (!found || RandomDraw(2) == 1) target = {x, y};
            found = true;
        }
    }
    return found;
}

bool SingleExists(const CandidateView& view) { return FindCellByCandidateCount(view, kOneCandidate) == kFound; }

// The cell that foundCell (row, column) names, when it names one.
bool TakeFoundCell(CellPosition& target) {
    if (board.foundCell.column == 0 || board.foundCell.row == 0) return false;
    target = {.x = board.foundCell.column, .y = board.foundCell.row};
    return true;
}

// Narrows the candidates until some open cell is left with one. A round that locked
// candidates or hidden singles changed starts again uncounted; that ends, because
// every such change clears a flag and no technique here raises one.
// It works on the candidates as the solver's bit sets, which stand for the cube.
void RunTechniqueLoop(CandidateView& view) {
    int round = 0;
    while (true) {
        if (round > 0) {
            ApplyNakedSingles(view, kReportOnly);
            if (SingleExists(view)) return;
        }
        if (ApplyLockedCandidates(view, kReportOnly) == kChanged) continue;
        if (SingleExists(view)) return;
        if (ApplyHiddenSingles(view, kReportOnly) == kChanged) continue;
        if (SingleExists(view)) return;
        ApplyNakedPairs(view);
        ApplyBoxPairs(view);
        if (SingleExists(view)) return;
        ++round;
        if (round > kTechniqueRounds) return;
    }
}

// A cell the techniques can deduce from the board as it stands, entries included.
bool FindDeducibleCell(CellPosition& target) {
    ComputeCandidates();
    FindCellByCandidateCount(kOneCandidate);
    if (TakeFoundCell(target)) return true;
    // Read once and written back once: the loop may run two thousand rounds.
    CandidateView view;
    ReadCandidateView(view);
    RunTechniqueLoop(view);
    WriteCandidateView(view);
    FindCellByCandidateCount(kOneCandidate);
    return TakeFoundCell(target);
}

void ClearCandidates() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            for (int d = 1; d <= 9; ++d) board.candidates[x][y][d] = 0;
        }
    }
}

void ClearCellNotes(int x, int y) {
    for (int d = 1; d <= 9; ++d) board.notes[x][y][d] = 0;
}

void InvalidateBoard() { InvalidateRect(board.mainWindow, nullptr, TRUE); }

}  // namespace

void ShowHint() {
    wchar_t text[kHintTextLength] = {};
    LoadStringW(board.instanceHandle, IDS_NO_HINT + board.languageOffset, text, kHintTextLength);
    CellPosition target{0, 0};
    bool found = FindWrongEntry(target);
    if (!found) found = FindDeducibleCell(target);
    if (!found) {
        MessageBoxW(board.mainWindow, text, windowTitle, MB_OK);
        target = board.cursor;
    }
    // The diagnostic mode keeps what the search left, for the painter to show.
    if (board.diagnosticMode == 0) ClearCandidates();
    board.cursor = target;
    InvalidateBoard();
}

void ClearIncorrect() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] != board.answer[x][y]) board.cells[x][y] = 0;
        }
    }
    InvalidateBoard();
}

void ClearNotes(int reach) {
    if (reach == kWholeBoard) {
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) ClearCellNotes(x, y);
        }
    } else {
        ClearCellNotes(board.cursor.x, board.cursor.y);
    }
    InvalidateBoard();
}

int CheckCompletion() {
    if (HasEmptyCell() != kNotFound) return kNotCompleted;
    int matching = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.cells[x][y] == board.answer[x][y]) ++matching;
        }
    }
    if (matching != kCellCount) return kNotCompleted;

    board.timerRunning = 0;
    PaintBoard(kPaintCursor);  // the last digit, before the boxes flash
    board.paintMode = kPaintModeFlashing;
    for (int flash = 0; flash < kCelebrationFlashes; ++flash) PaintBoard(kPaintFull);
    board.paintMode = kPaintModeLastFlash;  // the painter returns it to 0
    PaintBoard(kPaintFull);
    MessageBoxW(board.mainWindow, L"Good job!", windowTitle, MB_OK);
    return kCompleted;
}

}  // namespace keza
