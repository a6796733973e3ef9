// The play clock's pause and resume switch, shared by the clock label's command and
// the F8 and 222 keys.
#include "play/timer.h"

#include "board/board_state.h"

namespace keza {

void ToggleTimer() { board.timerRunning = board.timerRunning == 0 ? 1 : 0; }

}  // namespace keza
