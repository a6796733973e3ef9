// The window, its renderer and the screen texture. The texture is XRGB8888, the
// layout X11 windows and SDL's software renderer use, so drawing it needs no format
// conversion; the device's COLORREF pixels (0x00BBGGRR) have red and blue swapped on
// the way in (measured: half the time of an XBGR8888 texture converted when drawn).
#include "host/desktop/screen_view.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/resources/resource_table.h"

namespace host {

namespace {

constexpr unsigned kIconResource = 101;
constexpr Uint32 kScreenFormat = SDL_PIXELFORMAT_XRGB8888;
constexpr int kIndicatorSide = 24;   // screen pixels
constexpr int kIndicatorInset = 4;
constexpr Uint32 kIndicatorStep = 120;  // milliseconds a bar stays

// The icon is optional: a missing resource or an image that cannot be decoded returns early
// without an error, and OpenView goes on with the window as it is.
void SetWindowIcon(SDL_Window* window) {
    const device::ResourceEntry* icon = device::FindResourceEntry("ICON", kIconResource);
    if (!icon) return;
    SDL_RWops* stream = SDL_RWFromConstMem(icon->data, static_cast<int>(icon->size));
    // The 1 hands the stream to IMG_Load_RW, which closes it whether or not the image decodes, so
    // no path here has to.
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface is still this function's to free.
    SDL_FreeSurface(surface);
}

// A small turning bar in the middle of the screen, in screen coordinates.
void DrawWaitIndicator(SDL_Renderer* renderer, int width, int height) {
    const SDL_Rect frame{width / 2 - kIndicatorSide / 2, height / 2 - kIndicatorSide / 2, kIndicatorSide,
                         kIndicatorSide};
    SDL_SetRenderDrawColor(renderer, 32, 32, 32, 255);
    SDL_RenderFillRect(renderer, &frame);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    // The tick count alone picks the position: ticks 0 to 119 lie the bar across, 120 to 239 stand
    // it upright, and so on. It turns only as often as PresentView is called while busy.
    const bool across = (SDL_GetTicks() / kIndicatorStep) % 2 == 0;
    // 24 - 2 * 4 leaves a bar 16 long and 2 thick, centred in the frame.
    const int length = kIndicatorSide - 2 * kIndicatorInset;
    const SDL_Rect bar = across ? SDL_Rect{frame.x + kIndicatorInset, frame.y + kIndicatorSide / 2 - 1, length, 2}
                                : SDL_Rect{frame.x + kIndicatorSide / 2 - 1, frame.y + kIndicatorInset, 2, length};
    SDL_RenderFillRect(renderer, &bar);
}

// Gives the view a texture of the new size. The view is changed only after the new texture exists,
// so a failure leaves the old texture and size in place and still drawable.
bool MakeTexture(ScreenView& view, int width, int height, int textureLimit, std::string& error) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(view.renderer, &info);
    // A renderer may report 0 for a side it states no maximum for; that counts as no limit rather
    // than a limit of nothing.
    int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : INT32_MAX,
                         info.max_texture_height > 0 ? info.max_texture_height : INT32_MAX);
    if (textureLimit > 0) limit = std::min(limit, textureLimit);
    if (width > limit || height > limit) {
        error = "the renderer's largest texture is " + std::to_string(limit) + " pixels a side";
        return false;
    }
    SDL_Texture* texture = SDL_CreateTexture(view.renderer, kScreenFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (view.texture != nullptr) SDL_DestroyTexture(view.texture);
    view.texture = texture;
    view.width = width;
    view.height = height;
    // The logical size has to follow the texture: PresentView fills the logical area with it, and
    // DrawWaitIndicator works in the same coordinates.
    SDL_RenderSetLogicalSize(view.renderer, width, height);
    return true;
}

// Expects width * height pixels with no padding between rows, matching the view's current size. If
// the lock fails, the texture is left alone.
void CopyToTexture(ScreenView& view, const COLORREF* pixels) {
    void* data = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(view.texture, nullptr, &data, &pitch) != 0) return;
    for (int y = 0; y < view.height; ++y) {
        const COLORREF* from = pixels + static_cast<size_t>(y) * view.width;
        // The pitch is in bytes and may be larger than a row of pixels, so the row start is found
        // on a byte pointer before the cast.
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(data) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < view.width; ++x) {
            const COLORREF c = from[x];
            // For example 0x00112233 (blue 11, green 22, red 33) becomes 0x00332211; the top byte
            // is dropped.
            to[x] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
        }
    }
    SDL_UnlockTexture(view.texture);
}

}  // namespace

