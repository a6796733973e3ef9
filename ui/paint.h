// Drawing the game picture straight onto the main window: the whole picture, or the
// pair that moves the cursor (kPaintEraseCursor at the old cell, then kPaintCursor at
// the new one).
#pragma once

#include <cstdint>

#include "platform/device.h"

namespace keza {

// PaintBoard's modes.
enum PaintMode : int32_t {
    kPaintFull = 0,         // the whole picture
    kPaintEraseCursor = 2,  // the old frame in the background colour, the old cell
    kPaintCursor = 3,       // the grid, the new frame, the selected cell
};

// board.paintMode: the celebration's state.
constexpr int kPaintModeNormal = 0;
constexpr int kPaintModeFlashing = 1;   // every full paint colours the boxes at random
constexpr int kPaintModeLastFlash = 2;  // one more normal paint, which returns to normal

void PaintBoard(PaintMode mode);
COLORREF RandomColour();

}  // namespace keza
