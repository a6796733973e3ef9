// generate: puzzle number k of a level is the game's first new game of the level after
// its random generator is seeded with k. A worker turns a number into "clues answer"
// (81 characters each); the tool formats it.
#include "tools/generate.h"

#include <algorithm>
#include <memory>

#include "board/board_state.h"
#include "files/clues.h"
#include "generator/generator.h"
#include "generator/lifecycle.h"
#include "tools/output.h"
#include "tools/sources.h"

namespace keza_tool {

// Puzzle number k as "clues answer".
std::string GenerateNumber(int level, unsigned number) {
    keza::srand(number);
    keza::NewGame(level);
    return keza::GridText(keza::board.givens) + " " + keza::GridText(keza::board.answer);
}

Generated FromResult(const NumberRange& range, long long number, const std::string& result) {
    constexpr size_t kLength = keza::kGridTextLength;
    return {range.level, number, result.substr(0, kLength), result.substr(kLength + 1)};
}

namespace {

struct GenerateOptions {
    NumberChoice numbers;
    bool withAnswers = false;
    BatchOptions batch;
};

int Generate(const GenerateOptions& options) {
    keza::ResetBoardState();
    const NumberRange range = ChosenNumbers(options.numbers);
    const Format format = options.batch.format;
    Output output(options.batch.quiet, range.count);
    output.Write(GeneratedHeader(format));

    NumberSource numbers(range);
    long long number = range.first;
    Batch batch;
    batch.source = &numbers;
    batch.work = [level = range.level](const std::string& request) {
        return GenerateNumber(level, static_cast<unsigned>(std::stoull(request)));
    };
    batch.done = [&](const std::string& result) {
        output.Done();
        return output.Write(
            GeneratedRecord(format, FromResult(range, number++, result), options.withAnswers));
    };
    const long long jobs = std::min<long long>(options.batch.jobs, range.count);
    return output.Run(batch, static_cast<int>(std::max(jobs, 1ll)));
}

Invocation ReadGenerate(const std::vector<std::string>& args) {
    auto options = std::make_shared<GenerateOptions>();
    const std::vector<OptionSpec> specs = Joined(
        Joined(NumberOptionSpecs(options->numbers),
               {{"--solution", false,
                 [options](const std::string&) {
                     options->withAnswers = true;
                     return std::string();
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
    "                             [--solution] [--format line|csv|json] [--jobs N] [--quiet]\n",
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
    "  --quiet       no progress line (it is shown only when standard error is a\n"
    "                terminal)\n",
    ReadGenerate,
};

}  // namespace keza_tool
