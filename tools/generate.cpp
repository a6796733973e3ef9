// generate: puzzle number k of a level is the game's first new game of the level after
// its random generator is seeded with k. A request is a run of numbers, "first count",
// which a worker makes together (generator/attempt_chains.h) and answers with "clues
// answer" (81 characters each) for each number in turn, space-separated; the tool
// formats them one by one.
#include "tools/generate.h"

#include <sys/mman.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/board_state.h"
#include "files/clues.h"
#include "generator/attempt_chains.h"
#include "generator/chain_meetings.h"
#include "host/text/numbers.h"
#include "tools/output.h"
#include "tools/sources.h"

namespace keza_tool {

namespace {

// Puzzles by number, made several together (generator/attempt_chains.h), as "clues
// answer" each, space-separated; with the batch's record of where its chains went, or
// none.
std::string MadeText(int level, int chains, unsigned first, int count, keza::MeetingRecord* record) {
    std::vector<uint32_t> numbers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) numbers[static_cast<size_t>(i)] = first + static_cast<unsigned>(i);
    std::vector<keza::NumberedPuzzle> puzzles(numbers.size());
    keza::MakeNumberedPuzzles(level, numbers.data(), count, puzzles.data(),
                              chains > 0 ? chains : keza::ChainsTogether(level), record);
    std::string text;
    for (const keza::NumberedPuzzle& puzzle : puzzles) {
        if (!text.empty()) text += ' ';
        text += keza::GridText(puzzle.givens) + " " + keza::GridText(puzzle.solution);
    }
    return text;
}

}  // namespace

std::string GenerateNumber(int level, unsigned number) {
    return MadeText(level, 0, number, 1, nullptr);
}

Generated FromResult(const NumberRange& range, long long number, const std::string& result) {
    constexpr size_t kLength = keza::kGridTextLength;
    return {range.level, number, result.substr(0, kLength), result.substr(kLength + 1, kLength)};
}

namespace {

struct GenerateOptions {
    NumberChoice numbers;
    bool withAnswers = false;
    int chains = 0;  // 0: the width measured fastest for the level
    BatchOptions batch;
};

// The most numbers a request holds: enough for the chains a worker advances together
// to stay busy, few enough that results stream and the workers share the batch.
constexpr long long kLargestRun = 64;
// One puzzle's "clues answer" and the space after it in a run's result.
constexpr size_t kMadeLength = 2 * (keza::kGridTextLength + 1);

// The numbers of the range in runs of the same length (the last may be shorter).
class RunSource : public Source {
public:
    RunSource(const NumberRange& range, long long runLength)
        : next_(range.first), end_(range.first + range.count), runLength_(runLength) {}
    Take Next(std::string& request, bool& work) override {
        if (next_ >= end_) return Take::End;
        const long long count = std::min(runLength_, end_ - next_);
        request = std::to_string(next_) + " " + std::to_string(count);
        next_ += count;
        work = true;
        return Take::Item;
    }

private:
    long long next_;
    long long end_;  // one past the last
    long long runLength_;
};

// A run of numbers "first count" as "clues answer" for each, space-separated.
std::string GenerateRun(int level, int chains, const std::string& request, keza::MeetingRecord* record) {
    const size_t space = request.find(' ');
    return MadeText(level, chains, static_cast<unsigned>(std::stoull(request.substr(0, space))),
                    std::stoi(request.substr(space + 1)), record);
}

// The record of where a batch's chains went (generator/chain_meetings.h), sized for
// the batch, in memory shared with the workers that the batch forks, so that each
// meets what the others kept (fresh anonymous memory is zeroed). None when the memory
// cannot be had: the batch is only slower.
class SharedMeetingRecord {
public:
    explicit SharedMeetingRecord(long long count)
        : slots_(keza::MeetingSlotsFor(count)),
          puzzles_(keza::KeptPuzzlesFor(count)),
          bytes_(keza::MeetingRecordBytes(slots_, puzzles_)),
          memory_(mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)),
          record_(keza::MeetingRecordIn(memory_, slots_, puzzles_)) {}
    ~SharedMeetingRecord() {
        if (memory_ != MAP_FAILED) munmap(memory_, bytes_);
    }
    SharedMeetingRecord(const SharedMeetingRecord&) = delete;
    SharedMeetingRecord& operator=(const SharedMeetingRecord&) = delete;
    keza::MeetingRecord* get() { return memory_ != MAP_FAILED ? &record_ : nullptr; }

private:
    int slots_;
    int puzzles_;
    size_t bytes_;
    void* memory_;
    keza::MeetingRecord record_;
};

