// The handheld runtime's random generator, one sequence for the whole program.
// Starts from state 1, as that runtime does before any srand.
#include "platform/runtime/runtime.h"

namespace device {

namespace {

constexpr unsigned int kMultiplier = 214013;
constexpr unsigned int kIncrement = 2531011;

unsigned int state = 1;

}  // namespace

int rand() {
    // unsigned int arithmetic wraps at 2^32, which is the generator's modulus.
    state = state * kMultiplier + kIncrement;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void srand(unsigned int seed) { state = seed; }

unsigned int RandState() { return state; }

}  // namespace device
