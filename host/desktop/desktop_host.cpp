// The desktop host. The mouse is the stylus; keys reach the program as key messages
// with PC set-1 scan codes; F1 and F2 are the soft keys, Ctrl+R turns the device;
// typed text reaches the device as characters (a file dialog's name field takes them).
// Frames come from the device whenever the program has drawn; after half a second
// without the program asking for a message the wait indicator is shown.
#include "host/desktop/desktop_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/help_pages.h"
#include "platform/internal.h"
#include "platform/resources/resource_table.h"

namespace host {
namespace {

constexpr Uint32 kFrameMilliseconds = 16;
constexpr DWORD kWaitIndicatorAfter = 500;
constexpr UINT kApostropheKey = 222;
constexpr unsigned kIconResource = 101;
constexpr int kLargestAutomaticZoom = 3;
constexpr int kDesktopMargin = 120;  // room left for the desktop's own panels

// The largest whole factor, up to kLargestAutomaticZoom, at which the screen fits the desktop.
int AutomaticZoom(int width, int height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
    int zoom = kLargestAutomaticZoom;
    while (zoom > 1 && (width * zoom > mode.w - kDesktopMargin || height * zoom > mode.h - kDesktopMargin)) {
        --zoom;
    }
    return zoom;
}

struct KeyMapping {
    SDL_Keycode key;
    UINT vk;
};

constexpr KeyMapping kKeys[] = {
    {SDLK_LEFT, VK_LEFT},     {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},     {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},         {SDLK_F8, VK_F8},         {SDLK_QUOTE, kApostropheKey},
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

void SetWindowIcon(SDL_Window* window) {
    const device::ResourceEntry* icon = device::FindResourceEntry("ICON", kIconResource);
    if (!icon) return;
    SDL_RWops* stream = SDL_RWFromConstMem(icon->data, static_cast<int>(icon->size));
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void Post(device::InputEvent::Kind kind, int x = 0, int y = 0, UINT code = 0,
          LPARAM data = 0) {
    device::InputEvent event{kind};
    event.x = x;
    event.y = y;
    event.code = code;
    event.data = data;
    device::PostInputAsync(event);
}

// Typed text, one character of the device's basic plane at a time; others are dropped.
void PostText(const char* utf8) {
    for (wchar_t c : device::FromUtf8(utf8)) {
        if (c <= 0xFFFF) Post(device::InputEvent::Character, 0, 0, static_cast<UINT>(c));
    }
}

// A small turning bar in the middle of the screen while the program is busy.
void DrawWaitIndicator(SDL_Renderer* renderer, int width, int height, int zoom) {
    const int side = 24 * zoom;
    SDL_Rect frame{width * zoom / 2 - side / 2, height * zoom / 2 - side / 2, side, side};
    SDL_SetRenderDrawColor(renderer, 32, 32, 32, 255);
    SDL_RenderFillRect(renderer, &frame);
    const int step = static_cast<int>((SDL_GetTicks() / 120) % 4);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    const int inset = 4 * zoom;
    SDL_Rect bar = frame;
    if (step % 2 == 0) {
        bar = {frame.x + inset, frame.y + side / 2 - zoom, side - 2 * inset, 2 * zoom};
    } else {
        bar = {frame.x + side / 2 - zoom, frame.y + inset, 2 * zoom, side - 2 * inset};
    }
    SDL_RenderFillRect(renderer, &bar);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

bool Resize(Window& w, int width, int height, int zoom) {
    if (w.texture) SDL_DestroyTexture(w.texture);
    w.width = width;
    w.height = height;
    SDL_SetWindowSize(w.window, width * zoom, height * zoom);
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, width, height);
    return w.texture != nullptr;
}

void Present(Window& w, const std::vector<COLORREF>& pixels, int zoom) {
    if (pixels.size() != static_cast<size_t>(w.width) * w.height) return;
    std::vector<Uint32> argb(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const COLORREF c = pixels[i];
        argb[i] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    SDL_UpdateTexture(w.texture, nullptr, argb.data(), w.width * 4);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    if (device::WaitingSince() >= kWaitIndicatorAfter) {
        DrawWaitIndicator(w.renderer, w.width, w.height, zoom);
    }
    SDL_RenderPresent(w.renderer);
}

}  // namespace

// SDL falls back to drivers that show nothing when there is no display; a window
// nobody can see is refused unless such a driver was asked for by name.
bool InvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

int RunDesktop(device::Profile profile, int zoom, const device::Program& program) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "keza: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    if (InvisibleDriver()) {
        std::fprintf(stderr, "keza: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)\n");
        SDL_Quit();
        return 1;
    }
    if (zoom <= 0) zoom = AutomaticZoom(profile.width, profile.height);
    Window w;
    w.window = SDL_CreateWindow("Keza", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                profile.width * zoom, profile.height * zoom, 0);
    if (w.window) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (!w.renderer || !Resize(w, profile.width, profile.height, zoom)) {
        std::fprintf(stderr, "keza: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SetWindowIcon(w.window);
    SDL_StartTextInput();

    profile.realTime = true;
    device::Reset(profile);
    InstallHelpPages();
    device::Start(program);

    std::vector<COLORREF> frame;
    bool closing = false;
    Uint32 closeRequestedAt = 0;
    while (!device::Exited()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(kFrameMilliseconds))) {
            do {
                switch (event.type) {
                case SDL_QUIT:
                    if (!closing) {
                        closing = true;
                        closeRequestedAt = SDL_GetTicks();
                        Post(device::InputEvent::Close);
                    }
                    break;
                case SDL_TEXTINPUT:
                    PostText(event.text.text);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        Post(event.type == SDL_MOUSEBUTTONDOWN ? device::InputEvent::TapDown
                                                              : device::InputEvent::TapUp,
                             event.button.x / zoom, event.button.y / zoom);
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const SDL_Keycode key = event.key.keysym.sym;
                    if (key == SDLK_r && (event.key.keysym.mod & KMOD_CTRL)) {
                        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                            Post(device::InputEvent::Rotate);
                        }
                        break;
                    }
                    const UINT vk = VirtualKey(key);
                    if (vk == 0) break;
                    LPARAM data = device::KeyData(vk);
                    if (event.type == SDL_KEYDOWN) {
                        if (event.key.repeat) data |= LPARAM{1} << 30;  // previous-state bit
                        Post(device::InputEvent::KeyDown, 0, 0, vk, data);
                    } else {
                        Post(device::InputEvent::KeyUp, 0, 0, vk, data | LPARAM{0xC0000000});
                    }
                    break;
                }
                default:
                    break;
                }
            } while (SDL_PollEvent(&event));
        }
        int width = 0;
        int height = 0;
        if (device::TakeFrame(frame, width, height)) {
            if ((width != w.width || height != w.height) && !Resize(w, width, height, zoom)) break;
            Present(w, frame, zoom);
        } else if (device::WaitingSince() >= kWaitIndicatorAfter) {
            Present(w, frame, zoom);
        }
        // A program that does not end within a few seconds of a close request is stopped.
        if (closing && SDL_GetTicks() - closeRequestedAt > 5000) {
            device::Stop();
            break;
        }
    }
    const int status = device::Exited() ? device::ExitCode() : 0;
    SDL_DestroyTexture(w.texture);
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return status;
}

}  // namespace host
