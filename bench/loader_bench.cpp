// The file loader's worst cases: each named puzzle of bench/data/worst_loads.txt
// solved as an Open solves it, through the game's own loader (SolveClueTextAsLoaded:
// level 2, then 3, then 1, each from the clues afresh). Each level that fails has run
// its guess search to the bound of placements (kGuessPlacementBound), so one iteration
// is the longest a puzzle file keeps the program busy, before the failure message and
// the new game that follows it. Besides the time, the placements of one load and the
// placements a second.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "board/board_state.h"
#include "files/clues.h"
#include "solver/guess_search.h"
#include "solver/results.h"
#include "solver/solve.h"

namespace {

// The puzzle of that name, or "" when the data file does not have it.
std::wstring NamedPuzzle(const std::string& name) {
    std::ifstream in(std::string(KEZA_SOURCE_DIR) + "/bench/data/worst_loads.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, puzzle;
        if (words >> first >> puzzle && first == name && puzzle.size() == 81) {
            return std::wstring(puzzle.begin(), puzzle.end());
        }
    }
    return L"";
}

void BM_WorstLoad(benchmark::State& state, const char* name) {
    const std::wstring puzzle = NamedPuzzle(name);
    if (puzzle.empty()) {
        state.SkipWithError("the puzzle is missing from bench/data/worst_loads.txt");
        return;
    }
    keza::ResetBoardState();
    keza::srand(1);
    int solved = 0;
    const int64_t before = keza::GuessPlacementsMade();
    for (auto _ : state) {
        if (keza::SolveClueTextAsLoaded(puzzle.c_str()) == keza::kCluesSolved) ++solved;
    }
    const double placements = static_cast<double>(keza::GuessPlacementsMade() - before);
    state.counters["solved"] = solved;
    state.counters["placements"] = placements / static_cast<double>(state.iterations());
    state.counters["placements_per_s"] = benchmark::Counter(placements, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_WorstLoad, tdoku_19, "tdoku_19")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorstLoad, tdoku_17, "tdoku_17")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorstLoad, tdoku_25, "tdoku_25")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorstLoad, qqwing_expert, "qqwing_expert")->Iterations(3)->Unit(benchmark::kMillisecond);

// One level-2 search of a worst puzzle, alone, up to a fixed number of placements:
// the search's cost a placement, without the loader around it, and a short run for an
// instruction count. The board is the clues after the logic pass, as SolvePuzzle hands
// it to the search.
constexpr int kSearchPlacements = 50000;

void BM_SearchPlacements(benchmark::State& state, const char* name) {
    const std::wstring puzzle = NamedPuzzle(name);
    if (puzzle.empty()) {
        state.SkipWithError("the puzzle is missing from bench/data/worst_loads.txt");
        return;
    }
    keza::srand(1);
    int64_t placements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keza::ResetBoardState();
        keza::ReadClues(puzzle.c_str());
        keza::SolvePuzzle(0, keza::kFullLogic);
        const int64_t before = keza::GuessPlacementsMade();
        state.ResumeTiming();
        keza::GuessSearch(2, kSearchPlacements);
        placements += keza::GuessPlacementsMade() - before;
    }
    // The generator's state after the search: equal before and after a change of the
    // search's speed, as the draws must be.
    state.SetLabel("rand state " + std::to_string(device::RandState()));
    state.counters["placements_per_s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SearchPlacements, tdoku_19, "tdoku_19")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPlacements, tdoku_17, "tdoku_17")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
