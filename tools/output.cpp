// Results go out through stdio's buffer; on a terminal each is flushed at once and the
// progress line is cleared first, so that the two never mix on one line. A reader that
// went away (EPIPE, when SIGPIPE is ignored) ends the tool with status 1 and no
// message; any other write error with one line naming it.
#include "tools/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace keza_tool {

namespace {

constexpr int kFailed = 1;

}  // namespace

Output::Output(bool quiet, long long total) : stdoutIsTerminal_(isatty(STDOUT_FILENO) == 1) {
    progress_.shown = ProgressWanted(quiet);
    progress_.total = total;
}

bool Output::Failed() {
    writeError_ = errno != 0 ? errno : EIO;
    return false;
}

bool Output::Write(const std::string& text) {
    if (writeError_ != 0) return false;
    if (stdoutIsTerminal_) ClearProgress(progress_);
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return Failed();
    return !stdoutIsTerminal_ || Flush();
}

bool Output::Flush() {
    if (writeError_ != 0) return false;
    errno = 0;
    return std::fflush(stdout) == 0 ? true : Failed();
}

bool Output::Error(const std::string& line) {
    ClearProgress(progress_);
    if (!Flush()) return false;
    std::fwrite(line.data(), 1, line.size(), stderr);
    return true;
}

int Output::Run(Batch& batch, int jobs) {
    batch.tick = [this] { DrawProgress(progress_); };
    batch.flush = [this] { return Flush(); };
    const BatchEnd end = writeError_ != 0 ? BatchEnd::Stopped : RunBatch(batch, jobs);
    ClearProgress(progress_);
    if (end == BatchEnd::Finished) Flush();
    if (writeError_ != 0 && writeError_ != EPIPE) {
        std::fprintf(stderr, "keza-puzzles: cannot write the output: %s\n",
                     std::strerror(writeError_));
    }
    return end == BatchEnd::Finished && writeError_ == 0 ? 0 : kFailed;
}

}  // namespace keza_tool
