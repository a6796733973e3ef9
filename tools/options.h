// keza-puzzles' command-line options, read the same way by every command: "--name
// value" or "--name=value" for an option that takes a value, "--name" for one that
// does not, left to right, each taken as soon as it is read; --help or -h shows the
// command's help page. Also the options every batch command shares.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/command.h"
#include "tools/formats.h"

namespace keza_tool {

struct OptionSpec {
    const char* name;
    bool valued;
    // Takes the value ("" for an option without one): "" when good, else the usage error.
    std::function<std::string(const std::string& value)> take;
};

// Reads args into the options; operands, when given, collects "-" and every word
// that does not start with '-'. False when the command must not run: stop then holds
// the help page or the usage error.
bool ReadOptions(const std::vector<std::string>& args, const Command& command,
                 const std::vector<OptionSpec>& options, std::vector<std::string>* operands,
                 Invocation& stop);

// --format, --jobs and --quiet.
struct BatchOptions {
    Format format = Format::Line;
    int jobs = 1;  // the cores this process may use, until --jobs says otherwise
    bool quiet = false;
    BatchOptions();
};
std::vector<OptionSpec> BatchOptionSpecs(BatchOptions& options);

// The options of a command: its own, then the shared ones.
std::vector<OptionSpec> Joined(std::vector<OptionSpec> own, const std::vector<OptionSpec>& more);

}  // namespace keza_tool
