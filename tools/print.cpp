// print: the puzzles come from the generate options or from --from, as generate and
// solve make them (on worker processes, each one's answer found by the game's own
// code); when every one is in, the printing library draws the sheet and writes its
// files. The printing library is loaded first, and whether the sheet's file can be
// made is checked then, before any work. A puzzle line that is bad or that the game
// cannot solve is reported on standard error, one a line, and left out; the rest are
// printed and the status is 1.
#include "tools/print.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "board/board_state.h"
#include "host/text/line_reader.h"
#include "host/text/numbers.h"
#include "host/text/printable.h"
#include "platform/base_control.h"
#include "tools/generate.h"
#include "tools/output.h"
#include "tools/print/sheet.h"
#include "tools/print_module.h"
#include "tools/solve.h"
#include "tools/sources.h"

namespace keza_tool {

namespace {

// ReadPrint fills one PrintOptions from the arguments and returns an Invocation whose run calls
// Print. Print loads the printing module and tests the output path, then has CollectNumbers or
// CollectLines gather every board before a single writeSheet call draws them. Both collectors run
// a Batch: its source hands out requests, work turns each into a result string, and done turns
// that string into a captioned board. Results must reach done in the source's order, because each
// caption comes from a counter or from the source's line details, not from the result.
constexpr int kFailed = 1;
constexpr int kDefaultPerPage = 4;

struct PrintOptions {
    NumberChoice numbers;
    bool numbersGiven = false;
    std::string from;  // "" without --from; "-" for standard input
    std::string output;
    // --output is required and its handler hands this field to FormatOfFile, so the file's
    // extension decides the format.
    keza_print::SheetFormat format = keza_print::SheetFormat::Pdf;
    keza_print::Sheet sheet;
    // Tells a chosen paper from an untouched default, so that the locale's paper fills in only
    // when --paper was absent.
    bool paperGiven = false;
    BatchOptions batch;
};

keza_print::Language PrintLanguage() {
    return device::LocaleFromEnvironment() == device::Locale::Japanese ? keza_print::Language::Japanese
                                                                       : keza_print::Language::English;
}

// False when standard error cannot be written either.
bool ReportError(Output& output, const std::string& error) { return output.Error("error: " + error + "\n"); }

// The "error: " prefix is left to the callers, since one prints before an Output exists and the
// other goes through ReportError, which adds it.
std::string CannotWrite(const keza_print::WriteError& error) {
    return "cannot write " + host::Printable(error.file) + ": " + error.why;
}

// Puzzles by number, each with its level and number as its caption.
bool CollectNumbers(const PrintOptions& options, const NumberRange& range, Output& output,
                    std::vector<keza_print::PrintedBoard>& boards) {
    // The batch keeps only a pointer to this source, and done refers to the locals here. All of
    // them must live until Run returns.
    NumberSource numbers(range);
    // Moves on by one for each result: with range.first 5 and three results, they are matched with
    // 5, 6 and 7.
    long long number = range.first;
    Batch batch;
    batch.source = &numbers;
    // Requests travel as decimal text. stoull throws on text that is not a number, so this work
    // fits only a source of numbers.
    batch.work = [level = range.level](const std::string& request) {
        return GenerateNumber(level, static_cast<unsigned>(std::stoull(request)));
    };
    batch.done = [&](const std::string& result) {
        const Generated made = FromResult(range, number++, result);
        boards.push_back({keza_print::NumberCaption(options.sheet.language, static_cast<int>(made.level), made.number),
                          made.puzzle, made.answer});
        // Only raises the count; the tick that Output::Run sets draws it.
        output.Done();
        return true;
    };
    // No more workers than puzzles: 8 jobs for 3 puzzles become 3. The lower bound on the next
    // line turns a zero into 1.
    const long long jobs = std::min<long long>(options.batch.jobs, range.count);
    return output.Run(batch, static_cast<int>(std::max(jobs, 1ll))) == 0;
}

// Puzzles from input lines, each with its line number as its caption; false when a
// line or the input was bad, or the batch failed.
bool CollectLines(const PrintOptions& options, Output& output, std::vector<keza_print::PrintedBoard>& boards) {
    LineSource lines({options.from});
    // Kept apart from the batch's own status, because a bad line is reported and the batch goes
    // on.
    bool allGood = true;
    Batch batch;
    batch.source = &lines;
    // The outcome is encoded as a string to pass through the batch; done decodes it again.
    batch.work = [](const std::string& line) { return EncodeOutcome(SolveLine(line, kAsLoaded)); };
    batch.done = [&](const std::string& result) {
        // Taken once for every result, ahead of all the returns below. Skipping it for a bad line
        // would give later boards the wrong line numbers.
        const LineInfo info = lines.TakeInfo();
        // Bad lines count as done too, so the progress line covers all the input handled.
        output.Done();
        const std::string file = host::Printable(info.file);
        // This concerns the file as a whole, so the message has no line number and the result is
        // not decoded. ReportError's value becomes the callback's: true to go on, false once the
        // output cannot be written.
        if (info.kind == LineInfo::Kind::Unreadable) {
            allGood = false;
            return ReportError(output, "cannot read " + file);
        }
        // Doubles as the verdict: while it stays empty the line has given a board, and any text in
        // it is the reason for leaving the line out.
        std::string why;
        LineOutcome outcome;
        // The result is not looked at for such a line. outcome stays at its defaults, and the
        // non-empty reason keeps it from becoming a board.
        if (info.kind == LineInfo::Kind::TooLong) {
            why = "the line is longer than " + std::to_string(host::kMaxLineLength) + " bytes";
        } else {
            outcome = DecodeOutcome(result);
            if (outcome.status == LineStatus::BadLine) why = host::Printable(outcome.error);
            if (outcome.status == LineStatus::Unsolvable) why = "unsolvable";
        }
        if (!why.empty()) {
            allGood = false;
            const std::string where = info.file == "-" ? "" : " (" + file + ")";
            return ReportError(output, "line " + std::to_string(info.line) + ": " + why + where);
        }
        boards.push_back({keza_print::LineCaption(options.sheet.language, info.line), outcome.puzzle, outcome.answer});
        return true;
    };
    // Run has to finish before allGood is read, since the callbacks change it while the batch
    // runs.
    const bool ran = output.Run(batch, options.batch.jobs) == 0;
    return ran && allGood;
}

int Print(const PrintOptions& options) {
    std::string why;
    const keza_print::Module* printing = LoadPrintModule(why);
    // Errors up to here go straight to stderr: no Output exists yet, and there is no progress line
    // to clear.
    if (printing == nullptr) {
        std::fprintf(stderr, "error: cannot print: %s\n", host::Printable(why).c_str());
        return kFailed;
    }
    if (const std::optional<keza_print::WriteError> error = printing->checkWritable(options.output)) {
        std::fprintf(stderr, "error: %s\n", CannotWrite(*error).c_str());
        return kFailed;
    }
    keza::ResetBoardState();
    const bool fromLines = !options.from.empty();
    const NumberRange range = ChosenNumbers(options.numbers);
    // Lines are not counted ahead, so their total is passed as -1, for unknown.
    Output output(options.batch.quiet, fromLines ? -1 : range.count);
    std::vector<keza_print::PrintedBoard> boards;
    // False does not stop the sheet. With 10 lines of which 2 are bad, 8 boards are still drawn
    // and only the exit status changes.
    const bool allGood =
        fromLines ? CollectLines(options, output, boards) : CollectNumbers(options, range, output, boards);
    // Covers both a batch that stopped before its first board and input in which no line was
    // usable. writeSheet is not called, so no empty sheet is made.
    if (boards.empty()) {
        ReportError(output, "no puzzles to print; " + host::Printable(options.output) + " not written");
        return kFailed;
    }
    // An empty optional means that the sheet was written.
    if (const std::optional<keza_print::WriteError> error =
            printing->writeSheet(options.sheet, options.format, options.output, boards)) {
        ReportError(output, CannotWrite(*error));
        return kFailed;
    }
    return allGood ? 0 : kFailed;
}

// Each take function returns "" to accept a value or the usage error to refuse it. The lambdas
// hold the shared pointer by value, so the options live as long as any of them.
std::vector<OptionSpec> PrintOptionSpecs(const std::shared_ptr<PrintOptions>& options) {
    std::vector<OptionSpec> specs;
    // The number options, marked as given, for --from takes none of them.
    for (OptionSpec spec : NumberOptionSpecs(options->numbers)) {
        // The old take is copied into the capture before the assignment replaces it, so the
        // wrapper calls the original and not itself. The mark is set even if the value is then
        // refused.
        spec.take = [options, take = spec.take](const std::string& value) {
            options->numbersGiven = true;
            return take(value);
        };
        specs.push_back(spec);
    }
    const std::vector<OptionSpec> own = {
        {"--from", true,
         [options](const std::string& value) -> std::string {
             // An empty name is refused because an empty from means that the option was not given.
             if (value.empty()) return "--from needs a file, or - for standard input";
             options->from = value;
             return "";
         }},
        {"--output", true,
         [options](const std::string& value) -> std::string {
             if (!keza_print::FormatOfFile(value, options->format)) {
                 return "--output must name a .pdf, .svg or .png file";
             }
             options->output = value;
             return "";
         }},
        {"--paper", true,
         [options](const std::string& value) -> std::string {
             if (!keza_print::PaperNamed(value, options->sheet.paper)) return "--paper must be a4, letter or a5";
             options->paperGiven = true;
             return "";
         }},
        {"--per-page", true,
         [options](const std::string& value) -> std::string {
             long long perPage = 0;
             // Two tests: the range admits 1 to 6, then PerPageAllowed drops 3 and 5. The value
             // therefore fits the int it is cast to below.
             if (!host::ParseNumber(value, 1, 6, perPage) || !keza_print::PerPageAllowed(perPage)) {
                 return "--per-page must be 1, 2, 4 or 6";
             }
             options->sheet.perPage = static_cast<int>(perPage);
             return "";
         }},
        {"--solutions", false,
         [options](const std::string&) -> std::string {
             options->sheet.answers = true;
             return "";
         }},
        {"--title", true,
         [options](const std::string& value) -> std::string {
             // A line break is a control character, so IsPageText refuses it; an empty title
             // passes.
             if (!keza_print::IsPageText(value)) return "--title must be one line of UTF-8 text";
             options->sheet.title = value;
             return "";
         }},
    };
    specs.insert(specs.end(), own.begin(), own.end());
    // The batch's options but --format: a sheet's format is its file's.
    for (const OptionSpec& spec : BatchOptionSpecs(options->batch)) {
        if (std::string(spec.name) != "--format") specs.push_back(spec);
    }
    return specs;
}

// After every option is read: "" when they go together, else the usage error.
std::string CheckPrintOptions(const PrintOptions& options) {
    if (options.output.empty()) return "print needs --output FILE";
    // Goes by the mark and not by the values, so a number option that repeats its default is
    // refused beside --from as well.
    if (!options.from.empty() && options.numbersGiven) {
        return "--from takes no --level, --seed, --count or --number";
    }
    if (options.from.empty()) {
        if (const std::string error = CheckNumbers(options.numbers); !error.empty()) return error;
        // Tested here on its own, after CheckNumbers has had its say, because a sheet needs at
        // least one puzzle.
        if (options.numbers.count == 0) return "--count 0 leaves nothing to print";
    }
    return "";
}

Invocation ReadPrint(const std::vector<std::string>& args) {
    auto options = std::make_shared<PrintOptions>();
    // Set before the options are read, so that --per-page can replace it.
    options->sheet.perPage = kDefaultPerPage;
    Invocation invocation;
    // On false the invocation already holds what is to happen instead, and is returned as it
    // stands.
    if (!ReadOptions(args, kPrintCommand, PrintOptionSpecs(options), nullptr, invocation)) return invocation;
    if (const std::string error = CheckPrintOptions(*options); !error.empty()) return Refusal(error);
    // The captured pointer keeps the options alive after ReadPrint returns. Paper and language are
    // looked up only when the command runs, not while arguments are read.
    invocation.run = [options] {
        if (!options->paperGiven) options->sheet.paper = keza_print::LocalePaper();
        options->sheet.language = PrintLanguage();
        return Print(*options);
    };
    return invocation;
}

}  // namespace

// A const at namespace scope is local to its file by default; the extern declaration in
// tools/print.h makes this one visible to others, and lets ReadPrint name it above.
const Command kPrintCommand = {
    "print",
    "keza-puzzles print --output FILE [--level 0|1] [--seed S] [--count N | --number K]\n"
    "                          [--paper a4|letter|a5] [--per-page 1|2|4|6] [--solutions]\n"
    "                          [--title TEXT] [--jobs N] [--quiet]\n"
    "       keza-puzzles print --output FILE --from FILE|- [sheet options] [--jobs N] [--quiet]\n",
    "Prints puzzles on sheets to print: the puzzles generate makes with the same\n"
    "options, or those read from a file (one a line, as solve reads them). Each board\n"
    "is captioned with its level and number, or with its input line number, in the\n"
    "language of the locale (Japanese when LC_ALL, LC_MESSAGES or LANG starts with\n"
    "'ja', English otherwise).\n"
    "\n"
    "  --output FILE   the sheet; its extension picks the format: .pdf (every page in\n"
    "                  one file), .svg or .png (150 dots an inch), one page a file: a\n"
    "                  sheet of several pages goes to FILE's name with -1, -2, ...\n"
    "                  before the extension, the numbers padded to one width\n"
    "  --from FILE     puzzles read from FILE, or from standard input for '-'\n"
    "  --level, --seed, --count, --number   the puzzles by number, as for generate\n"
    "  --paper P       a4, letter or a5 (default: the locale's paper, A4 otherwise)\n"
    "  --per-page N    puzzles a page: 1, 2, 4 or 6 (default 4)\n"
    "  --solutions     answer pages after the puzzles, 12 smaller boards a page\n"
    "  --title TEXT    a heading on every page\n"
    "  --jobs N        worker processes (default: the cores this process may use)\n"
    "  --quiet         no progress line (it is shown only when standard error is a\n"
    "                  terminal)\n"
    "\n"
    "A puzzle line that is bad, or that the game cannot solve, is reported on standard\n"
    "error and left out; the rest are printed and the status is 1. The same command\n"
    "with the same --seed writes the same bytes.\n",
    ReadPrint,
};

}  // namespace keza_tool
