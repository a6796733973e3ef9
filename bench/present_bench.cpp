// Presenting one frame in the desktop window: the device screen's pixels copied into
// the window's texture, drawn at the whole zoom and presented, as the desktop host
// does for every released DC. SDL's dummy video driver with the software renderer
// (no display, no GPU), so the figure is the CPU's work: 240x320 at zoom 3 and
// 480x640 at zoom 1, both about 720x960 pixels on the window. Budget: under 2 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/desktop/screen_view.h"

namespace {

void PresentFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int zoom = static_cast<int>(state.range(2));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    host::ScreenView view;
    std::string error;
    if (!host::OpenView(view, "bench", width, height, zoom, SDL_WINDOW_HIDDEN, SDL_RENDERER_SOFTWARE, error)) {
        state.SkipWithError(error.c_str());
        SDL_Quit();
        return;
    }
    // Two different frames in turn, so that no step can skip an unchanged one.
    std::vector<COLORREF> frames[2];
    for (int f = 0; f < 2; ++f) {
        frames[f].resize(static_cast<size_t>(width) * height);
        for (size_t i = 0; i < frames[f].size(); ++i) frames[f][i] = RGB(i * 7 + f, i / 3, i * 13);
    }
    int next = 0;
    for (auto _ : state) {
        host::PresentView(view, frames[next].data(), false);
        next = 1 - next;
    }
    state.counters["zoom"] = host::ViewZoom(view);
    host::CloseView(view);
    SDL_Quit();
}

BENCHMARK(PresentFrame)->Args({240, 320, 3})->Args({480, 640, 1})->Unit(benchmark::kMillisecond);

}  // namespace
