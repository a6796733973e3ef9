// keza-puzzles: puzzles made and solved by the game's own code on its board state. The
// work needs the game's core alone: no device is started, and no file is written but
// standard output and the sheets print is asked for.
//   generate: puzzles by number (tools/generate.cpp)
//   solve:    the clues of input lines solved as the file loader does (tools/solve.cpp)
//   print:    puzzles drawn on sheets to print, PDF, SVG or PNG (tools/print.cpp)
// Each command runs on --jobs worker processes (tools/batch.h) and prints exactly what
// one job prints, in order; --format line|csv|json (tools/formats.h); a progress line
// on a terminal. Exit status: 0, or 1 when an input line or file was bad or the batch
// failed or its output could not be written, or 2 for a usage error (one line on
// standard error, the words it quotes with their odd bytes as \xNN).
#include <cstdio>
#include <string>
#include <vector>

#include "host/text/printable.h"
#include "tools/command.h"

namespace {

constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv) {
    const keza_tool::Invocation invocation =
        keza_tool::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (invocation.run) return invocation.run();
    if (!invocation.usageError.empty()) {
        std::fprintf(stderr, "keza-puzzles: %s (see keza-puzzles --help)\n",
                     host::Printable(invocation.usageError).c_str());
        return kUsageError;
    }
    std::fputs(invocation.help.c_str(), stdout);
    return 0;
}
