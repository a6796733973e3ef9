// The single entry to the logic solver for a whole puzzle, and its full logic pass.
// Results: 0 when the cells grid was completed, 1 otherwise.
#pragma once

namespace keza {

int SolvePuzzle(int searchLevel, int fullLogic);
void RunFullLogicPass();

}  // namespace keza
