// keza-puzzles' progress line on standard error: items done (of the total, when it is
// known), the rate and the time left, redrawn in place a few times a second once a
// batch has run for a moment. Shown only when standard error is a terminal.
#pragma once

#include <chrono>
#include <string>

namespace keza_tool {

struct Progress {
    bool shown = false;         // whether the line may be drawn at all
    long long total = -1;       // -1 when not known
    long long done = 0;
    const char* unit = "puzzles";
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn{};
    bool onScreen = false;
};

// Whether a progress line belongs on this run's standard error.
bool ProgressWanted(bool quiet);
// Redraws the line when it is due.
void DrawProgress(Progress& progress);
// Takes the line off the screen (before other text on the terminal, and at the end).
void ClearProgress(Progress& progress);
// The line's text, for the counts and the seconds elapsed.
std::string ProgressText(long long done, long long total, double seconds, const char* unit);

}  // namespace keza_tool