int Generate(const GenerateOptions& options) {
    keza::ResetBoardState();
    const NumberRange range = ChosenNumbers(options.numbers);
    const Format format = options.batch.format;
    Output output(options.batch.quiet, range.count);
    output.Write(GeneratedHeader(format));

    const long long jobs = std::max(std::min<long long>(options.batch.jobs, range.count), 1ll);
    // A few runs for each worker at least.
    RunSource runs(range, std::clamp(range.count / (4 * jobs), 1ll, kLargestRun));
    long long number = range.first;
    SharedMeetingRecord record(range.count);
    Batch batch;
    batch.source = &runs;
    batch.work = [level = range.level, chains = options.chains, record = record.get()](const std::string& request) {
        return GenerateRun(level, chains, request, record);
    };
    batch.done = [&](const std::string& result) {
        for (size_t at = 0; at < result.size(); at += kMadeLength) {
            output.Done();
            const Generated made = FromResult(range, number++, result.substr(at, kMadeLength - 1));
            if (!output.Write(GeneratedRecord(format, made, options.withAnswers))) return false;
        }
        return true;
    };
    return output.Run(batch, static_cast<int>(jobs));
}

Invocation ReadGenerate(const std::vector<std::string>& args) {
    auto options = std::make_shared<GenerateOptions>();
    const std::vector<OptionSpec> specs = Joined(
        Joined(NumberOptionSpecs(options->numbers),
               {{"--solution", false,
                 [options](const std::string&) {
                     options->withAnswers = true;
                     return std::string();
                 }},
                {"--chains", true,
                 [options](const std::string& value) -> std::string {
                     long long chains = 0;
                     if (!host::ParseNumber(value, 1, keza::kMostChains, chains)) {
                         return "--chains must be a whole number from 1 to " + std::to_string(keza::kMostChains);
                     }
                     options->chains = static_cast<int>(chains);
                     return "";
                 }}}),
        BatchOptionSpecs(options->batch));
    Invocation invocation;
    if (!ReadOptions(args, kGenerateCommand, specs, nullptr, invocation)) return invocation;
    if (const std::string error = CheckNumbers(options->numbers); !error.empty()) {
        return Refusal(error);
    }
    invocation.run = [options] { return Generate(*options); };
    return invocation;
}

}  // namespace

const Command kGenerateCommand = {
    "generate",
    "keza-puzzles generate [--level 0|1] [--seed S] [--count N | --number K]\n"
    "                             [--solution] [--format line|csv|json] [--jobs N]\n"
    "                             [--chains N] [--quiet]\n",
    "Makes puzzles as the game's new games do. Puzzle number k of a level is the first\n"
    "puzzle the game makes after its random generator is seeded with k, so a puzzle is\n"
    "made again from its level and number alone, and a batch can be split by numbers.\n"
    "\n"
    "  --level 0|1   0: a normal game, solved by naked singles (the default);\n"
    "                1: a harder game, solved by the full set of techniques\n"
    "  --seed S      the first number, 0..4294967295; without it the number comes from\n"
    "                the clock, as the game's own seed does\n"
    "  --count N     how many puzzles: the numbers S to S+N-1 (default 1)\n"
    "  --number K    the one puzzle number K (the same as --seed K --count 1)\n"
    "  --solution    in the line format, follow each puzzle with a space and its answer\n"
    "  --format F    line: 81 characters row by row, 1-9 for a clue and 0 for an open\n"
    "                cell (the default); csv: a header line, then level,number,clues,\n"
    "                puzzle,solution; json: one object a line with those fields\n"
    "  --jobs N      worker processes (default: the cores this process may use); the\n"
    "                output is the same for every N\n"
    "  --chains N    puzzle numbers each worker makes together, their attempts\n"
    "                interleaved, 1 to 8 (default: the number measured fastest for\n"
    "                the level); the output is the same for every N\n"
    "  --quiet       no progress line (it is shown only when standard error is a\n"
    "                terminal)\n",
    ReadGenerate,
};

}  // namespace keza_tool
