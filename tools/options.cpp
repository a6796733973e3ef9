// The options reader and the batch options. An option's value is checked as it is
// read, so the first bad word of the command line is the one reported.
#include "tools/options.h"

#include <algorithm>

#include "host/text/numbers.h"
#include "tools/batch.h"

namespace keza_tool {

namespace {

// Small enough that a --jobs value that passed the check fits the int it is cast to.
constexpr long long kMaxJobs = 1024;

// A bare "help" is not taken here, though it is as the tool's first word.
bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// rfind from position 0 can match only at the start, so this asks whether the word begins with
// '-'. An empty word does not, and counts as an operand.
bool IsOperand(const std::string& arg) { return arg == "-" || arg.rfind('-', 0) != 0; }

// The option args[i] names, and its value (from "=value" or the next word, moving i
// past it); "" when good, else the usage error.
std::string TakeOption(const std::vector<std::string>& args, size_t& i, const char* command,
                       const std::vector<OptionSpec>& options) {
    const std::string& arg = args[i];
    const size_t equals = arg.find('=');
    // Without '=' equals is npos and the whole word is the name. Only the first '=' splits:
    // "--name=a=b" is --name with the value "a=b".
    const std::string name = arg.substr(0, equals);
    const auto spec = std::find_if(options.begin(), options.end(),
                                   [&name](const OptionSpec& o) { return name == o.name; });
    // A value given to an option that takes none, as in "--quiet=1", is refused as an unknown
    // option.
    if (spec == options.end() || (!spec->valued && equals != std::string::npos)) {
        return "unknown option '" + arg + "' for " + command;
    }
    if (!spec->valued) return spec->take("");
    // "--format=" passes an empty value to take; it does not reach for the next word.
    if (equals != std::string::npos) return spec->take(arg.substr(equals + 1));
    if (i + 1 >= args.size()) return "option " + name + " needs a value";
    // The next word is the value whatever it looks like: "--jobs --help" hands "--help" to the
    // number check and shows no help. i is the caller's index, so its loop goes on after the
    // value.
    return spec->take(args[++i]);
}

}  // namespace

// Options to the left of a stopping word have already been taken when this returns false. Help
// wins over a mistake to its right, but not over one to its left.
bool ReadOptions(const std::vector<std::string>& args, const Command& command,
                 const std::vector<OptionSpec>& options, std::vector<std::string>* operands,
                 Invocation& stop) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (IsHelp(args[i])) {
            stop.help = HelpPage(command);
            return false;
        }
        // Without operands a plain word falls through to TakeOption and is reported as an unknown
        // option.
        if (operands != nullptr && IsOperand(args[i])) {
            operands->push_back(args[i]);
            continue;
        }
        const std::string error = TakeOption(args, i, command.name, options);
        if (!error.empty()) {
            stop = Refusal(error);
            return false;
        }
    }
    return true;
}

BatchOptions::BatchOptions() : jobs(AvailableCores()) {}

// The lambdas hold a reference to options, so it must outlive the specs and stay where it is. An
// option given twice is taken twice, and the last value stands.
std::vector<OptionSpec> BatchOptionSpecs(BatchOptions& options) {
    return {
        {"--format", true,
         [&options](const std::string& value) -> std::string {
             if (FormatNamed(value, options.format)) return "";
             return "--format must be line, csv or json";
         }},
        {"--jobs", true,
         [&options](const std::string& value) -> std::string {
             long long jobs = 0;
             if (!host::ParseNumber(value, 1, kMaxJobs, jobs)) {
                 return "--jobs must be a whole number from 1 to " + std::to_string(kMaxJobs);
             }
             options.jobs = static_cast<int>(jobs);
             return "";
         }},
        {"--quiet", false,
         [&options](const std::string&) -> std::string {
             options.quiet = true;
             return "";
         }},
    };
}

// TakeOption uses the first spec that matches, so where both lists have a name, the one in own is
// used.
std::vector<OptionSpec> Joined(std::vector<OptionSpec> own, const std::vector<OptionSpec>& more) {
    own.insert(own.end(), more.begin(), more.end());
    return own;
}

}  // namespace keza_tool
