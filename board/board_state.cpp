// The one board state instance and its start values.
#include "board/board_state.h"

#include <cstring>

namespace keza {

BoardState board;

void ResetBoardState() {
    std::memset(&board, 0, sizeof board);
    board.cursor = {1, 1};
    board.timerRunning = 1;
    board.keepAwake = 1;
    board.backgroundColour = kStandardBackground;
    board.gridColour = kStandardGrid;
    board.highlightColour = kStandardHighlight;
}

namespace {
// Static storage starts zeroed; this gives the few fields with other start values theirs.
const bool kInitialised = (ResetBoardState(), true);
}  // namespace

}  // namespace keza
