// Fuzz target: the command line of keza-puzzles, read by the tool's own reader (its
// sources built in, all but main). Each input is the words after the program's name
// (fuzz/fuzz_words.h). What it comes to is checked, never run: a batch the options
// ask for may take hours.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_words.h"
#include "tools/command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> words = fuzz::Words(data, size);
    const keza_tool::Invocation invocation = keza_tool::ReadCommandLine(words);
    const int outcomes = (invocation.run ? 1 : 0) + (invocation.usageError.empty() ? 0 : 1) +
                         (invocation.help.empty() ? 0 : 1);
    fuzz::Check(outcomes == 1, "a command line comes to one of a run, a usage error or help");
    if (!invocation.help.empty()) {
        const bool version = !words.empty() && words[0] == "--version";
        fuzz::Check(version ? invocation.help == "keza-puzzles " KEZA_VERSION "\n"
                            : invocation.help.rfind("usage: keza-puzzles ", 0) == 0,
                    "a help page starts with the usage; --version prints the version");
    }
    if (invocation.run) {
        fuzz::Check(!words.empty() &&
                        (words[0] == "generate" || words[0] == "solve" || words[0] == "print"),
                    "only a command runs");
    }
    return 0;
}
