// Xlib calls of the end-to-end test.
#include "tests/desktop/x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

namespace x_client {

namespace {

// Gives the end-to-end test its X requests over one display connection, which Open stores, the
// other methods use and Close clears. The header holds it as a plain pointer, so each use is cast
// back here. Open must succeed before anything is asked of the server.
Display* Of(void* display) { return static_cast<Display*>(display); }

// Ignores the error of a window that went away between two calls.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

Connection::~Connection() { Close(); }

// Clearing the pointer lets the destructor follow an explicit Close without closing the display
// twice.
void Connection::Close() {
    if (display != nullptr) XCloseDisplay(Of(display));
    display = nullptr;
}

bool Connection::Open(const std::string& displayName) {
    display = XOpenDisplay(displayName.c_str());
    // The handler holds for the whole process; Xlib's default would end it on a failed request.
    XSetErrorHandler(IgnoreError);
    return display != nullptr;
}

Picture Connection::Grab(unsigned long window) {
    Picture picture;
    XWindowAttributes attributes{};
    // The window can vanish before either request, so both failures return the empty picture.
    if (XGetWindowAttributes(Of(display), window, &attributes) == 0) return picture;
    XImage* image = XGetImage(Of(display), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts expect eight bits per colour with red highest: 0x123456 becomes RGB(0x12,
            // 0x34, 0x56).
            picture.pixels[static_cast<size_t>(y) * picture.width + x] =
                RGB((pixel & image->red_mask) >> 16, (pixel & image->green_mask) >> 8, pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return picture;
}

POINT Connection::Pointer() {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(Of(display), DefaultRootWindow(Of(display)), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

void Connection::SetScreenSaverTimeout(int seconds) {
    XSetScreenSaver(Of(display), seconds, 0, DefaultBlanking, DefaultExposures);
    XResetScreenSaver(Of(display));
    // Waits until the server has handled both requests, so the idle time has restarted on return.
    XSync(Of(display), False);
}

bool Connection::ScreenBlanked() {
    XScreenSaverInfo info{};
    if (XScreenSaverQueryInfo(Of(display), DefaultRootWindow(Of(display)), &info) == 0) return false;
    return info.state == ScreenSaverOn;
}

void Connection::RequestClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(Of(display), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(Of(display), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window, which then
    // decides whether to close.
    XSendEvent(Of(display), window, False, NoEventMask, &event);
    XFlush(Of(display));
}

}  // namespace x_client
