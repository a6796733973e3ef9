// A cell of the board and every way the game numbers it. A cell is (x, y): x the
// column 1..9 from the left, y the row 1..9 from the top, as the board's grids index
// it ([x][y], index 0 of each axis never a cell). The flat numberings are derived here
// alone:
//   slot   10 * x + y: the cell's element in the [10][10] grids laid out flat (11..99),
//          and so in the solver's arrays of 100 that stand for a grid;
//   place  9 * (x - 1) + (y - 1): 0..80 in scan order (x outer, y inner), the bit of
//          the cell in the generator's sets of 81;
//   text place  9 * (y - 1) + (x - 1): 0..80 row by row, the cell's character in a
//          grid text (clues, puzzle lines).
#pragma once

#include <cstdint>

namespace keza {

struct CellPosition {
    int32_t x;  // column
    int32_t y;  // row

    constexpr int Slot() const { return 10 * x + y; }
    constexpr int Place() const { return 9 * (x - 1) + (y - 1); }
    constexpr int TextPlace() const { return 9 * (y - 1) + (x - 1); }

    // What Slot() gains for a cell dx columns right and dy rows down.
    static constexpr int SlotOffset(int dx, int dy) { return 10 * dx + dy; }
    static constexpr CellPosition AtSlot(int slot) { return {slot / 10, slot % 10}; }
    static constexpr CellPosition AtPlace(int place) { return {place / 9 + 1, place % 9 + 1}; }
};

}  // namespace keza
