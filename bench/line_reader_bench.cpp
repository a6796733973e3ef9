// The one line reader on lines of growing length, fed in reads of 64 KiB as a pipe
// gives them: one line of n bytes (up to the limit, then past it, skipped), and n
// bytes of 81-character puzzle lines. Each should cost time in proportion to n (the
// complexity reported), however long its line.
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "host/text/line_reader.h"

namespace {

constexpr size_t kRead = 1 << 16;

// Feeds the text read by read and takes every line; the lines taken.
int ReadAll(const std::string& text) {
    host::LineReader reader;
    std::string line;
    int lines = 0;
    size_t fed = 0;
    for (;;) {
        const host::LineReader::Take take = reader.Next(line);
        if (take == host::LineReader::Take::End) return lines;
        if (take != host::LineReader::Take::Wait) {
            ++lines;
            continue;
        }
        if (fed >= text.size()) {
            reader.FeedEnd();
            continue;
        }
        reader.Feed(std::string_view(text).substr(fed, kRead));
        fed += kRead;
    }
}

// One line of n bytes and its line feed.
void BM_OneLongLine(benchmark::State& state) {
    const std::string text = std::string(static_cast<size_t>(state.range(0)), '1') + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
// Up to the limit the line is held and passed on; past it, skipped unheld.
BENCHMARK(BM_OneLongLine)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Complexity();
BENCHMARK(BM_OneLongLine)->RangeMultiplier(4)->Range(1 << 22, 1 << 28)->Complexity();

void BM_PuzzleLines(benchmark::State& state) {
    const std::string line = std::string(81, '.') + "\n";
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) text += line;
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PuzzleLines)->RangeMultiplier(4)->Range(1 << 16, 1 << 26)->Complexity();

}  // namespace
