// keza-puzzles: puzzles made and solved by the game's own code on its board state, on
// a device whose root is a temporary folder removed at exit.
//   generate: NewGame at the level, N times; each puzzle's clues row by row, 0 for an
//             open cell, and with --solution a space and the answer.
//   solve:    each line's clues solved as the file loader does (levels 2, 3, then 1,
//             from the clues afresh each time); the answer, or "unsolvable".
// Exit status: 0, or 1 when an input line or file was bad, or 2 for a usage error.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "files/clues.h"
#include "generator/generator.h"
#include "generator/lifecycle.h"
#include "platform/control.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kBadInput = 1;
constexpr int kCellCount = 81;

constexpr const char* kUsage =
    "usage: keza-puzzles generate [--level 0|1] [--count N] [--seed S] [--solution]\n"
    "       keza-puzzles solve [--level 0|1|2|3] [FILE ...]\n"
    "       keza-puzzles --help\n";

constexpr const char* kGenerateHelp =
    "usage: keza-puzzles generate [--level 0|1] [--count N] [--seed S] [--solution]\n"
    "\n"
    "Makes puzzles as the game's new games do, one a line: 81 characters, row by row,\n"
    "1-9 for a clue and 0 for an open cell.\n"
    "\n"
    "  --level 0|1   0: a normal game, solved by naked singles (the default);\n"
    "                1: a harder game, solved by the full set of techniques\n"
    "  --count N     how many puzzles (default 1)\n"
    "  --seed S      seed the game's random generator with S (0..4294967295) once,\n"
    "                before the first puzzle; without it the seed comes from the clock\n"
    "  --solution    follow each puzzle with a space and its 81-digit answer\n";

constexpr const char* kSolveHelp =
    "usage: keza-puzzles solve [--level 0|1|2|3] [FILE ...]\n"
    "\n"
    "Solves puzzles read from the files (standard input without files, or for '-'),\n"
    "one a line: 81 cells row by row, 1-9 for a clue, 0 or . for an open cell; white\n"
    "space and anything after it end the puzzle (so generate --solution output reads\n"
    "as well), and empty lines are skipped. Prints each puzzle's 81-digit answer, or\n"
    "'unsolvable' when the game would refuse it. As the game loads a file, it tries the\n"
    "search levels 2, 3 and then 1.\n"
    "\n"
    "  --level N     only this search level: 1, 2 or 3, or 0 for logic alone\n"
    "\n"
    "A line that is no puzzle is reported on standard error and the status is 1.\n";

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

int UsageError(const std::string& message) {
    std::cerr << "keza-puzzles: " << message << "\n" << kUsage;
    return kUsageError;
}

// A whole decimal number in [low, high].
bool ParseNumber(const std::string& text, unsigned long long low, unsigned long long high,
                 unsigned long long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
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

std::string GridText(const int32_t (&grid)[10][10]) {
    std::string text;
    for (int y = 1; y <= 9; ++y) {
        for (int x = 1; x <= 9; ++x) text += static_cast<char>('0' + grid[x][y]);
    }
    return text;
}

int Generate(const std::vector<std::string>& args) {
    unsigned long long level = 0;
    unsigned long long count = 1;
    unsigned long long seed = 0;
    bool seeded = false;
    bool solution = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kGenerateHelp;
            return 0;
        }
        Option option;
        const std::string error = NextOption(args, i, {"--level", "--count", "--seed"},
                                             {"--solution"}, "generate", option);
        if (!error.empty()) return UsageError(error);
        if (option.name == "--level") {
            if (!ParseNumber(option.value, 0, 1, level)) {
                return UsageError("--level must be 0 or 1");
            }
        } else if (option.name == "--count") {
            if (!ParseNumber(option.value, 0, INT_MAX, count)) {
                return UsageError("--count must be a whole number from 0");
            }
        } else if (option.name == "--seed") {
            if (!ParseNumber(option.value, 0, UINT_MAX, seed)) {
                return UsageError("--seed must be a whole number from 0 to 4294967295");
            }
            seeded = true;
        } else {
            solution = true;
        }
    }

    TemporaryDevice deviceRoot;
    if (!deviceRoot.Ready()) {
        std::cerr << "keza-puzzles: cannot make a temporary folder\n";
        return kBadInput;
    }
    // As the game seeds at window creation when no seed is given.
    keza::srand(seeded ? static_cast<unsigned>(seed) : GetTickCount() % 2000000000u);
    for (unsigned long long n = 0; n < count; ++n) {
        keza::NewGame(static_cast<int>(level));
        std::string line = GridText(keza::board.givens);
        if (solution) line += " " + GridText(keza::board.answer);
        line += '\n';
        std::fputs(line.c_str(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : kBadInput;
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

// Solves every line of one input; false when a line was bad.
bool SolveStream(std::istream& in, const std::string& name, int onlyLevel) {
    bool allGood = true;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string clues;
        std::string error;
        if (!ReadClues(line, clues, error)) {
            std::fflush(stdout);
            std::cerr << "error: line " << number << ": " << error;
            if (!name.empty()) std::cerr << " (" << name << ")";
            std::cerr << "\n";
            allGood = false;
            continue;
        }
        const std::string answer = SolveClues(clues, onlyLevel);
        std::fputs(answer.empty() ? "unsolvable\n" : (answer + "\n").c_str(), stdout);
    }
    return allGood;
}

int Solve(const std::vector<std::string>& args) {
    int onlyLevel = -1;
    std::vector<std::string> files;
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
        const std::string error = NextOption(args, i, {"--level"}, {}, "solve", option);
        if (!error.empty()) return UsageError(error);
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
    bool allGood = true;
    if (files.empty()) files.push_back("-");
    for (const std::string& file : files) {
        if (file == "-") {
            allGood = SolveStream(std::cin, "", onlyLevel) && allGood;
            continue;
        }
        std::ifstream in(file);
        if (!in) {
            std::fflush(stdout);
            std::cerr << "error: cannot read " << file << "\n";
            allGood = false;
            continue;
        }
        allGood = SolveStream(in, file, onlyLevel) && allGood;
    }
    if (std::fflush(stdout) != 0) return kBadInput;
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
    if (command == "generate") return Generate(rest);
    if (command == "solve") return Solve(rest);
    return UsageError("unknown command '" + command + "'");
}
