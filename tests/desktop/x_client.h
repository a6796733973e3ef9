// A client of an X server for the end-to-end test: pictures of a window, where the
// pointer is, the server's screen saver, and the close request a window manager's
// close button sends. Xlib's
// own names stay in x_client.cpp (its macros clash with the test framework's).
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace x_client {

// A picture of a window, its pixels as COLORREF.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();
    bool Open(const std::string& displayName);
    // Before the server goes: Xlib ends the process when its server has vanished.
    void Close();
    // Empty when the window is gone.
    Picture Grab(unsigned long window);
    POINT Pointer();
    // The server's screen saver turns on after this long without input.
    void SetScreenSaverTimeout(int seconds);
    bool ScreenBlanked();
    // WM_DELETE_WINDOW, as a window manager sends it.
    void RequestClose(unsigned long window);

private:
    void* display = nullptr;
};

}  // namespace x_client
