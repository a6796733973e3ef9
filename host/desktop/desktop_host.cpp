// The desktop host. The mouse is the stylus; keys reach the program as key messages
// with PC set-1 scan codes; F1 and F2 are the soft keys, Ctrl+R turns the device;
// typed text reaches the device as characters (a file dialog's name field takes them).
// Frames come from the device whenever the program has drawn (each wakes this loop);
// after half a second without the program asking for a message the wait indicator
// is shown. Closing the window is the device's close request.
#include "host/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/desktop/desktop_settings.h"
#include "host/desktop/keep_awake.h"
#include "host/desktop/screen_saver.h"
#include "host/desktop/screen_view.h"
#include "host/device_io.h"
#include "host/start.h"
#include "host/values.h"
#include "platform/control.h"

namespace host {
namespace {

// The loop wakes for every event and every frame; between them it looks again this
// often while the wait indicator turns, and at the idle pace otherwise (for the end
// of the program, the close request's grace and keep-awake).
constexpr Uint32 kFrameMilliseconds = 16;
constexpr Uint32 kIdleMilliseconds = 100;
constexpr DWORD kWaitIndicatorAfter = 500;
constexpr int kLargestAutomaticZoom = 3;
constexpr int kDesktopMargin = 120;  // room left for the desktop's own panels
constexpr int kFailed = 1;

// The largest whole factor at which the screen fits the desktop, at most limit.
int DesktopZoom(int width, int height, int limit) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
    return std::min(limit, FittingZoom(mode.w - kDesktopMargin, mode.h - kDesktopMargin, width, height));
}

int StartZoom(const DesktopOptions& options, int width, int height) {
    if (options.zoom > 0) return options.zoom;
    if (options.savedZoom > 0) return DesktopZoom(width, height, options.savedZoom);
    return DesktopZoom(width, height, kLargestAutomaticZoom);
}

struct KeyMapping {
    SDL_Keycode key;
    UINT vk;
};

constexpr KeyMapping kKeys[] = {
    {SDLK_LEFT, VK_LEFT},     {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},     {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},         {SDLK_F8, VK_F8},         {SDLK_QUOTE, VK_OEM_7},
};

UINT VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<UINT>('1' + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return '0';
    for (const KeyMapping& mapping : kKeys) {
        if (mapping.key == key) return mapping.vk;
    }
    return 0;
}

void Post(device::InputEvent::Kind kind, int x = 0, int y = 0, UINT code = 0) {
    device::InputEvent event{kind};
    event.x = x;
    event.y = y;
    event.code = code;
    device::PostInputAsync(event);
}

// Typed text, one character of the device's basic plane at a time; others are dropped.
void PostText(const char* utf8) {
    for (wchar_t c : device::FromUtf8(utf8)) {
        if (c <= 0xFFFF) Post(device::InputEvent::Character, 0, 0, static_cast<UINT>(c));
    }
}

void PostKey(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_r && (key.keysym.mod & KMOD_CTRL)) {
        if (down && !key.repeat) Post(device::InputEvent::Rotate);
        return;
    }
    const UINT vk = VirtualKey(code);
    if (vk != 0) device::PostInputAsync(KeyEvent(vk, down, key.repeat != 0));
}

// SDL falls back to drivers that show nothing when there is no display; a window
// nobody can see is refused unless such a driver was asked for by name.
bool InvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool OpenWindow(ScreenView& view, const device::Profile& profile, const DesktopOptions& options) {
    // Blanking stays the desktop's to decide, except while the game keeps it awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "keza: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    if (InvisibleDriver()) {
        std::fprintf(stderr, "keza: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)\n");
        SDL_Quit();
        return false;
    }
    const int zoom = StartZoom(options, profile.width, profile.height);
    std::string error;
    if (!OpenView(view, "Keza", profile.width, profile.height, zoom, 0, 0, error)) {
        std::fprintf(stderr, "keza: cannot open a window: %s\n", error.c_str());
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

// What ended the window's loop, when it was not the program ending by itself.
enum class Ending { Program, ForcedStop, Resize };

// One run of the program in the window: what the window shows and what it has seen.
struct DesktopRun {
    ScreenView view;
    std::vector<COLORREF> frame;
    KeepAwake keepAwake;
    ScreenSaverHold screenSaver;
    bool closing = false;  // the close request was posted
    Uint32 closeRequestedAt = 0;
    bool indicatorShown = false;
    Ending ending = Ending::Program;
    std::string resizeError;
};

// Each frame the program publishes wakes the window's loop.
void WakeOnFrames() {
    const Uint32 frameEvent = SDL_RegisterEvents(1);
    device::SetFrameListener([frameEvent] {
        SDL_Event wake{};
        wake.type = frameEvent;
        SDL_PushEvent(&wake);
    });
}

// Posts what the event means to the device; true when the window was exposed or resized.
bool TakeEvent(DesktopRun& run, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (!run.closing) {
            run.closing = true;
            run.closeRequestedAt = SDL_GetTicks();
            Post(device::InputEvent::Close);
        }
        break;
    case SDL_TEXTINPUT:
        PostText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        return event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Coordinates are the screen's already (the renderer's logical size).
        if (event.button.button == SDL_BUTTON_LEFT) {
            Post(event.type == SDL_MOUSEBUTTONDOWN ? device::InputEvent::TapDown : device::InputEvent::TapUp,
                 event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        PostKey(event.key, event.type == SDL_KEYDOWN);
        break;
    default:
        break;
    }
    return false;
}

// Waits for an event, at the frame pace while the wait indicator turns and at the idle
// pace otherwise, and takes it with every one queued behind it; true when the window
// was exposed or resized.
bool TakeEvents(DesktopRun& run) {
    bool exposed = false;
    SDL_Event event;
    const Uint32 wait = run.indicatorShown ? kFrameMilliseconds : kIdleMilliseconds;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait))) {
        do {
            exposed = TakeEvent(run, event) || exposed;
        } while (SDL_PollEvent(&event));
    }
    return exposed;
}

