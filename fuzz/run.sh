#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all at once, each for SECONDS (default 60),
# starting from its committed seeds (fuzz/corpus/<target>) and from what earlier runs
# kept (build-fuzz/corpus/<target>, where new inputs go). A crash, a hang past the
# target's time limit per input, a leak or a sanitizer report fails the run; the input
# is kept as build-fuzz/artifacts/<target>-crash-* (or -timeout-*, -oom-*, -leak-*).
# With --fresh the run starts from the seeds alone and keeps nothing it finds, so it
# takes the same time wherever it runs (test.sh runs it so).
#   fuzz/run.sh [--fresh] [SECONDS] [TARGET ...]   targets: skin_text skin_bmp settings
#                                                  puzzle_file script puzzles_solve
#                                                  puzzles_options keza_options
#                                                  desktop_settings
# Exit status: 0 when every target ran clean, 1 when one failed, 2 for a bad argument.
set -euo pipefail
cd "$(dirname "$0")/.."

fresh=0
if [ "${1:-}" = --fresh ]; then
  fresh=1
  shift
fi
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: fuzz/run.sh [--fresh] [SECONDS] [TARGET ...]" >&2
  exit 2
fi
shift || true

# name, longest input in bytes, time limit per input in seconds, options. The limits
# per input leave room for a machine whose cores run every target at once.
targets=(
  "skin_text 256 20"
  "skin_bmp 8192 20"
  "settings 256 20"
  "puzzle_file 2048 60"
  "script 2048 60 -close_fd_mask=3"
  "puzzles_solve 512 120 -close_fd_mask=3"
  "puzzles_options 512 20"
  "keza_options 512 20 -close_fd_mask=2"
  "desktop_settings 4200 20"
)
chosen=()
for entry in "${targets[@]}"; do
  name=${entry%% *}
  if [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then chosen+=("$entry"); fi
done
for wanted in "$@"; do
  found=0
  for entry in "${targets[@]}"; do [ "${entry%% *}" = "$wanted" ] && found=1; done
  if [ $found -eq 0 ]; then
    echo "fuzz/run.sh: no target named $wanted" >&2
    exit 2
  fi
done

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DKEZA_FUZZ=ON -DKEZA_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers -j "$jobs"

out=$(pwd)/build-fuzz
mkdir -p "$out/logs" "$out/artifacts"
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

echo "Fuzzing ${#chosen[@]} targets for ${seconds} s each, all at once on $jobs cores"
pids=()
for entry in "${chosen[@]}"; do
  read -r name maxLength timeLimit options <<<"$entry"
  found="$out/corpus/$name"
  if [ $fresh -eq 1 ]; then
    found="$out/fresh/$name"
    rm -rf "$found"
  fi
  mkdir -p "$found"
  # shellcheck disable=SC2086 # options are words
  KEZA_FUZZ_ROOT="$out/roots/$name" "$out/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$maxLength" -timeout="$timeLimit" \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" $options \
    "$found" "$(pwd)/fuzz/corpus/$name" >"$out/logs/$name.log" 2>&1 &
  pids+=($!)
done

passed=0
failed=0
for i in "${!chosen[@]}"; do
  name=${chosen[$i]%% *}
  log="$out/logs/$name.log"
  if wait "${pids[$i]}"; then
    passed=$((passed + 1))
    status=ok
  else
    failed=$((failed + 1))
    status=FAILED
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[a-zA-Z]*' <<<"$last" || true)
  echo "fuzz_$name: $status, ${runs:-?} runs, ${coverage:-no statistics}"
  if [ "$status" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|broken|Test unit written' "$log" | head -20 || true
    echo "  whole log: $log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
