// The progress line: "\r" and the text, erased with "\r" and the terminal's
// clear-to-end-of-line, so that it never ends up in a file or a pipe: it is drawn only
// when standard error is a terminal, and only after the first half second.
#include "tools/progress.h"

#include <unistd.h>

#include <cstdio>

namespace keza_tool {

namespace {

constexpr auto kFirstDraw = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(200);

std::string Duration(double seconds) {
    const long long whole = static_cast<long long>(seconds + 0.5);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lldh%02lldm", whole / 3600, whole / 60 % 60);
    } else if (whole >= 60) {
        std::snprintf(text, sizeof text, "%lldm%02llds", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%llds", whole);
    }
    return text;
}

}  // namespace

bool ProgressWanted(bool quiet) {
    return !quiet && isatty(STDERR_FILENO) == 1;
}

std::string ProgressText(long long done, long long total, double seconds, const char* unit) {
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    char text[160];
    if (total >= 0) {
        std::string left = "?";
        if (rate > 0) left = Duration(static_cast<double>(total - done) / rate);
        std::snprintf(text, sizeof text, "%lld of %lld %s, %.1f/s, %s left", done, total, unit,
                      rate, left.c_str());
    } else {
        std::snprintf(text, sizeof text, "%lld %s, %.1f/s", done, unit, rate);
    }
    return text;
}

void DrawProgress(Progress& progress) {
    if (!progress.shown) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - progress.start < kFirstDraw || now - progress.lastDrawn < kRedraw) return;
    progress.lastDrawn = now;
    const double seconds = std::chrono::duration<double>(now - progress.start).count();
    const std::string text = ProgressText(progress.done, progress.total, seconds, progress.unit);
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    std::fflush(stderr);
    progress.onScreen = true;
}

void ClearProgress(Progress& progress) {
    if (!progress.onScreen) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    progress.onScreen = false;
}

}  // namespace keza_tool
