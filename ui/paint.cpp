// The painter: background or celebration boxes, number pad, grid, cursor frame and
// cell glyphs, drawn in that order straight onto the main window, each over the last.
// Every pen and brush made here is deselected and deleted before the paint ends.
// A missing bitmap (null handle, or one GetObjectW cannot read) draws no glyphs.
#include "ui/paint.h"

#include "board/board_state.h"
#include "ui/layout.h"

namespace keza {

namespace {

// White pixels of the digit and note strips are left out, so the cell's background shows through.
constexpr COLORREF kGlyphTransparent = RGB(255, 255, 255);
constexpr COLORREF kPadTransparent = RGB(5, 0, 0);  // absent from the pad bitmap
constexpr COLORREF kCelebrationColours[] = {
    RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
    RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255),
};
constexpr int kCelebrationColourCount = sizeof kCelebrationColours / sizeof kCelebrationColours[0];

constexpr int kPadGlyphSide = 6;
constexpr int kKeyUnits = 12;
constexpr int kKeyCount = 10;
constexpr int kNoteSourceWidth = 4;
constexpr int kNoteSourceHeight = 5;
constexpr int kNoteSourcePitch = 6;
constexpr int kFrameWidthUnits = 3;
constexpr int kThickLineUnits = 3;

// A bitmap selected into a memory DC for one paint; side 0 when it cannot be drawn.
struct Strip {
    HDC dc;
    // What the DC held before the bitmap; null when no bitmap was selected, which tells CloseStrip
    // there is nothing to put back.
    HGDIOBJ previous;
    // The bitmap's height, which serves as the width of one glyph too, since the digits lie side
    // by side as squares.
    int side;
};

Strip OpenStrip(HDC target, HBITMAP bitmap) {
    // The DC is made even when the bitmap turns out to be missing, so each OpenStrip needs its
    // CloseStrip.
    Strip strip{CreateCompatibleDC(target), nullptr, 0};
    BITMAP info{};
    if (bitmap != nullptr && GetObjectW(bitmap, sizeof info, &info) != 0 && info.bmHeight > 0) {
        strip.previous = SelectObject(strip.dc, bitmap);
        strip.side = info.bmHeight;
    }
    return strip;
}

void CloseStrip(const Strip& strip) {
    // The bitmap must leave the DC before the DC goes. It belongs to the board state, and GDI will
    // not delete a bitmap that is still selected, as ReplaceBitmap in the colour code later needs
    // to do.
    if (strip.previous != nullptr) SelectObject(strip.dc, strip.previous);
    DeleteDC(strip.dc);
}

bool InBoard(int v) { return v >= 1 && v <= 9; }

// Outlines come from the pen the caller has selected, which is in the background colour. Each box
// draws its own colour, so neighbours can come out the same.
void DrawBoxes(HDC dc) {
    const int side = 3 * board.cellSize;
    for (int bx = 0; bx < 3; bx++) {
        for (int by = 0; by < 3; by++) {
            HBRUSH brush = CreateSolidBrush(RandomColour());
            HGDIOBJ old = SelectObject(dc, brush);
            Rectangle(dc, board.boardLeft + bx * side, board.boardTop + by * side,
                      board.boardLeft + (bx + 1) * side, board.boardTop + (by + 1) * side);
            SelectObject(dc, old);
            DeleteObject(brush);
        }
    }
}

// Reaches 2 * scale - 1 pixels past the first grid lines and scale past the last.
void DrawBackground(HDC dc) {
    const int s = UnitScale();
    // Rectangle leaves out its right and bottom edges, hence the extra 1. At scale 1 with 26-pixel
    // cells the extent is 236, so the last pixel filled is at 235, one past the last grid line at
    // 234.
    const int extent = 9 * board.cellSize + s + 1;
    HBRUSH brush = CreateSolidBrush(board.backgroundColour);
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, board.boardLeft - 2 * s + 1, board.boardTop - 2 * s + 1, board.boardLeft + extent,
              board.boardTop + extent);
    SelectObject(dc, old);
    DeleteObject(brush);
}