// Whole division rounds down: a 240 x 320 screen in a 500 x 1000 area gives min(2, 3) = 2. An area
// smaller than the screen gives 0, raised to 1, and an empty screen returns before it could divide
// by zero.
int FittingZoom(int areaWidth, int areaHeight, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return std::max(1, std::min(areaWidth / width, areaHeight / height));
}

bool OpenView(ScreenView& view, const char* title, int width, int height, int zoom, Uint32 extraFlags,
              int rendererFlags, std::string& error) {
    view.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * zoom,
                                   height * zoom, SDL_WINDOW_RESIZABLE | extraFlags);
    if (view.window != nullptr) view.renderer = SDL_CreateRenderer(view.window, -1, rendererFlags);
    if (view.renderer == nullptr) {
        // The reason is copied before CloseView, whose SDL calls could replace it. This branch
        // also serves a failed window, since the renderer is then still null.
        error = SDL_GetError();
        CloseView(view);
        return false;
    }
    SDL_RenderSetIntegerScale(view.renderer, SDL_TRUE);
    if (!MakeTexture(view, width, height, 0, error)) {
        CloseView(view);
        return false;
    }
    SDL_SetWindowMinimumSize(view.window, width, height);
    SetWindowIcon(view.window);
    return true;
}

bool ResizeView(ScreenView& view, int width, int height, int textureLimit, std::string& error) {
    // Read before MakeTexture stores the new size. A 240 x 320 screen in a 480 x 640 window has
    // zoom 2; measured with the turned 320 x 240 it would come out as 1, and the window would
    // shrink.
    const int zoom = ViewZoom(view);
    if (!MakeTexture(view, width, height, textureLimit, error)) return false;
    // The minimum comes first because SDL holds a window to it: at zoom 1, turning 240 x 320 to
    // 320 x 240 would otherwise be stopped at the old minimum height of 320.
    SDL_SetWindowMinimumSize(view.window, width, height);
    SDL_SetWindowSize(view.window, width * zoom, height * zoom);
    return true;
}

int ViewZoom(const ScreenView& view) {
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(view.renderer, &outputWidth, &outputHeight) != 0) return 1;
    return FittingZoom(outputWidth, outputHeight, view.width, view.height);
}

void PresentView(ScreenView& view, const COLORREF* pixels, bool busy) {
    // Null pixels mean nothing new to show: the texture's last contents are drawn again.
    if (pixels != nullptr) CopyToTexture(view, pixels);
    // Set on each call because DrawWaitIndicator leaves the colour white; the clear also blackens
    // the margins round the scaled screen.
    SDL_SetRenderDrawColor(view.renderer, 0, 0, 0, 255);
    SDL_RenderClear(view.renderer);
    SDL_RenderCopy(view.renderer, view.texture, nullptr, nullptr);
    if (busy) DrawWaitIndicator(view.renderer, view.width, view.height);
    SDL_RenderPresent(view.renderer);
}

// Also used on a half-opened view, hence the null checks. The texture goes before the renderer
// that owns it, and the renderer before its window. The reset to null pointers makes a second call
// do nothing.
void CloseView(ScreenView& view) {
    if (view.texture != nullptr) SDL_DestroyTexture(view.texture);
    if (view.renderer != nullptr) SDL_DestroyRenderer(view.renderer);
    if (view.window != nullptr) SDL_DestroyWindow(view.window);
    view = ScreenView{};
}

}  // namespace host
