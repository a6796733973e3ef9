// Puzzle generation. BM_NewGame: one iteration is one new game's worth of work,
// GeneratePuzzle repeated until an attempt succeeds, at level 0 (naked singles) and
// level 1 (the full logic pass), as the game makes them one at a time; 2000 games from
// a fixed seed; the counters give the mean, median and 99th percentile of the time per
// game and of the attempts per game. BM_NumberedPuzzles: puzzles by number as the
// puzzle tool makes them, several chains of attempts together in one thread (the
// second argument; 0 for the width the tool takes), in the build the processor gets
// or (third argument 1) the plain one, each chain to its own end or (fourth argument
// 1) with a record of where the batch's chains went, empty at the start of each
// iteration, as the tool keeps one (generator/chain_meetings.h); the time per puzzle,
// the chains and the share of chains that met the record.
#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "board/board_state.h"
#include "generator/attempt_chains.h"
#include "generator/chain_meetings.h"
#include "generator/generator.h"
#include "generator/instruction_set.h"
#include "solver/results.h"

namespace {

constexpr int kGames = 2000;
constexpr unsigned kSeed = 20240611;

template <typename T>
double Mean(const std::vector<T>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

template <typename T>
T Percentile(std::vector<T> values, int percent) {
    std::sort(values.begin(), values.end());
    const size_t index = (values.size() - 1) * static_cast<size_t>(percent) / 100;
    return values[index];
}

void BM_NewGame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    keza::ResetBoardState();
    keza::srand(kSeed);
    std::vector<double> milliseconds;
    std::vector<int> attempts;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int tries = 1;
        while (keza::GeneratePuzzle(level) == keza::kUnsolved) ++tries;
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        attempts.push_back(tries);
        benchmark::DoNotOptimize(keza::board.cells);
    }
    state.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["mean_ms"] = Mean(milliseconds);
    state.counters["median_ms"] = Percentile(milliseconds, 50);
    state.counters["p99_ms"] = Percentile(milliseconds, 99);
    state.counters["attempts_mean"] = Mean(attempts);
    state.counters["attempts_median"] = Percentile(attempts, 50);
    state.counters["attempts_p99"] = Percentile(attempts, 99);
}

BENCHMARK(BM_NewGame)->Arg(0)->Arg(1)->Iterations(kGames)->Unit(benchmark::kMillisecond);

void BM_NumberedPuzzles(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int chains = state.range(1) != 0 ? static_cast<int>(state.range(1)) : keza::ChainsTogether(level);
    keza::AskForPlainInstructions(state.range(2) != 0);
    const int count = level == 0 ? 2000 : 200;
    std::vector<uint32_t> numbers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) numbers[static_cast<size_t>(i)] = kSeed + static_cast<uint32_t>(i);
    std::vector<keza::NumberedPuzzle> puzzles(numbers.size());
    const bool withRecord = state.range(3) != 0;
    long long met = 0;
    for (auto _ : state) {
        std::optional<keza::OwnMeetingRecord> record;
        if (withRecord) record.emplace(1 << 20, 1 << 14);  // room for the whole batch
        keza::MakeNumberedPuzzles(level, numbers.data(), count, puzzles.data(), chains,
                                  record ? record->get() : nullptr);
        benchmark::DoNotOptimize(puzzles.data());
        if (record) met += keza::ChainsMet(*record->get());
    }
    keza::AskForPlainInstructions(false);
    state.counters["chains"] = chains;
    state.counters["met_share"] =
        static_cast<double>(met) / (static_cast<double>(count) * static_cast<double>(state.iterations()));
    state.counters["wide"] = state.range(2) == 0 && keza::WideInstructions() ? 1 : 0;
    state.counters["ms_per_puzzle"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Level 0 at every width in both builds; level 1 at its width and one at a time; both
// levels as the tool makes them, with a record.
BENCHMARK(BM_NumberedPuzzles)
    ->ArgsProduct({{0}, {0, 1, 2, 3, 4, 6, 8}, {0, 1}, {0}})
    ->Args({1, 0, 0, 0})
    ->Args({1, 1, 0, 0})
    ->Args({1, 0, 1, 0})
    ->Args({0, 0, 0, 1})
    ->Args({1, 0, 0, 1})
    ->ArgNames({"level", "chains", "plain", "record"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