// Keys are copied whole, their black included: the transparent colour never occurs.
void DrawKeypad(HDC dc, HGDIOBJ defaultPen) {
    // Must precede KeypadArea and KeyOrigin, which both read keypadTop.
    board.keypadTop = ComputeKeypadTop();
    // The caller's background-coloured pen is still selected here, so the DC's own pen is put back
    // for the pad's outline.
    HGDIOBJ oldPen = SelectObject(dc, defaultPen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const RECT area = KeypadArea();
    Rectangle(dc, area.left, area.top, area.right, area.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);

    const Strip pad = OpenStrip(dc, board.keypadBitmap);
    if (pad.side > 0) {
        const int key = kKeyUnits * UnitScale();
        for (int k = 0; k < kKeyCount; k++) {
            const POINT at = KeyOrigin(k);
            // Key k is the 6-pixel square at 6 * k in the pad bitmap, stretched to 12 times the
            // scale: key 3 is read from x 18.
            TransparentImage(dc, at.x, at.y, key, key, pad.dc, kPadGlyphSide * k, 0, kPadGlyphSide,
                             kPadGlyphSide, kPadTransparent);
        }
    }
    CloseStrip(pad);
}

void DrawFullBackground(HDC dc) {
    HPEN pen = CreatePen(PS_SOLID, 0, board.backgroundColour);
    // The pen selected here outlines the boxes or the background; the one it displaces is handed
    // to DrawKeypad and restored at the end.
    HGDIOBJ defaultPen = SelectObject(dc, pen);
    if (board.paintMode == kPaintModeFlashing) {
        DrawBoxes(dc);
    } else {
        DrawBackground(dc);
        // The last flash paints an ordinary background and ends the celebration, so the next full
        // paint runs in normal mode. PaintBoard has already chosen how to release its DC by then,
        // so the change does not affect the paint under way.
        if (board.paintMode == kPaintModeLastFlash) board.paintMode = kPaintModeNormal;
    }
    if (KeypadDrawn()) DrawKeypad(dc, defaultPen);
    SelectObject(dc, defaultPen);
    DeleteObject(pen);
}

// The outer lines are as thin as the cell lines; only the box separators are thick.
void DrawGrid(HDC dc) {
    const int s = UnitScale();
    // Polyline does not draw its final point, so the extra 1 makes each line reach the far corner
    // pixel.
    const int end = 9 * board.cellSize + 1;
    for (int i = 0; i <= 9; i++) {
        const int width = (i == 3 || i == 6) ? kThickLineUnits * s : s;
        HPEN pen = CreatePen(PS_SOLID, width, board.gridColour);
        HGDIOBJ old = SelectObject(dc, pen);
        const int at = i * board.cellSize;
        const POINT vertical[2] = {{board.boardLeft + at, board.boardTop},
                                   {board.boardLeft + at, board.boardTop + end}};
        const POINT horizontal[2] = {{board.boardLeft, board.boardTop + at},
                                     {board.boardLeft + end, board.boardTop + at}};
        Polyline(dc, vertical, 2);
        Polyline(dc, horizontal, 2);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

// The fill wipes the selected cell, whose content is drawn again afterwards.
void DrawCursorFrame(HDC dc, COLORREF colour) {
    const int s = UnitScale();
    HPEN pen = CreatePen(PS_SOLID, kFrameWidthUnits * s, colour);
    HBRUSH brush = CreateSolidBrush(board.backgroundColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const int left = board.boardLeft + (board.cursor.x - 1) * board.cellSize;
    const int top = board.boardTop + (board.cursor.y - 1) * board.cellSize;
    Rectangle(dc, left, top, left + board.cellSize - s + 2, top + board.cellSize - s + 2);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// The glyph index comes from cells; givens only choose the strip.
void DrawCell(HDC dc, int x, int y, const Strip& given, const Strip& entry, const Strip& note) {
    const int v = board.cells[x][y];
    // A given whose cell holds 0 also comes this way and is drawn as glyph 0 of the given strip,
    // not as notes.
    if (v > 0 || board.givens[x][y] > 0) {
        const Strip& strip = board.givens[x][y] != 0 ? given : entry;
        // The range check keeps the source square within glyphs 0 to 9 of the strip.
        if (strip.side == 0 || v < 0 || v > 9) return;
        const POINT at = DigitOrigin(x, y);
        const int side = DigitSize();
        // Digit 7 in a strip 18 pixels high is read from x 126 and stretched to DigitSize.
        TransparentImage(dc, at.x, at.y, side, side, strip.dc, v * strip.side, 0, strip.side,
                         strip.side, kGlyphTransparent);
        return;
    }
    if (note.side == 0) return;
    const int s = UnitScale();
    for (int d = 1; d <= 9; d++) {
        // Only the value 1 shows a note. In diagnostic mode a candidate marked 1 is drawn with the
        // same glyph, whether or not the player noted it.
        if (board.notes[x][y][d] != 1 && !(board.diagnosticMode != 0 && board.candidates[x][y][d] == 1)) {
            continue;
        }
        const POINT at = NoteOrigin(x, y, d);
        // The source is a fixed 4 by 5 rectangle, whatever the strip's height: digit 5 is read
        // from x 31 to 34.
        TransparentImage(dc, at.x, at.y, kNoteSourceWidth * s, kNoteSourceHeight * s, note.dc,
                         kNoteSourcePitch * d + 1, 0, kNoteSourceWidth, kNoteSourceHeight,
                         kGlyphTransparent);
    }
}

void DrawCells(HDC dc, bool all) {
    // The strips are opened once for the whole pass, not once per cell. All three are selected at
    // the same time, and a GDI bitmap can be in only one DC at once, so the entry and note strips
    // need separate handles even when they come from the same resource.
    const Strip given = OpenStrip(dc, board.givenDigitsBitmap);
    const Strip entry = OpenStrip(dc, board.entryDigitsBitmap);
    const Strip note = OpenStrip(dc, board.noteDigitsBitmap);
    // Cells are indexed from 1. In the single-cell case a cursor outside 1..9 draws nothing, so it
    // does not index the board arrays.
    if (all) {
        for (int x = 1; x <= 9; x++) {
            for (int y = 1; y <= 9; y++) DrawCell(dc, x, y, given, entry, note);
        }
    } else if (InBoard(board.cursor.x) && InBoard(board.cursor.y)) {
        DrawCell(dc, board.cursor.x, board.cursor.y, given, entry, note);
    }
    CloseStrip(note);
    CloseStrip(entry);
    CloseStrip(given);
}

}  // namespace

void PaintBoard(PaintMode mode) {
    SipShowIM(SIPF_OFF);
    PAINTSTRUCT paint{};
    // BeginPaint clips to the window's invalid region and validates it, which suits an ordinary
    // full paint. Partial and celebration paints take the whole client DC instead. The choice is
    // stored because DrawFullBackground can change paintMode before the DC is released.
    const bool inPaintMessage = mode == kPaintFull && board.paintMode == kPaintModeNormal;
    HDC dc = inPaintMessage ? BeginPaint(board.mainWindow, &paint) : GetDC(board.mainWindow);

    // Runs before any drawing, since everything below reads the cell size and board offsets it
    // writes.
    ComputeLayout(dc);
    if (mode == kPaintFull) DrawFullBackground(dc);
    // Erasing paints the frame in the background colour and leaves the grid lines beneath it wiped
    // until a paint in another mode draws the grid again.
    if (mode != kPaintEraseCursor) DrawGrid(dc);
    DrawCursorFrame(dc, mode == kPaintEraseCursor ? board.backgroundColour : board.highlightColour);
    // A partial paint redraws only the cursor's cell, the one whose content the frame's fill has
    // just wiped.
    DrawCells(dc, mode == kPaintFull);

    // The release must match the way the DC was obtained: EndPaint for BeginPaint, ReleaseDC for
    // GetDC.
    if (inPaintMessage) {
        EndPaint(board.mainWindow, &paint);
    } else {
        ReleaseDC(board.mainWindow, dc);
    }
}

COLORREF RandomColour() {
    // The draw is used as an index unchecked, so it has to lie in 0..5.
    const int i = RandomDraw(kCelebrationColourCount);
    return kCelebrationColours[i];
}

}  // namespace keza
