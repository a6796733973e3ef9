// The device screen in a resizable SDL window: a texture of the screen's size, drawn
// at the largest whole factor that fits the window, centred, pixel for pixel by
// nearest neighbour (SDL's logical size with integer scale), with the wait indicator
// over it while the program is busy. Mouse events come in screen coordinates.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/types.h"

namespace host {

struct ScreenView {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;  // the device screen
    int height = 0;
};

// The largest whole factor, at least 1, at which a width x height screen fits an area.
int FittingZoom(int areaWidth, int areaHeight, int width, int height);
// Opens the window at zoom (extraFlags: for example SDL_WINDOW_HIDDEN). False with the
// reason in error; the view is closed again then.
bool OpenView(ScreenView& view, const char* title, int width, int height, int zoom, Uint32 extraFlags,
              int rendererFlags, std::string& error);
// Takes a new screen size (the device turned): a new texture, and the window resized
// to keep its zoom. textureLimit > 0 lowers the renderer's largest texture side.
// False with the reason in error when the screen cannot be shown at that size.
bool ResizeView(ScreenView& view, int width, int height, int textureLimit, std::string& error);
// The whole factor the screen is drawn at now.
int ViewZoom(const ScreenView& view);
// Draws the screen's pixels (width x height COLORREF values) and presents them.
void PresentView(ScreenView& view, const COLORREF* pixels, bool busy);
void CloseView(ScreenView& view);

}  // namespace host
