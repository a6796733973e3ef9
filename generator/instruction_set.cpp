// The run-time choice of the generator's build: the processor is asked once.
#include "generator/instruction_set.h"

namespace keza {

namespace {

bool ProcessorHasWideInstructions() {
#if KEZA_WIDE_INSTRUCTIONS
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool plainAskedFor = false;

}  // namespace

bool WideInstructions() {
    static const bool processorHasThem = ProcessorHasWideInstructions();
    return processorHasThem && !plainAskedFor;
}

void AskForPlainInstructions(bool plain) {
    plainAskedFor = plain;
}

}  // namespace keza
