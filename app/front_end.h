// The interactive game's front end for its core (board/front_end.h): the core's
// redraws on the main window through the board painter, its messages in the device's
// message boxes, owned by the main window with the window title as caption.
#pragma once

#include "board/front_end.h"

namespace keza {

// Set by StartUp, so that the core reports to the screen from the program's start.
extern const FrontEnd screenFrontEnd;

}  // namespace keza
