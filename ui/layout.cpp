// Board, glyph and number-pad geometry from the main window's rectangles.
// Pure integer arithmetic; divisions truncate toward zero. Lengths named k...Units
// are for a 240-pixel-wide screen and are multiplied by the scale. A scale below 1
// (the board state before start-up) counts as 1, so no division can fault.
#include "ui/layout.h"

#include "board/board_state.h"

namespace keza {

namespace {

constexpr int kPortraitCellUnits = 26;
constexpr int kCompactCellUnits = 20;
constexpr int kCompactBelowHeightUnits = 374;  // portrait client lower than this with the pad
constexpr int kMenuBarsUnits = 52;              // navigation bar and menu bar together
constexpr int kSquareShiftUnits = 5;
constexpr int kSquareShiftPixels = 6;
constexpr int kSquareShiftAboveRight = 240;
constexpr int kPadTopLowUnits = 4;
constexpr int kPadTopHighUnits = 17;
constexpr int kPadTopHighFromBottomUnits = 348;
constexpr int kKeypadFromBottomUnits = 132;
constexpr int kKeypadWidthUnits = 240;
constexpr int kKeyLeftUnits = 18;
constexpr int kKeyTopUnits = 14;
constexpr int kKeyZoneWidthUnits = 48;
constexpr int kKeyZoneHeightUnits = 40;
constexpr int kKeysPerRow = 5;
constexpr int kCustomFullHeightDpi = 131;
constexpr int kCustomLandscapeMarginUnits = 27;
constexpr int kGlyphSide = 6;
constexpr int kGlyphMarginUnits = 4;
constexpr int kNoteBlockUnits = 18;  // three notes and the room beside them
constexpr int kNoteSpanUnits = 17;
constexpr int kNoteInsetUnits = 2;
constexpr int kNoteHeightUnits = 5;

// A client area as wide as it is high takes the landscape branches, because portrait needs cw <
// ch. A custom layout fits the cell to the client area: 240 wide in portrait gives 26, and 240
// high in landscape at scale 1 gives (240 - 27) / 9 = 23.
int CellSize(HDC dc, int cw, int ch) {
    const int s = UnitScale();
    if (board.customLayout != 0) {
        if (cw < ch) return cw / 9;
        if (GetDeviceCaps(dc, LOGPIXELSX) == kCustomFullHeightDpi) return ch / 9;
        return (ch - kCustomLandscapeMarginUnits * s) / 9;
    }
    if (cw < ch) {
        // At scale 2 the limit is 748 pixels, so a 640-pixel-high client with the pad gets cells
        // of 40 instead of 52.
        if (board.keypadShown == 1 && ch < kCompactBelowHeightUnits * s) {
            return kCompactCellUnits * s;
        }
        return kPortraitCellUnits * s;
    }
    return kCompactCellUnits * s;
}

RECT WindowRect() {
    // Starts as zeros so that a failed GetWindowRect yields an empty rectangle, not garbage.
    RECT rect{0, 0, 0, 0};
    GetWindowRect(board.mainWindow, &rect);
    return rect;
}

// Gap between neighbouring notes of a cell.
int NoteGap() {
    const int h = (board.cellSize - kNoteBlockUnits * UnitScale()) / 2;
    // A half-room of 1 is kept, since taking 1 off would leave neighbouring notes touching. At
    // scale 1 a 26-pixel cell gives 4 and so a gap of 3; a 20-pixel cell gives 1.
    return h == 1 ? 1 : h - 1;
}

}  // namespace

int UnitScale() { return board.scale < 1 ? 1 : board.scale; }

void ComputeLayout(HDC dc) {
    const int s = UnitScale();
    RECT client{0, 0, 0, 0};
    GetClientRect(board.mainWindow, &client);
    const RECT window = WindowRect();
    const int cw = client.right - client.left;
    const int ch = client.bottom - client.top;

    // Comes first because both board offsets are derived from the cell size.
    board.cellSize = CellSize(dc, cw, ch);
    const int boardSide = 9 * board.cellSize;
    board.boardLeft = (window.right - boardSide) / 2;

    const bool reachesScreenBottom = window.bottom == GetSystemMetrics(SM_CYSCREEN);
    // A window that ends at the screen's bottom has the bars' height taken off before centring:
    // bottom 320 at scale 1 with 26-pixel cells gives (268 - 234) / 2 = 17.
    const int available = reachesScreenBottom ? window.bottom - kMenuBarsUnits * s : ch;
    board.boardTop = (available - boardSide) / 2;
    if (window.bottom == window.right && window.right > kSquareShiftAboveRight) {
        board.boardTop -= kSquareShiftUnits * s + kSquareShiftPixels;
    }
    // The pad's placement replaces the centred top, square shift included. At scale 1 a window
    // bottom of 320 is below 348 and puts the board at 4.
    if (board.keypadShown == 1) {
        board.boardTop = window.bottom < kPadTopHighFromBottomUnits * s ? kPadTopLowUnits * s
                                                                        : kPadTopHighUnits * s;
    }
}

bool KeypadDrawn() {
    if (board.keypadShown != 1) return false;
    const RECT window = WindowRect();
    // A square window does not draw the pad, as the comparison is strict.
    return window.right < window.bottom;
}

// Bottom 320 at scale 1 and bottom 640 at scale 2 both give 188.
int ComputeKeypadTop() { return WindowRect().bottom / UnitScale() - kKeypadFromBottomUnits; }

// Reads board.keypadTop, so that must be set from ComputeKeypadTop first. With bottom 320 at scale
// 1 the area runs from 188 to 268.
RECT KeypadArea() {
    const int s = UnitScale();
    return {0, board.keypadTop * s, kKeypadWidthUnits * s,
            (WindowRect().bottom / s - kMenuBarsUnits) * s};
}

// Key 7 is column 2 of row 1: with keypadTop 188 and scale 1 its corner is (114, 242).
POINT KeyOrigin(int k) {
    const int s = UnitScale();
    return {(kKeyLeftUnits + kKeyZoneWidthUnits * (k % kKeysPerRow)) * s,
            (board.keypadTop + kKeyTopUnits + kKeyZoneHeightUnits * (k / kKeysPerRow)) * s};
}

int DigitSize() {
    const int s = UnitScale();
    // The custom size steps by 6 pixels, the built-in one by 6 times the scale. For a 52-pixel
    // cell at scale 2 that is 42 against 36.
    if (board.customLayout != 0) {
        return kGlyphSide * ((board.cellSize - kGlyphMarginUnits * s) / kGlyphSide);
    }
    return kGlyphSide * s * ((board.cellSize / s - kGlyphMarginUnits) / kGlyphSide);
}

POINT DigitOrigin(int x, int y) {
    // The extra pixel moves the glyph off the grid line at the cell's left and top; a 26-pixel
    // cell with an 18-pixel glyph has an inset of 5.
    const int inset = (board.cellSize - DigitSize()) / 2 + 1;
    return {board.boardLeft + (x - 1) * board.cellSize + inset,
            board.boardTop + (y - 1) * board.cellSize + inset};
}

POINT NoteOrigin(int x, int y, int d) {
    const int s = UnitScale();
    const int g = NoteGap();
    // Worked at scale 1 for a 26-pixel cell: gap 3, margin (26 - 17 - 6) / 2 = 1, first note at 3,
    // pitch 8. Digit 5 is in the middle column and row, so it lies 11 pixels in from both edges.
    const int margin = (board.cellSize - kNoteSpanUnits * s - 2 * g) / 2;
    const int first = margin + kNoteInsetUnits * s;
    const int pitch = kNoteHeightUnits * s + g;
    const int k = d - 1;
    return {board.boardLeft + (x - 1) * board.cellSize + first + (k % 3) * pitch,
            board.boardTop + (y - 1) * board.cellSize + first + (k / 3) * pitch};
}

}  // namespace keza
