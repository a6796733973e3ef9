// The runtime generator's next draws computed ahead (platform/runtime/runtime.h). n steps
// of state * a + c (mod 2^32) are again one such step, state * a_n + c_n, so the states
// of the next draws follow from the current one each by a multiply and an add that no
// other depends on: eight at a time in a vector, with nothing waiting on the one before.
// The generator takes its draws from such a window; a draw's value is the 15-bit
// (state >> 16) & 0x7FFF, and R(n) is value * n / 32768, rounded down.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/runtime/runtime.h"

namespace keza {

// state * mul + add: the generator's state after some number of draws.
struct RandStep {
    uint32_t mul;
    uint32_t add;
};

constexpr int kLongestStep = 128;

// kRandSteps[n]: n draws at once, 0..kLongestStep.
inline constexpr std::array<RandStep, kLongestStep + 1> kRandSteps = [] {
    std::array<RandStep, kLongestStep + 1> steps{};
    steps[0] = {1, 0};
    for (int n = 1; n <= kLongestStep; ++n) {
        steps[n] = {steps[n - 1].mul * device::rand_detail::kMultiplier,
                    steps[n - 1].add * device::rand_detail::kMultiplier + device::rand_detail::kIncrement};
    }
    return steps;
}();

// The state n draws after state, for n up to kLongestStep, without making them.
inline uint32_t StateAfter(uint32_t state, int n) {
    return kRandSteps[n].mul * state + kRandSteps[n].add;
}

inline uint32_t DrawValue(uint32_t state) {
    return (state >> 16) & 0x7FFF;
}

// R(n) from a draw's value.
inline int ScaledDraw(uint32_t value, int n) {
    return static_cast<int>(value) * n >> 15;
}

// The values of the draws of a generator, a window of them computed ahead: the next
// draw is values[used]. A window is read past its end only within the eight spare
// entries, after Reserve.
struct DrawWindow {
    static constexpr int kSize = 96;  // more than the draws of any one step
    static constexpr int kSpare = 8;
    uint32_t values[kSize + kSpare];
    uint32_t base;  // the state before values[0]
    int used;
};

static_assert(DrawWindow::kSize <= kLongestStep, "the state after any draw of a window is one step");

using Lanes32 = uint32_t __attribute__((vector_size(32)));

// values[i] = the value of draw i + 1 from state, for the whole window.
inline void StartWindow(DrawWindow& window, uint32_t state) {
    window.base = state;
    window.used = 0;
    Lanes32 mul;
    Lanes32 add;
    for (int i = 0; i < 8; ++i) {
        mul[i] = kRandSteps[i + 1].mul;
        add[i] = kRandSteps[i + 1].add;
    }
    Lanes32 states = mul * state + add;
    for (int block = 0; block < (DrawWindow::kSize + DrawWindow::kSpare) / 8; ++block) {
        const Lanes32 values = (states >> 16) & 0x7FFF;
        std::memcpy(window.values + 8 * block, &values, sizeof values);
        states = states * kRandSteps[8].mul + kRandSteps[8].add;
    }
}

// The generator's state after the draws taken.
inline uint32_t WindowState(const DrawWindow& window) {
    return StateAfter(window.base, window.used);
}

// Makes the next n draws readable (n at most kSize): a new window from the current
// state when they would run past the end of this one.
inline void Reserve(DrawWindow& window, int n) {
    if (window.used + n > DrawWindow::kSize) StartWindow(window, WindowState(window));
}

// One draw R(n); at least one draw must be reserved.
inline int TakeDraw(DrawWindow& window, int n) {
    return ScaledDraw(window.values[window.used++], n);
}

}  // namespace keza
