// keza-puzzles: puzzles made and solved by the game's own code on its board state, on
// a device whose root is a temporary folder removed at exit.
//   generate: puzzle number k of a level is the game's first new game of that level
//             after its random generator is seeded with k; --seed S --count N gives
//             the numbers S to S+N-1, --number K the one.
//   solve:    each line's clues solved as the file loader does (levels 2, 3, then 1,
//             from the clues afresh each time); the answer, or "unsolvable".
// Both run on --jobs worker processes (tools/batch.h) and print exactly what one job
// prints, in order; --format line|csv|json; a progress line on a terminal.
// Exit status: 0, or 1 when an input line or file was bad or the batch failed, or 2 for
// a usage error (one line on standard error).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/board_state.h"
#include "files/clues.h"
#include "generator/generator.h"
#include "generator/lifecycle.h"
#include "platform/control.h"
#include "tools/batch.h"
#include "tools/progress.h"

namespace {

using keza_tool::Progress;
using keza_tool::Source;
using Json = nlohmann::ordered_json;

constexpr int kUsageError = 2;
constexpr int kBadInput = 1;
constexpr int kCellCount = 81;
constexpr unsigned long long kMaxJobs = 1024;

constexpr const char* kUsage =
    "usage: keza-puzzles generate [--level 0|1] [--seed S] [--count N | --number K]\n"
    "                             [--solution] [--format line|csv|json] [--jobs N] [--quiet]\n"
    "       keza-puzzles solve [--level 0|1|2|3] [--format line|csv|json] [--jobs N]\n"
    "                          [--quiet] [FILE ...]\n"
    "       keza-puzzles --help | --version\n";

constexpr const char* kGenerateHelp =
    "usage: keza-puzzles generate [--level 0|1] [--seed S] [--count N | --number K]\n"
    "                             [--solution] [--format line|csv|json] [--jobs N] [--quiet]\n"
    "\n"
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
    "                terminal)\n";

constexpr const char* kSolveHelp =
    "usage: keza-puzzles solve [--level 0|1|2|3] [--format line|csv|json] [--jobs N]\n"
    "                          [--quiet] [FILE ...]\n"
    "\n"
    "Solves puzzles read from the files (standard input without files, or for '-'),\n"
    "one a line: 81 cells row by row, 1-9 for a clue, 0 or . for an open cell; white\n"
    "space and anything after it end the puzzle (so generate --solution output reads\n"
    "as well), and empty lines are skipped. Prints each puzzle's 81-digit answer, or\n"
    "'unsolvable' when the game would refuse it. As the game loads a file, it tries the\n"
    "search levels 2, 3 and then 1.\n"
    "\n"
    "  --level N     only this search level: 1, 2 or 3, or 0 for logic alone\n"
    "  --format F    line: the answer or 'unsolvable' (the default); csv: a header\n"
    "                line, then file,line,status,clues,puzzle,solution; json: one object\n"
    "                a line with those fields; status is solved, unsolvable or bad line\n"
    "  --jobs N      worker processes (default: the cores this process may use); the\n"
    "                output is the same for every N\n"
    "  --quiet       no progress line (it is shown only when standard error is a\n"
    "                terminal)\n"
    "\n"
    "A line that is no puzzle is reported on standard error (and, in csv and json, as a\n"
    "record with status 'bad line') and the status is 1.\n";

// The device the game's code runs on, on a temporary root that goes at exit.
class TemporaryDevice {
public:
    TemporaryDevice() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "keza-puzzles-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) return;
        root_ = buffer.data();
        device::Profile profile;
        profile.root = root_;
        // The clock starts at the host's, so that a seed taken from it varies.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        profile.ticks =
            static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        device::Reset(profile);
        keza::ResetBoardState();
    }
    ~TemporaryDevice() {
        if (root_.empty()) return;
        device::Profile profile;
        profile.root = root_;
        device::Reset(profile);  // lets go of the root before it goes
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

    bool Ready() const { return !root_.empty(); }

private:
    std::string root_;
};

// A usage error: one line on standard error.
int UsageError(const std::string& message) {
    std::cerr << "keza-puzzles: " << message << " (see keza-puzzles --help)\n";
    return kUsageError;
}

// A whole decimal number in [low, high].
bool ParseNumber(const std::string& text, unsigned long long low, unsigned long long high,
                 unsigned long long& value) {
    if (text.empty() || text.size() > 19 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && value >= low && value <= high;
}

// One option of the command line, as "--name value" or "--name=value" for the options
// that take a value and "--name" for the others. Returns an error message, or "".
struct Option {
    std::string name;
    std::string value;
};

std::string NextOption(const std::vector<std::string>& args, size_t& i,
                       const std::vector<std::string>& valued,
                       const std::vector<std::string>& flags, const std::string& command,
                       Option& option) {
    const std::string& arg = args[i];
    const size_t equals = arg.find('=');
    option.name = arg.substr(0, equals);
    option.value.clear();
    const auto listed = [&option](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), option.name) != names.end();
    };
    if (listed(valued)) {
        if (equals != std::string::npos) {
            option.value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            option.value = args[++i];
        } else {
            return "option " + option.name + " needs a value";
        }
        return "";
    }
    if (listed(flags) && equals == std::string::npos) return "";
    return "unknown option '" + arg + "' for " + command;
}

