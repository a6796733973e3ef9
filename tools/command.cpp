// The table of keza-puzzles' commands, and what a command line comes to.
#include "tools/command.h"

#include "tools/generate.h"
#include "tools/print.h"
#include "tools/solve.h"

namespace keza_tool {

namespace {

// The order here is the order commands appear in ToolHelp, and ReadCommandLine knows a command
// only by its entry here.
const Command* const kCommands[] = {&kGenerateCommand, &kSolveCommand, &kPrintCommand};

bool IsHelp(const std::string& word) { return word == "--help" || word == "-h" || word == "help"; }

// Every command's synopsis, then where each one's options are told.
std::string ToolHelp() {
    std::string text;
    for (const Command* command : kCommands) {
        // Only the first synopsis finds text empty; the seven spaces before the others are as wide
        // as "usage: ", so the lines align.
        text += std::string(text.empty() ? "usage: " : "       ") + command->synopsis;
    }
    text += "       keza-puzzles --help | --version\n\nRun ";
    const size_t count = std::size(kCommands);
    for (size_t i = 0; i < count; ++i) {
        // The separator goes before a name: with three commands, nothing, then ", ", then " or ".
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += std::string("'keza-puzzles ") + kCommands[i]->name + " --help'";
    }
    return text + " for the options.\n";
}

}  // namespace

Invocation ReadCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return Refusal("no command given");
    // Only the first word is looked at here; --help after a command's name is left to that
    // command's read.
    if (IsHelp(args[0]) || args[0] == "--version") {
        Invocation invocation;
        invocation.help = IsHelp(args[0]) ? ToolHelp() : "keza-puzzles " KEZA_VERSION "\n";
        return invocation;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const Command* command : kCommands) {
        if (args[0] == command->name) return command->read(rest);
    }
    return Refusal("unknown command '" + args[0] + "'");
}

std::string HelpPage(const Command& command) {
    return std::string("usage: ") + command.synopsis + "\n" + command.details;
}

// run stays empty, which makes main look at usageError; an empty text would there pass for a help
// page and end with status 0.
Invocation Refusal(const std::string& usageError) {
    Invocation invocation;
    invocation.usageError = usageError;
    return invocation;
}

}  // namespace keza_tool
