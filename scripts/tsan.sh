#!/usr/bin/env bash
# ThreadSanitizer run of the code where two threads meet: the device's tests
# (real-time clock, program thread, frame hand-over) and the desktop host's tests,
# built apart in build-tsan/. SDL's dummy video driver stands in for a display; the
# end-to-end test, which installs and runs the normal build, is left to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZA_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j "$jobs" --target tests_platform tests_desktop
# Any report fails the run.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"
export SDL_VIDEODRIVER=dummy
timeout 900 build-tsan/tests_platform
timeout 900 build-tsan/tests_desktop --gtest_filter='-EndToEnd.*'
