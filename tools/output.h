// keza-puzzles' standard output and standard error while a batch runs: results and
// error lines kept apart from the progress line on a terminal, and the batch run with
// that line drawn as it goes.
#pragma once

#include <string>

#include "tools/batch.h"
#include "tools/progress.h"

namespace keza_tool {

class Output {
public:
    // total: how many items the batch has, or -1 when it is not known.
    Output(bool quiet, long long total);

    void Write(const std::string& text);
    // One error line on standard error, after the results written so far.
    void Error(const std::string& text);
    // Counts an item done for the progress line.
    void Done() { ++progress_.done; }

    // Runs the batch on jobs workers with the progress line, then flushes the output:
    // 0, or 1 when a worker failed or the output could not be written.
    int Run(Batch& batch, int jobs);

private:
    Progress progress_;
    bool stdoutIsTerminal_;
};

}  // namespace keza_tool
