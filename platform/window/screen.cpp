// The composed screen, top to bottom: the navigation bar with the active window's
// title, the top-level windows (each child drawn over its parent's client area and
// clipped to it), the bottom bar, and the open modals over everything. Composition
// runs on demand and is kept until something visible may have changed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/control.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

constexpr int kBarBaseHeight = 26;
constexpr int kTitleBaseMargin = 4;
constexpr COLORREF kEmptyScreen = RGB(255, 255, 255);

std::atomic<unsigned long> version{1};

// How long a new drawing waits at most for the host to take the frame before it: a
// host that is woken by the frame listener takes it within a few milliseconds, so
// this bound is met only by a host that has stalled, and the program goes on then.
constexpr auto kFramePace = std::chrono::milliseconds(50);

struct PublishedFrame {
    std::mutex mutex;
    std::condition_variable taken;
    std::vector<COLORREF> pixels;
    int width = 0;
    int height = 0;
    unsigned long version = 0;       // screen version of the published pixels
    unsigned long takenVersion = 0;  // the last one a host took
    std::function<void()> listener;
};

PublishedFrame& Published() {
    static PublishedFrame* frame = new PublishedFrame;
    return *frame;
}

struct ScreenCache {
    Surface screen;
    unsigned long version = 0;
};

ScreenCache& Cache() {
    static ScreenCache* cache = new ScreenCache;
    return *cache;
}

// Copies the window's client area inside clip (screen coordinates), then its children
// inside what of it shows.
void DrawWindow(Surface& screen, const DeviceWindow& window, const RECT& clip) {
    if (!window.visible) return;
    const POINT origin = ClientOrigin(window);
    const RECT area = Intersect(
        clip, {origin.x, origin.y, origin.x + window.surface.width, origin.y + window.surface.height});
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) screen.Set(x, y, window.surface.Get(x - origin.x, y - origin.y));
    }
    if (IsEmpty(area)) return;
    for (HWND child : window.children) DrawWindow(screen, *child, area);
}

void DrawNavigationBar(Surface& screen) {
    const int scale = Scale();
    FillSurface(screen, {0, 0, screen.width, BarHeight()}, kBarColour);
    HWND active = GetActiveWindow();
    if (active == nullptr) return;
    const int margin = kTitleBaseMargin * scale;
    DrawTextLine(screen, {margin, 0, screen.width - margin, BarHeight()}, active->text, FontPixelHeight(nullptr),
                 kBarTextColour, Align::Left);
}

const Surface& Composed() {
    ScreenCache& cache = Cache();
    const unsigned long now = version;
    Surface& screen = cache.screen;
    // An open window DC may be drawing on a window right now, so its pixels are never cached.
    if (cache.version == now && !AnyWindowDcOpen() && screen.width == ScreenWidth() &&
        screen.height == ScreenHeight()) {
        return screen;
    }
    screen.Resize(ScreenWidth(), ScreenHeight(), kEmptyScreen);
    const RECT whole{0, 0, screen.width, screen.height};
    const WindowState& windows = Windows();
    // The active window lies over the others.
    for (HWND window : windows.topLevel) {
        if (window != windows.active) DrawWindow(screen, *window, whole);
    }
    if (windows.active != nullptr) DrawWindow(screen, *windows.active, whole);
    DrawNavigationBar(screen);
    DrawBottomBar(screen);
    DrawModals(screen);
    cache.version = now;
    return screen;
}

}  // namespace

int BarHeight() { return kBarBaseHeight * Scale(); }

void MarkScreenChanged() { ++version; }

unsigned long ScreenVersion() { return version; }

void ResetScreen() {
    Cache().screen = Surface{};
    MarkScreenChanged();
}

COLORREF ScreenPixel(int x, int y) {
    const Surface& screen = Composed();
    return screen.Contains(x, y) ? screen.Get(x, y) : CLR_INVALID;
}

std::vector<COLORREF> ScreenPixels() { return Composed().pixels; }

bool SaveScreenPng(const std::string& hostPath) { return WritePng(Composed(), hostPath); }

void PublishFrame() {
    // Hosts with a manual clock read the screen themselves between the program's turns.
    if (!RealTimeClock() || AnyWindowDcOpen()) return;
    PublishedFrame& frame = Published();
    std::unique_lock<std::mutex> lock(frame.mutex);
    if (frame.version == version) return;
    AwaitHost(lock, frame.taken, kFramePace, [&] { return frame.takenVersion == frame.version; });
    const Surface& screen = Composed();
    frame.pixels = screen.pixels;
    frame.width = screen.width;
    frame.height = screen.height;
    frame.version = version;
    if (frame.listener) frame.listener();
}

void SetFrameListener(std::function<void()> listener) {
    PublishedFrame& frame = Published();
    std::lock_guard<std::mutex> hold(frame.mutex);
    frame.listener = std::move(listener);
}

bool TakeFrame(std::vector<COLORREF>& pixels, int& width, int& height) {
    PublishedFrame& frame = Published();
    std::lock_guard<std::mutex> hold(frame.mutex);
    if (frame.version == 0 || frame.takenVersion == frame.version) return false;
    pixels = frame.pixels;
    width = frame.width;
    height = frame.height;
    frame.takenVersion = frame.version;
    frame.taken.notify_all();
    return true;
}

}  // namespace device
