// The candidate sweep and the one operation through which every deduction is
// committed. reportOnly 0 writes the digit into cells; any other value narrows the
// candidates as if it were placed and records the cell in foundCell instead.
#pragma once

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

}  // namespace keza
