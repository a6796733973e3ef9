// Holding off the screen saver. SDL's own suspension cannot be given back under X
// without a session bus (its release stops at the bus), so under X the server's idle
// time is reset directly, the way any input resets it.
#include "host/desktop/screen_saver.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {

namespace {

Display* XDisplayOf(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

void NoteKeepAwakeActivity(ScreenSaverHold& hold, SDL_Window* window) {
    if (Display* display = XDisplayOf(window)) {
        XResetScreenSaver(display);
        XFlush(display);
        return;
    }
    if (!hold.inhibited) {
        SDL_DisableScreenSaver();
        hold.inhibited = true;
    }
}

void ReleaseScreenSaver(ScreenSaverHold& hold) {
    if (!hold.inhibited) return;
    SDL_EnableScreenSaver();
    hold.inhibited = false;
}

}  // namespace host