// The options both commands share.
enum class Format { Line, Csv, Json };

struct BatchOptions {
    Format format = Format::Line;
    int jobs = keza_tool::AvailableCores();
    bool quiet = false;
};

// Takes --format, --jobs or --quiet; "" when the option was one of them and good,
// "-" when it was none of them, else the error.
std::string SharedOption(const Option& option, BatchOptions& options) {
    if (option.name == "--format") {
        if (option.value == "line") {
            options.format = Format::Line;
        } else if (option.value == "csv") {
            options.format = Format::Csv;
        } else if (option.value == "json") {
            options.format = Format::Json;
        } else {
            return "--format must be line, csv or json";
        }
        return "";
    }
    if (option.name == "--jobs") {
        unsigned long long jobs = 0;
        if (!ParseNumber(option.value, 1, kMaxJobs, jobs)) {
            return "--jobs must be a whole number from 1 to " + std::to_string(kMaxJobs);
        }
        options.jobs = static_cast<int>(jobs);
        return "";
    }
    if (option.name == "--quiet") {
        options.quiet = true;
        return "";
    }
    return "-";
}

const std::vector<std::string> kSharedValued = {"--format", "--jobs"};
const std::vector<std::string> kSharedFlags = {"--quiet"};

std::vector<std::string> With(std::vector<std::string> names,
                              const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string JsonLine(const Json& object) {
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

int ClueCount(const std::string& puzzle) {
    return static_cast<int>(std::count_if(puzzle.begin(), puzzle.end(),
                                          [](char c) { return c >= '1' && c <= '9'; }));
}

std::string GridText(const int32_t (&grid)[10][10]) {
    std::string text;
    for (int y = 1; y <= 9; ++y) {
        for (int x = 1; x <= 9; ++x) text += static_cast<char>('0' + grid[x][y]);
    }
    return text;
}

// Writes a result and keeps the progress line off the output when both share a
// terminal.
struct Output {
    Progress progress;
    bool stdoutIsTerminal = isatty(STDOUT_FILENO) == 1;

    void Write(const std::string& text) {
        if (stdoutIsTerminal) keza_tool::ClearProgress(progress);
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (stdoutIsTerminal) std::fflush(stdout);
    }
    void Error(const std::string& text) {
        keza_tool::ClearProgress(progress);
        std::fflush(stdout);
        std::fputs(text.c_str(), stderr);
    }
    // 0, or 1 when the output could not be written.
    int Finish() {
        keza_tool::ClearProgress(progress);
        return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : kBadInput;
    }
};

// ---- generate ----

// Puzzle number k: the game's first new game of the level after srand(k), as
// "clues answer".
std::string GenerateNumber(int level, unsigned number) {
    keza::srand(number);
    keza::NewGame(level);
    return GridText(keza::board.givens) + " " + GridText(keza::board.answer);
}

// The numbers first..last, in order.
struct NumberSource : Source {
    unsigned long long next;
    unsigned long long end;  // one past the last
    NumberSource(unsigned long long first, unsigned long long count)
        : next(first), end(first + count) {}
    Take Next(std::string& request, bool& work) override {
        if (next >= end) return Take::End;
        request = std::to_string(next++);
        work = true;
        return Take::Item;
    }
};

int Generate(const std::vector<std::string>& args) {
    unsigned long long level = 0;
    unsigned long long count = 1;
    unsigned long long seed = 0;
    bool seeded = false;
    bool counted = false;
    bool numbered = false;
    bool solution = false;
    BatchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kGenerateHelp;
            return 0;
        }
        Option option;
        const std::string error =
            NextOption(args, i, With({"--level", "--count", "--seed", "--number"}, kSharedValued),
                       With({"--solution"}, kSharedFlags), "generate", option);
        if (!error.empty()) return UsageError(error);
        const std::string shared = SharedOption(option, options);
        if (shared != "-") {
            if (!shared.empty()) return UsageError(shared);
        } else if (option.name == "--level") {
            if (!ParseNumber(option.value, 0, 1, level)) {
                return UsageError("--level must be 0 or 1");
            }
        } else if (option.name == "--count") {
            if (!ParseNumber(option.value, 0, UINT_MAX + 1ull, count)) {
                return UsageError("--count must be a whole number from 0 to 4294967296");
            }
            counted = true;
        } else if (option.name == "--seed" || option.name == "--number") {
            if (!ParseNumber(option.value, 0, UINT_MAX, seed)) {
                return UsageError(option.name + " must be a whole number from 0 to 4294967295");
            }
            (option.name == "--seed" ? seeded : numbered) = true;
        } else {
            solution = true;
        }
    }
    if (numbered && (seeded || counted)) {
        return UsageError("--number names one puzzle and takes no --seed or --count");
    }
    if (seeded && count > 0 && seed + count - 1 > UINT_MAX) {
        return UsageError("--seed S --count N must keep S+N-1 within 4294967295");
    }

    TemporaryDevice deviceRoot;
    if (!deviceRoot.Ready()) {
        std::cerr << "keza-puzzles: cannot make a temporary folder\n";
        return kBadInput;
    }
    // Without a number, the first one comes from the clock, as the game's seed does.
    if (!seeded && !numbered) {
        seed = GetTickCount() % 2000000000u;
    }
    if (numbered) count = 1;

    Output output;
    output.progress.shown = keza_tool::ProgressWanted(options.quiet);
    output.progress.total = static_cast<long long>(count);
    if (options.format == Format::Csv) output.Write("level,number,clues,puzzle,solution\n");

    NumberSource numbers(seed, count);
    unsigned long long number = seed;
    const int gameLevel = static_cast<int>(level);
    keza_tool::Batch batch;
    batch.source = &numbers;
    batch.work = [gameLevel](const std::string& request) {
        return GenerateNumber(gameLevel, static_cast<unsigned>(std::stoull(request)));
    };
    batch.done = [&](const std::string& result) {
        const std::string puzzle = result.substr(0, kCellCount);
        const std::string answer = result.substr(kCellCount + 1);
        switch (options.format) {
            case Format::Line:
                output.Write(solution ? result + "\n" : puzzle + "\n");
                break;
            case Format::Csv:
                output.Write(std::to_string(level) + "," + std::to_string(number) + "," +
                             std::to_string(ClueCount(puzzle)) + "," + puzzle + "," + answer +
                             "\n");
                break;
            case Format::Json:
                output.Write(JsonLine({{"level", level},
                                       {"number", number},
                                       {"clues", ClueCount(puzzle)},
                                       {"puzzle", puzzle},
                                       {"solution", answer}}));
                break;
        }
        ++number;
        ++output.progress.done;
    };
    batch.tick = [&output] { keza_tool::DrawProgress(output.progress); };
    const unsigned long long jobs = std::min<unsigned long long>(options.jobs, count);
    const bool ran = keza_tool::RunBatch(batch, static_cast<int>(std::max(jobs, 1ull)));
    const int written = output.Finish();
    return ran && written == 0 ? 0 : kBadInput;
}

