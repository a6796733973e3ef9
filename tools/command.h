// keza-puzzles' commands. Each is a name, its help page and a function that reads its
// arguments into the work to run; command.cpp holds the table of them, and each
// command's file defines its entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace keza_tool {

// What a command line comes to: the work to run, its options read; or, when nothing
// is to run, a usage error or a help page to print.
struct Invocation {
    std::function<int()> run;
    std::string usageError;  // one line, without the tool's name
    std::string help;
};

struct Command {
    const char* name;
    const char* synopsis;  // its usage lines, as they follow "usage: "
    const char* details;   // the rest of its help page
    Invocation (*read)(const std::vector<std::string>& args);
};

// The tool's whole command line (without the program's name): a command and its
// arguments, or --help.
Invocation ReadCommandLine(const std::vector<std::string>& args);

// "usage: ", the synopsis, a blank line and the details.
std::string HelpPage(const Command& command);
Invocation Refusal(const std::string& usageError);

}  // namespace keza_tool
