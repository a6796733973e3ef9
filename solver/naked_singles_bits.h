// The generator's normal-level solve on bit sets (solver/cell_bits.h): a position of
// placed digits alone, then naked singles until none is left, exactly as
// SolvePuzzle(0, 0) does it on the board (the same cells chosen, the same random draws
// in the same order, including those of the final contradiction test), many times
// faster, as the generator's attempts spend most of their time here.
#pragma once

#include <cstdint>

#include "solver/cell_bits.h"
#include "solver/results.h"

namespace keza {

constexpr unsigned kAllDigits = 0x3FE;  // bits 1..9

// A position whose only eliminations are those of its placed digits, so that an
// open cell's candidates are the digits standing in none of its column, row and box.
struct PlacedDigits {
    int32_t digits[81];  // by place; 0 for an open cell (as the board's grids hold them)
    unsigned inColumn[10];
    unsigned inRow[10];
    unsigned inBox[9];
    CellBits open;
    CellBits digit[10];  // [d]: every cell but those that d's placements rule out
};

// An empty position.
void ClearPlacedDigits(PlacedDigits& position);
// The candidates of an open cell, as bits 1..9.
inline unsigned OpenCandidates(const PlacedDigits& position, int place) {
    const PlaceOf& p = kPlaces[place];
    return kAllDigits & ~(position.inColumn[p.x] | position.inRow[p.y] | position.inBox[p.box]);
}
// Puts d at an open cell.
inline void PlaceAt(PlacedDigits& position, int place, int d) {
    const PlaceOf& p = kPlaces[place];
    const unsigned bit = 1u << d;
    position.digits[place] = d;
    position.inColumn[p.x] |= bit;
    position.inRow[p.y] |= bit;
    position.inBox[p.box] |= bit;
    position.open = AndNot(position.open, kCellBits[place]);
    position.digit[d] = AndNot(position.digit[d], kPeerBits[place]);
}

// kSolved when naked singles filled every cell, kUnsolved otherwise; the position is
// left as the placements left it.
SolveResult SolveByNakedSingles(PlacedDigits& position);

}  // namespace keza