// The game's answer to the clues, or "" when it refuses them.
std::string SolveClues(const std::string& clues, int onlyLevel) {
    const std::wstring text(clues.begin(), clues.end());
    const int failed = onlyLevel >= 0 ? keza::SolveClueText(text.c_str(), onlyLevel)
                                      : keza::SolveClueTextAsLoaded(text.c_str());
    return failed == 0 ? GridText(keza::board.cells) : "";
}

// The clues of one line as 81 characters 0..9, or an error message.
bool ReadClues(const std::string& line, std::string& clues, std::string& error) {
    const size_t start = line.find_first_not_of(" \t");
    const size_t end = line.find_first_of(" \t\r", start);
    const std::string field = line.substr(start, end - start);
    if (field.size() != kCellCount) {
        error = "expected 81 cells, found " + std::to_string(field.size());
        return false;
    }
    clues = field;
    for (int i = 0; i < kCellCount; ++i) {
        const char c = field[i];
        if (c == '.') {
            clues[i] = '0';
        } else if (c < '0' || c > '9') {
            error = std::string("cell ") + std::to_string(i + 1) + " is '" + c +
                    "', not a digit or '.'";
            return false;
        }
    }
    return true;
}

// What became of one input line.
enum class LineStatus { Solved, Unsolvable, BadLine };

