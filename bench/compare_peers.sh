#!/usr/bin/env bash
# keza-puzzles generate beside two other batch Sudoku generators of Debian's, as whole
# processes on the same machine in the same minute: sgt-solo (sgt-puzzles) at its basic
# (3x3r2db) and intermediate (3x3r2di) levels, qqwing at easy and expert.
#   One core: every command under taskset on one CPU, keza-puzzles with --jobs 1.
#   All cores: keza-puzzles with --jobs CORES, each peer run once per core at once.
# Prints milliseconds per puzzle and, for each peer, how many times slower it is than
# keza-puzzles at the comparable level (level 0 against db and easy, level 1 against di
# and expert). keza-puzzles runs with the number of chains its workers make together at
# each level by default (read from keza_core_bench), and on one core at level 0 also
# with one chain, to show what the interleaving gives. A batch of keza-puzzles keeps
# a record of where its chains went and stops the chains that reach it, so its time
# per puzzle falls as the batch grows (README: "Every core").
# Installs the peers (and hyperfine) when they are missing.
#
# usage: bench/compare_peers.sh [PUZZLES_PER_RUN] [RUNS]
#   PUZZLES_PER_RUN  puzzles each one-core command makes (default 300); on all cores
#                    each process makes that many, keza-puzzles CORES times that many
#   RUNS             timed runs of each command (default 3); KEZA_PUZZLES names the
#                    tool (default build/keza-puzzles), KEZA_CORE_BENCH the benchmark
#                    that gives the chains (default build/keza_core_bench), CPU the
#                    core for the one-core runs (default: the one idlest over a
#                    second, as a shared machine may keep some cores busy)
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-300}
runs=${2:-3}
tool=$(realpath "${KEZA_PUZZLES:-build/keza-puzzles}")
core_bench=$(realpath "${KEZA_CORE_BENCH:-build/keza_core_bench}")
cores=$(nproc)

# The core with the most idle time over a second, from /proc/stat.
idlest_core() {
  local before after
  before=$(grep '^cpu[0-9]' /proc/stat)
  sleep 1
  after=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$before") <(echo "$after") |
    awk '{ n = (NF / 2); idle = $(n + 5) - $5; print substr($1, 4), idle }' |
    sort -k2 -n -r | head -1 | cut -d' ' -f1
}
cpu=${CPU:-$(idlest_core)}

need=()
command -v qqwing >/dev/null || need+=(qqwing)
[ -x /usr/games/sgt-solo ] || command -v sgt-solo >/dev/null || need+=(sgt-puzzles)
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v python3 >/dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}"
fi
solo=/usr/games/sgt-solo
[ -x "$solo" ] || solo=$(command -v sgt-solo)
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
[ -x "$core_bench" ] || { echo "no $core_bench: build first" >&2; exit 1; }

# The chains a worker makes together at each level when --chains is not given.
chains_of() {
  "$core_bench" --benchmark_filter="BM_NumberedPuzzles/level:$1/chains:0/plain:0/" \
    --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; print(int(json.load(sys.stdin)["benchmarks"][0]["chains"]))'
}
chains0=$(chains_of 0)
chains1=$(chains_of 1)

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# name, puzzles made by one run, then the command.
one_core=(
  "keza-0|$count|taskset -c $cpu $tool generate --level 0 --seed 1 --count $count --jobs 1 --chains $chains0"
  "keza-0-1chain|$count|taskset -c $cpu $tool generate --level 0 --seed 1 --count $count --jobs 1 --chains 1"
  "keza-1|$count|taskset -c $cpu $tool generate --level 1 --seed 1 --count $count --jobs 1 --chains $chains1"
  "solo-db|$count|taskset -c $cpu $solo --generate $count 3x3r2db"
  "solo-di|$count|taskset -c $cpu $solo --generate $count 3x3r2di"
  "qqwing-easy|$count|taskset -c $cpu qqwing --generate $count --difficulty easy --one-line"
  "qqwing-expert|$count|taskset -c $cpu qqwing --generate $count --difficulty expert --one-line"
)
all=$((count * cores))
each="seq $cores | xargs -P $cores -I{}"
all_cores=(
  "keza-0|$all|$tool generate --level 0 --seed 1 --count $all --jobs $cores --chains $chains0"
  "keza-1|$all|$tool generate --level 1 --seed 1 --count $all --jobs $cores --chains $chains1"
  "solo-db|$all|$each $solo --generate $count 3x3r2db"
  "solo-di|$all|$each $solo --generate $count 3x3r2di"
  "qqwing-easy|$all|$each qqwing --generate $count --difficulty easy --one-line"
  "qqwing-expert|$all|$each qqwing --generate $count --difficulty expert --one-line"
)

measure() {
  local label=$1
  shift
  local args=()
  for entry in "$@"; do
    IFS='|' read -r name _ command <<<"$entry"
    args+=(-n "$name" "$command")
  done
  hyperfine --style basic --runs "$runs" --output null --export-json "$results/$label.json" \
    "${args[@]}" >&2
}

echo "machine: $cores cores, $(date -u '+%Y-%m-%d %H:%M UTC'); $count puzzles a run, $runs runs; one core: CPU $cpu" >&2
echo "keza-puzzles chains together: level 0 $chains0, level 1 $chains1"
measure one "${one_core[@]}"
measure all "${all_cores[@]}"

python3 - "$results" "${one_core[@]}" "--" "${all_cores[@]}" <<'EOF'
import json, sys
folder = sys.argv[1]
rest = sys.argv[2:]
split = rest.index("--")
counts = {"one": {}, "all": {}}
for label, entries in (("one", rest[:split]), ("all", rest[split + 1:])):
    for entry in entries:
        name, made, _ = entry.split("|", 2)
        counts[label][name] = int(made)
pairs = [("keza-0", "solo-db"), ("keza-0", "qqwing-easy"),
         ("keza-1", "solo-di"), ("keza-1", "qqwing-expert")]
for label, title in (("one", "one core"), ("all", "all cores")):
    data = json.load(open(f"{folder}/{label}.json"))
    per = {}
    for r in data["results"]:
        name = r["command"]
        per[name] = 1000.0 * r["median"] / counts[label][name]
    print(f"{title}: median ms per puzzle (whole processes)")
    for name, ms in per.items():
        print(f"  {name:14s} {ms:9.4f}")
    for ours, peer in pairs:
        print(f"  {peer} / {ours}: {per[peer] / per[ours]:.2f}x")
    if "keza-0-1chain" in per:
        print(f"  keza-0-1chain / keza-0 (the chains interleaved): {per['keza-0-1chain'] / per['keza-0']:.2f}x")
EOF
