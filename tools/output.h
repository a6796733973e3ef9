// keza-puzzles' standard output and standard error while a batch runs: results and
// error lines kept apart from the progress line on a terminal, the batch run with that
// line drawn as it goes, and a write that fails ending the batch at once.
#pragma once

#include <string>

#include "tools/batch.h"
#include "tools/progress.h"

namespace keza_tool {

class Output {
public:
    // total: how many items the batch has, or -1 when it is not known.
    Output(bool quiet, long long total);

    // False once the output cannot be written; nothing more is written then.
    bool Write(const std::string& text);
    bool Flush();
    // One error line on standard error, after the results written so far.
    bool Error(const std::string& line);
    // Counts an item done for the progress line.
    void Done() { ++progress_.done; }

    // Runs the batch on jobs workers with the progress line, then sends the rest of the
    // output: 0, or 1 when a worker failed or the output could not be written (said in
    // one line on standard error, but for a reader that went away).
    int Run(Batch& batch, int jobs);

private:
    bool Failed();

    Progress progress_;
    bool stdoutIsTerminal_;
    int writeError_ = 0;  // errno of the write that failed, or 0
};

}  // namespace keza_tool
