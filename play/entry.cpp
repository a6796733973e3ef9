// Cell entry and notes. Grids are [x][y] with x the column; every operation acts on
// the cell under board.cursor and leaves a clue cell (givens != 0) alone. Each digit
// written into cells is followed by CheckCompletion; its result is not needed here.
// Taps use the geometry the last paint computed (cellSize, boardLeft, boardTop,
// keypadTop); pad constants are in units of a 240-pixel-wide screen, times scale.
#include "play/entry.h"

#include "board/board_state.h"
#include "play/hint.h"
#include "play/timer.h"
#include "ui/layout.h"
#include "ui/paint.h"

namespace keza {

namespace {

constexpr int kPadZoneWidthUnits = 48;
constexpr int kPadRowHeightUnits = 40;
constexpr int kPadKeysPerRow = 5;
constexpr int kPadClearingKey = 10;  // the last key of the second row enters 0
constexpr int kNoPadKey = -1;

// A first press with this scan code and no flag set is not a digit entry.
constexpr WORD kIgnoredKeyData = 62;

struct ArrowKey {
    WPARAM vk;
    int dx;
    int dy;
};
constexpr ArrowKey kArrowKeys[] = {
    {VK_LEFT, -1, 0}, {VK_UP, 0, -1}, {VK_RIGHT, 1, 0}, {VK_DOWN, 0, 1}};

bool InRange(int v) { return v >= 1 && v <= 9; }

bool SelectedIsClue() { return board.givens[board.cursor.x][board.cursor.y] != 0; }
int32_t& SelectedDigit() { return board.cells[board.cursor.x][board.cursor.y]; }
int32_t* SelectedNotes() { return board.notes[board.cursor.x][board.cursor.y]; }

// One step along the board with wrap-around: 0 becomes 9 and 10 becomes 1.
int Wrap(int v) { return v < 1 ? 9 : (v > 9 ? 1 : v); }

void MoveCursor(int dx, int dy) {
    board.cursor = {Wrap(board.cursor.x + dx), Wrap(board.cursor.y + dy)};
    board.lastRemovedNote = 0;
}

// The digit a pad tap enters (10 for the clearing key), or kNoPadKey right of the
// fifth key, where a wide portrait screen has no key. The second row's zone has no
// lower limit.
int PadKey(int x, int y) {
    const int s = board.scale;
    const int column = x / (kPadZoneWidthUnits * s);
    if (column >= kPadKeysPerRow) return kNoPadKey;
    const bool secondRow = y >= (board.keypadTop + kPadRowHeightUnits) * s;
    return column + 1 + (secondRow ? kPadKeysPerRow : 0);
}

// Adding one cellSize before dividing makes every point left of or above the board
// come out 0 or less, although the division truncates toward zero.
int BoardIndex(int pixel, int origin) {
    return (pixel - origin + board.cellSize) / board.cellSize;
}

}  // namespace

void EnterDigit(int d) {
    if (d < 0 || d > 9 || SelectedIsClue()) return;
    int32_t& cell = SelectedDigit();
    int32_t* notes = SelectedNotes();
    const int shown = cell;
    if (shown == d) {
        // The same digit again becomes a note (0 on an empty cell only resets).
        cell = 0;
        board.lastRemovedNote = shown;
        if (InRange(shown)) notes[shown] = 1;
        return;
    }
    if (shown == 0 && notes[d] == 1 && board.lastRemovedNote != 0) {
        // Right after a note move, a noted digit is erased instead of placed.
        notes[d] = 0;
        board.lastRemovedNote = 0;
        return;
    }
    cell = d;  // a note for d stays underneath and shows again once the cell is empty
    CheckCompletion();
}

void ToggleNoteMode() {
    if (SelectedIsClue()) return;
    int32_t& cell = SelectedDigit();
    int32_t* notes = SelectedNotes();
    const int shown = cell;
    if (shown != 0) {
        if (InRange(shown)) notes[shown] = notes[shown] == 0 ? 1 : 0;
        board.lastRemovedNote = shown;
        cell = 0;
    } else if (board.lastRemovedNote != 0) {
        if (InRange(board.lastRemovedNote)) notes[board.lastRemovedNote] = 0;
        board.lastRemovedNote = 0;
    }
}

void CycleDigit() {
    if (SelectedIsClue()) return;
    int32_t& cell = SelectedDigit();
    cell = (cell >= 0 && cell < 9) ? cell + 1 : 0;
    CheckCompletion();
}

void HandleTap(LPARAM lParam) {
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    // Without a laid-out board there is nothing to hit (and nothing to divide by).
    if (board.scale < 1 || board.cellSize < 1) return;

    if (KeypadDrawn() && y >= board.keypadTop * board.scale) {
        const int key = PadKey(x, y);
        if (key == kNoPadKey) return;
        EnterDigit(key == kPadClearingKey ? 0 : key);
        PaintBoard(kPaintCursor);
        return;
    }

    const int column = BoardIndex(x, board.boardLeft);
    const int row = BoardIndex(y, board.boardTop);
    if (!InRange(column) || !InRange(row)) return;
    PaintBoard(kPaintEraseCursor);
    if (column == board.cursor.x && row == board.cursor.y) {
        CycleDigit();
    } else {
        board.cursor = {column, row};
        board.lastRemovedNote = 0;
    }
    PaintBoard(kPaintCursor);
}

void HandleKey(WPARAM vk, LPARAM lParam) {
    if (vk >= '0' && vk <= '9') {
        // The whole upper half is compared: scan code, extended, context,
        // previous-state and transition bits together.
        if (HIWORD(lParam) != kIgnoredKeyData) EnterDigit(static_cast<int>(vk - '0'));
        return;
    }
    for (const ArrowKey& arrow : kArrowKeys) {
        if (arrow.vk == vk) {
            MoveCursor(arrow.dx, arrow.dy);
            return;
        }
    }
    if (vk == VK_BACK) {
        ToggleNoteMode();
    } else if (vk == VK_RETURN) {
        CycleDigit();
    } else if (vk == VK_F8 || vk == VK_OEM_7) {
        ToggleTimer();
    }
}

}  // namespace keza
