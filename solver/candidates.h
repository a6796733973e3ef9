// The candidate sweep and the one operation through which every deduction is
// committed. reportOnly 0 writes the digit into cells; any other value narrows the
// candidates as if it were placed and records the cell in foundCell instead.
#pragma once

#include <array>
#include <cstdint>

#include "board/board_state.h"

namespace keza {

void ComputeCandidates();
int PlaceDigit(int x, int y, int d, int reportOnly);


// How many digits are still possible in cell (x, y): the sum of its nine flags.
inline int CandidateCount(int x, int y) {
    const int32_t* flags = board.candidates[x][y];
    return flags[1] + flags[2] + flags[3] + flags[4] + flags[5] + flags[6] + flags[7] +
           flags[8] + flags[9];
}

// The same set as bits: bit d (1..9) is set when digit d is still possible.
inline unsigned CandidateMask(int x, int y) {
    const int32_t* f = board.candidates[x][y];
    return (f[1] == 1) << 1 | (f[2] == 1) << 2 | (f[3] == 1) << 3 | (f[4] == 1) << 4 |
           (f[5] == 1) << 5 | (f[6] == 1) << 6 | (f[7] == 1) << 7 | (f[8] == 1) << 8 |
           (f[9] == 1) << 9;
}

// Bits set in a mask of digits (bits 1..9) or box positions (bits 0..8), by table:
// the build targets processors without a population-count instruction.
constexpr std::array<uint8_t, 1024> kBitCounts = [] {
    std::array<uint8_t, 1024> counts{};
    for (unsigned mask = 1; mask < 1024; ++mask) counts[mask] = counts[mask >> 1] + (mask & 1);
    return counts;
}();

inline int BitCount(unsigned mask) {
    return kBitCounts[mask & 1023];
}

}  // namespace keza
