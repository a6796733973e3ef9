// keza-puzzles' batches: independent requests, one line of text each, worked on by
// processes forked from the tool, so that each worker has the game's one board record
// and random generator to itself. Results come back strictly in request order, each as
// soon as it and every earlier one are ready; with one job everything runs in the
// tool's own process, through the same steps.
#pragma once

#include <functional>
#include <string>

namespace keza_tool {

// Where requests come from, in order.
struct Source {
    enum class Take { Item, Wait, End };
    virtual ~Source() = default;
    // The next request: Item (and whether a worker must work on it; other items are
    // passed to done with an empty result, in their place), Wait when it needs input
    // that has not arrived, End when there is no more.
    virtual Take Next(std::string& request, bool& work) = 0;
    // What Wait waits on (a file descriptor to poll for reading), and one read of it.
    virtual int WaitFd() const { return -1; }
    virtual void Fill() {}
};

struct Batch {
    Source* source = nullptr;
    // Request to result, in a worker; neither holds a line feed, and a request is at
    // most host::kMaxLineLength bytes.
    std::function<std::string(const std::string& request)> work;
    // Each item's result, in request order; false stops the batch at once (its output
    // cannot be written).
    std::function<bool(const std::string& result)> done;
    // Sends what done wrote on to its reader, before the batch waits and now and then
    // between items; false as for done.
    std::function<bool()> flush;
    // Called now and then while the batch runs (for a progress line).
    std::function<void()> tick;
};

enum class BatchEnd {
    Finished,
    WorkerFailed,  // reported on standard error
    Stopped,       // done or flush said the output cannot be written
};

// Runs the batch on jobs workers. Workers end with it, however it ends.
BatchEnd RunBatch(const Batch& batch, int jobs);

// The cores this process may run on (its CPU affinity), at least 1.
int AvailableCores();

}  // namespace keza_tool
