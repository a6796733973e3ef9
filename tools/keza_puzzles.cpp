// keza-puzzles: puzzles made and solved by the game's own code on its board state, on
// a device whose root is a temporary folder removed at exit.
//   generate: puzzles by number (tools/generate.cpp)
//   solve:    the clues of input lines solved as the file loader does (tools/solve.cpp)
//   print:    puzzles drawn on sheets to print, PDF, SVG or PNG (tools/print.cpp)
// Each command runs on --jobs worker processes (tools/batch.h) and prints exactly what
// one job prints, in order; --format line|csv|json (tools/formats.h); a progress line
// on a terminal. Exit status: 0, or 1 when an input line or file was bad or the batch
// failed, or 2 for a usage error (one line on standard error).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/command.h"
#include "tools/generate.h"
#include "tools/print.h"
#include "tools/solve.h"

namespace {

using keza_tool::Command;
using keza_tool::Invocation;

constexpr int kUsageError = 2;

const Command* const kCommands[] = {&keza_tool::kGenerateCommand, &keza_tool::kSolveCommand,
                                     &keza_tool::kPrintCommand};

bool IsHelp(const std::string& word) { return word == "--help" || word == "-h" || word == "help"; }

// Every command's synopsis, then where each one's options are told.
std::string ToolHelp() {
    std::string text;
    for (const Command* command : kCommands) {
        text += std::string(text.empty() ? "usage: " : "       ") + command->synopsis;
    }
    text += "       keza-puzzles --help\n\nRun ";
    const size_t count = std::size(kCommands);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += std::string("'keza-puzzles ") + kCommands[i]->name + " --help'";
    }
    return text + " for the options.\n";
}

Invocation ReadCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return keza_tool::Refusal("no command given");
    if (IsHelp(args[0])) {
        Invocation invocation;
        invocation.help = ToolHelp();
        return invocation;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const Command* command : kCommands) {
        if (args[0] == command->name) return command->read(rest);
    }
    return keza_tool::Refusal("unknown command '" + args[0] + "'");
}

}  // namespace

int main(int argc, char** argv) {
    const Invocation invocation = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (invocation.run) return invocation.run();
    if (!invocation.usageError.empty()) {
        std::fprintf(stderr, "keza-puzzles: %s (see keza-puzzles --help)\n",
                     invocation.usageError.c_str());
        return kUsageError;
    }
    std::fputs(invocation.help.c_str(), stdout);
    return 0;
}
