// Which instructions the generator's hot paths run on. The game runs on any x86-64 (and
// in a browser); where the processor has the population count, the bit-manipulation
// sets and AVX2, the same code built for them is chosen at run time. The plain build
// stays in every program, and tests and benchmarks can ask for it.
#pragma once

#if defined(__x86_64__)
#define KEZA_WIDE_INSTRUCTIONS 1
// Put before a function that runs only when WideInstructions() is true; it and what it
// inlines may use these instructions.
#define KEZA_WIDE_TARGET __attribute__((target("popcnt,bmi,bmi2,avx2"), flatten))
#else
#define KEZA_WIDE_INSTRUCTIONS 0
#endif

namespace keza {

// True when the wider build runs: the processor has its instructions and the plain
// build was not asked for.
bool WideInstructions();
// true: the plain build from now on, whatever the processor has; false: the choice by
// the processor again.
void AskForPlainInstructions(bool plain);

}  // namespace keza
