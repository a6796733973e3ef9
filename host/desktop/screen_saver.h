// The desktop's screen saver, held off by the game's keep-awake events. Under X each
// event resets the server's idle time, as user activity does, so the desktop blanks
// as usual once they stop; elsewhere SDL's inhibition is taken while they arrive and
// given back when they stop.
#pragma once

#include <SDL.h>

namespace host {

struct ScreenSaverHold {
    bool inhibited = false;  // SDL's inhibition is taken (not under X)
};

// One or more keep-awake events arrived.
void NoteKeepAwakeActivity(ScreenSaverHold& hold, SDL_Window* window);
// They stopped for the quiet period.
void ReleaseScreenSaver(ScreenSaverHold& hold);

}  // namespace host
