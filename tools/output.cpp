// Results go out through stdio's buffer; on a terminal each is flushed at once and the
// progress line is cleared first, so that the two never mix on one line.
#include "tools/output.h"

#include <unistd.h>

#include <cstdio>

namespace keza_tool {

namespace {

constexpr int kFailed = 1;

}  // namespace

Output::Output(bool quiet, long long total) : stdoutIsTerminal_(isatty(STDOUT_FILENO) == 1) {
    progress_.shown = ProgressWanted(quiet);
    progress_.total = total;
}

void Output::Write(const std::string& text) {
    if (stdoutIsTerminal_) ClearProgress(progress_);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (stdoutIsTerminal_) std::fflush(stdout);
}

void Output::Error(const std::string& text) {
    ClearProgress(progress_);
    std::fflush(stdout);
    std::fputs(text.c_str(), stderr);
}

int Output::Run(Batch& batch, int jobs) {
    batch.tick = [this] { DrawProgress(progress_); };
    const bool ran = RunBatch(batch, jobs);
    ClearProgress(progress_);
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    return ran && written ? 0 : kFailed;
}

}  // namespace keza_tool