// Presents the newest frame, or the last one again when the wait indicator comes or
// goes or the window was exposed. False when the window cannot take the frame's size.
bool ShowFrame(DesktopRun& run, int textureLimit, bool exposed) {
    int width = 0;
    int height = 0;
    const bool busy = device::WaitingSince() >= kWaitIndicatorAfter;
    if (device::TakeFrame(run.frame, width, height)) {
        if ((width != run.view.width || height != run.view.height) &&
            !ResizeView(run.view, width, height, textureLimit, run.resizeError)) {
            run.ending = Ending::Resize;
            return false;
        }
        PresentView(run.view, run.frame.data(), busy);
    } else if (busy || run.indicatorShown || exposed) {
        PresentView(run.view, nullptr, busy);
    }
    run.indicatorShown = busy;
    return true;
}

// The desktop's screen saver stays off while the game keeps the device awake.
void KeepScreenAwake(DesktopRun& run) {
    const size_t eventsBefore = run.keepAwake.seen;
    const bool wasHolding = run.keepAwake.holding;
    run.keepAwake.Update(device::MouseEventCount(), SDL_GetTicks());
    if (run.keepAwake.seen > eventsBefore) NoteKeepAwakeActivity(run.screenSaver, run.view.window);
    if (wasHolding && !run.keepAwake.holding) ReleaseScreenSaver(run.screenSaver);
}

// True once a program asked to close has had its grace and not ended.
bool CloseGraceOver(DesktopRun& run, uint32_t grace) {
    if (!run.closing || SDL_GetTicks() - run.closeRequestedAt <= grace) return false;
    run.ending = Ending::ForcedStop;
    return true;
}

// The program's status, or 1 after saying why the run ended otherwise.
int Status(const DesktopRun& run, uint32_t grace) {
    const std::string failure = device::Failure();
    if (run.ending == Ending::ForcedStop) {
        std::fprintf(stderr, "keza: the game did not end within %u ms of the close request; it was stopped\n",
                     static_cast<unsigned>(grace));
    } else if (run.ending == Ending::Resize) {
        std::fprintf(stderr, "keza: the window cannot take the screen's new size: %s\n", run.resizeError.c_str());
    } else if (!failure.empty()) {
        std::fprintf(stderr, "keza: the game failed: %s\n", failure.c_str());
    } else {
        return device::ExitCode();
    }
    return kFailed;
}

void SaveSettings(const std::string& path, const device::Profile& profile, int zoom) {
    if (path.empty()) return;
    DesktopSettings settings;
    settings.width = profile.width;
    settings.height = profile.height;
    settings.zoom = zoom;
    std::string error;
    if (!WriteDesktopSettings(path, settings, error)) {
        std::fprintf(stderr, "keza: cannot save the window's settings to %s: %s\n", path.c_str(), error.c_str());
    }
}

// The device cannot hold its root: the window closes before any program ran.
int RefuseRoot(DesktopRun& run) {
    std::fprintf(stderr, "keza: %s\n", RootNotHeldReason().c_str());
    device::SetFrameListener(nullptr);
    CloseView(run.view);
    SDL_Quit();
    return kStatusRootNotHeld;
}

// Closes the window, stops what is left of the program and keeps the window's settings;
// the status to end with.
int EndRun(DesktopRun& run, const device::Profile& profile, const DesktopOptions& options) {
    const int zoom = ViewZoom(run.view);
    // The window goes first: a program that is stopped ends only at its next wait.
    CloseView(run.view);
    const int status = Status(run, options.closeGrace);
    device::Stop();
    device::SetFrameListener(nullptr);
    SaveSettings(options.settingsPath, profile, zoom);
    SDL_Quit();
    return status;
}

}  // namespace

int RunDesktop(device::Profile profile, const DesktopOptions& options, const device::Program& program) {
    DesktopRun run;
    if (!OpenWindow(run.view, profile, options)) return kFailed;
    WakeOnFrames();
    profile.realTime = true;
    // The device has been on since the machine started, so no two starts seed alike.
    profile.hostTicks = true;
    bool started = true;
    try {
        // A root in use is left to the game, whose second copy brings the first forward.
        started = StartGame(profile, program,
                            [] { return device::CurrentRootStatus() != device::RootStatus::Unusable; });
    } catch (...) {
        // Kept as device::Failure(), reported at the end like a later failure.
    }
    if (!started) return RefuseRoot(run);
    while (!device::Exited()) {
        const bool exposed = TakeEvents(run);
        if (!ShowFrame(run, options.textureLimit, exposed)) break;
        KeepScreenAwake(run);
        if (CloseGraceOver(run, options.closeGrace)) break;
    }
    return EndRun(run, profile, options);
}

}  // namespace host
