// Solving as the file loader does, through the game's clue loader: level 2, then 3,
// then 1, each from the clues afresh, until one succeeds. Inputs: generated puzzles of
// both levels (logic finishes them), the one-solution puzzles of the shared test data
// (hard ones, most needing the guess search), and the published puzzle on which every
// level's search reaches its bound of placements.
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "board/board_state.h"
#include "files/clues.h"
#include "generator/generator.h"
#include "solver/results.h"

namespace {

constexpr const char* kPublishedHard =
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";

// 1 when one of the levels solved it.
int LoadLikeTheGame(const std::wstring& clues) {
    return keza::SolveClueTextAsLoaded(clues.c_str()) == 0 ? 1 : 0;
}

// The loader reads wide text, as from a file; converted once, outside the timing.
std::vector<std::wstring> Widened(const std::vector<std::string>& puzzles) {
    std::vector<std::wstring> wide;
    for (const std::string& puzzle : puzzles) wide.emplace_back(puzzle.begin(), puzzle.end());
    return wide;
}

std::vector<std::string> GeneratedPuzzles(int level, int count) {
    keza::ResetBoardState();
    keza::srand(4711u + level);
    std::vector<std::string> puzzles;
    for (int n = 0; n < count; ++n) {
        while (keza::GeneratePuzzle(level) == keza::kUnsolved) {
        }
        puzzles.push_back(keza::GridText(keza::board.givens));
    }
    return puzzles;
}

void SolveEach(benchmark::State& state, const std::vector<std::string>& texts) {
    const std::vector<std::wstring> puzzles = Widened(texts);
    size_t next = 0;
    int solved = 0;
    for (auto _ : state) {
        solved += LoadLikeTheGame(puzzles[next]);
        next = (next + 1) % puzzles.size();
    }
    state.counters["puzzles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["solved"] = solved;
    state.counters["puzzles"] = static_cast<double>(state.iterations());
}

void BM_SolveGenerated(benchmark::State& state) {
    const std::vector<std::string> puzzles =
        GeneratedPuzzles(static_cast<int>(state.range(0)), 200);
    keza::srand(1);
    SolveEach(state, puzzles);
}
BENCHMARK(BM_SolveGenerated)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The data file's lines are PUZZLE:COUNT[:SOLUTION]; the one-solution puzzles are used.
std::vector<std::string> SharedOneSolutionPuzzles() {
    std::vector<std::string> puzzles;
    std::ifstream in(std::string(KEZA_TEST_DATA_DIR) + "/puzzles-with-counts.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 83 && line.compare(81, 3, ":1:") == 0) {
            puzzles.push_back(line.substr(0, 81));
        }
    }
    return puzzles;
}

void BM_SolveSharedHard(benchmark::State& state) {
    const std::vector<std::string> puzzles = SharedOneSolutionPuzzles();
    if (puzzles.empty()) {
        state.SkipWithError("the shared test data is absent");
        return;
    }
    keza::ResetBoardState();
    keza::srand(1);
    SolveEach(state, puzzles);
}
// One pass over the 18 puzzles.
BENCHMARK(BM_SolveSharedHard)->Iterations(18)->Unit(benchmark::kMillisecond);

// All three levels reach the bound of placements, each from fresh clues.
void BM_BoundedLoad(benchmark::State& state) {
    keza::ResetBoardState();
    keza::srand(1);
    const std::wstring clues = Widened({kPublishedHard}).front();
    int solved = 0;
    for (auto _ : state) solved += LoadLikeTheGame(clues);
    state.counters["solved"] = solved;
}
BENCHMARK(BM_BoundedLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
