#!/usr/bin/env bash
# Sets everything up and runs every test: the suite in build/, the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ (with a shorter
# soak), the threaded device and desktop tests under ThreadSanitizer in build-tsan/,
# a short run of every fuzzer (KEZA_FUZZ_SECONDS each, 60 by default, all at once),
# and the web page built with Emscripten and tested in a headless browser. After the
# suite, the Debian package is built without its tests, checked and run unpacked.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
jobs=$(nproc 2>/dev/null || echo 2)
(cd build && ctest --output-on-failure -j "$jobs" --timeout 900)

scripts/test_package.sh

# Only what the suite runs: the tests, keza and keza-puzzles, no benchmarks.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZA_SANITIZE=ON -DKEZA_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(
  cd build-asan
  export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  # print_suppressions=0: a run whose only leaks are suppressed prints nothing.
  export LSAN_OPTIONS="suppressions=$(pwd)/../scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  export KEZA_SOAK_STEPS="${KEZA_SOAK_STEPS:-10000}"
  ctest --output-on-failure -j "$jobs" --timeout 900
)

scripts/tsan.sh

fuzz/run.sh --fresh "${KEZA_FUZZ_SECONDS:-60}"

scripts/test_web.sh