struct LineOutcome {
    LineStatus status = LineStatus::BadLine;
    std::string puzzle;  // the clues, 81 characters 0..9 (not for a bad line)
    std::string answer;  // when solved
    std::string error;   // for a bad line
};

// The one place where a line becomes its outcome.
LineOutcome SolveLine(const std::string& line, int onlyLevel) {
    LineOutcome outcome;
    if (!ReadClues(line, outcome.puzzle, outcome.error)) {
        outcome.puzzle.clear();
        return outcome;
    }
    outcome.answer = SolveClues(outcome.puzzle, onlyLevel);
    outcome.status = outcome.answer.empty() ? LineStatus::Unsolvable : LineStatus::Solved;
    return outcome;
}

// An outcome as one line between a worker and the tool: status, puzzle, answer and
// error separated by tabs, the error with control bytes and '%' as %XX.
std::string EncodeOutcome(const LineOutcome& outcome) {
    const char status = outcome.status == LineStatus::Solved       ? 'S'
                        : outcome.status == LineStatus::Unsolvable ? 'U'
                                                                   : 'B';
    std::string text = std::string(1, status) + "\t" + outcome.puzzle + "\t" + outcome.answer + "\t";
    for (const char c : outcome.error) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

LineOutcome DecodeOutcome(const std::string& text) {
    LineOutcome outcome;
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    fields.resize(4);
    outcome.status = text.empty() || text[0] == 'B' ? LineStatus::BadLine
                     : text[0] == 'S'               ? LineStatus::Solved
                                                    : LineStatus::Unsolvable;
    outcome.puzzle = fields[1];
    outcome.answer = fields[2];
    const std::string& error = fields[3];
    for (size_t i = 0; i < error.size(); ++i) {
        if (error[i] == '%' && i + 2 < error.size()) {
            outcome.error += static_cast<char>(std::strtol(error.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            outcome.error += error[i];
        }
    }
    return outcome;
}

// Where each request came from, kept in request order.
struct LineInfo {
    std::string file;  // "-" for standard input
    long line = 0;
    bool unreadable = false;  // the file could not be read: no line
};

// The lines of the files in turn, read in chunks so that the batch can wait for input
// without holding back results; empty lines are counted and skipped.
struct LineSource : Source {
    std::vector<std::string> files;
    size_t nextFile = 0;
    int fd = -1;
    bool atEnd = false;    // of the current file
    bool failed = false;   // a read of the current file failed
    std::string inbox;
    long lineNumber = 0;
    std::deque<LineInfo> infos;

    void Open() {
        const std::string& file = files[nextFile];
        fd = file == "-" ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
        atEnd = failed = false;
        inbox.clear();
        lineNumber = 0;
    }
    void Close() {
        if (fd > STDIN_FILENO) close(fd);
        fd = -1;
        ++nextFile;
    }
    Take Next(std::string& request, bool& work) override {
        for (;;) {
            if (fd < 0) {
                if (nextFile >= files.size()) return Take::End;
                Open();
                if (fd < 0) {
                    infos.push_back({files[nextFile], 0, true});
                    Close();
                    work = false;
                    return Take::Item;
                }
            }
            const size_t end = inbox.find('\n');
            std::string line;
            if (end != std::string::npos) {
                line.assign(inbox, 0, end);
                inbox.erase(0, end + 1);
            } else if (failed) {
                infos.push_back({files[nextFile], 0, true});
                Close();
                work = false;
                return Take::Item;
            } else if (!atEnd) {
                return Take::Wait;
            } else if (!inbox.empty()) {
                line.swap(inbox);  // a last line without its line feed
            } else {
                Close();
                continue;
            }
            ++lineNumber;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            infos.push_back({files[nextFile], lineNumber, false});
            request.swap(line);
            work = true;
            return Take::Item;
        }
    }
    int WaitFd() const override { return fd; }
    void Fill() override {
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed = true;
            if (n <= 0) {
                atEnd = true;
                return;
            }
            inbox.append(chunk, static_cast<size_t>(n));
            return;
        }
    }
};

const char* StatusText(LineStatus status) {
    switch (status) {
        case LineStatus::Solved:
            return "solved";
        case LineStatus::Unsolvable:
            return "unsolvable";
        case LineStatus::BadLine:
            break;
    }
    return "bad line";
}

int Solve(const std::vector<std::string>& args) {
    int onlyLevel = -1;
    std::vector<std::string> files;
    BatchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kSolveHelp;
            return 0;
        }
        if (args[i] == "-" || args[i].rfind("-", 0) != 0) {
            files.push_back(args[i]);
            continue;
        }
        Option option;
        const std::string error =
            NextOption(args, i, With({"--level"}, kSharedValued), kSharedFlags, "solve", option);
        if (!error.empty()) return UsageError(error);
        const std::string shared = SharedOption(option, options);
        if (shared != "-") {
            if (!shared.empty()) return UsageError(shared);
            continue;
        }
        unsigned long long level = 0;
        if (!ParseNumber(option.value, 0, 3, level)) {
            return UsageError("--level must be 0, 1, 2 or 3");
        }
        onlyLevel = static_cast<int>(level);
    }

    TemporaryDevice deviceRoot;
    if (!deviceRoot.Ready()) {
        std::cerr << "keza-puzzles: cannot make a temporary folder\n";
        return kBadInput;
    }
    if (files.empty()) files.push_back("-");
    LineSource lines;
    lines.files = files;

    Output output;
    output.progress.shown = keza_tool::ProgressWanted(options.quiet);
    if (options.format == Format::Csv) output.Write("file,line,status,clues,puzzle,solution\n");
    bool allGood = true;

    keza_tool::Batch batch;
    batch.source = &lines;
    batch.work = [onlyLevel](const std::string& line) {
        return EncodeOutcome(SolveLine(line, onlyLevel));
    };
    batch.done = [&](const std::string& result) {
        const LineInfo info = lines.infos.front();
        lines.infos.pop_front();
        if (info.unreadable) {
            output.Error("error: cannot read " + info.file + "\n");
            allGood = false;
            return;
        }
        const LineOutcome outcome = DecodeOutcome(result);
        if (outcome.status == LineStatus::BadLine) {
            std::string message = "error: line " + std::to_string(info.line) + ": " + outcome.error;
            if (info.file != "-") message += " (" + info.file + ")";
            output.Error(message + "\n");
            allGood = false;
        }
        ++output.progress.done;
        const std::string clues =
            outcome.status == LineStatus::BadLine ? "" : std::to_string(ClueCount(outcome.puzzle));
        switch (options.format) {
            case Format::Line:
                if (outcome.status == LineStatus::Solved) output.Write(outcome.answer + "\n");
                if (outcome.status == LineStatus::Unsolvable) output.Write("unsolvable\n");
                break;
            case Format::Csv:
                output.Write(CsvField(info.file) + "," + std::to_string(info.line) + "," +
                             StatusText(outcome.status) + "," + clues + "," + outcome.puzzle + "," +
                             outcome.answer + "\n");
                break;
            case Format::Json: {
                Json record = {{"file", info.file},
                               {"line", info.line},
                               {"status", StatusText(outcome.status)}};
                if (outcome.status == LineStatus::BadLine) {
                    record["error"] = outcome.error;
                } else {
                    record["clues"] = ClueCount(outcome.puzzle);
                    record["puzzle"] = outcome.puzzle;
                    record["solution"] =
                        outcome.status == LineStatus::Solved ? Json(outcome.answer) : Json(nullptr);
                }
                output.Write(JsonLine(record));
                break;
            }
        }
    };
    batch.tick = [&output] { keza_tool::DrawProgress(output.progress); };
    const bool ran = keza_tool::RunBatch(batch, options.jobs);
    const int written = output.Finish();
    if (!ran || written != 0) return kBadInput;
    return allGood ? 0 : kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return UsageError("no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage
                  << "\nRun 'keza-puzzles generate --help' or 'keza-puzzles solve --help'"
                     " for the options.\n";
        return 0;
    }
    if (command == "--version") {
        std::cout << "keza-puzzles " KEZA_VERSION "\n";
        return 0;
    }
    if (command == "generate") return Generate(rest);
    if (command == "solve") return Solve(rest);
    return UsageError("unknown command '" + command + "'");
}
