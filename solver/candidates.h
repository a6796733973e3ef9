// The candidate sweep and the one operation through which every deduction is
// committed. reportOnly 0 writes the digit into cells; any other value narrows the
// candidates as if it were placed and records the cell in foundCell instead.
#pragma once

namespace keza {

void ComputeCandidates();
int PlaceDigit(int x, int y, int d, int reportOnly);

}  // namespace keza
