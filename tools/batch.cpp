// The batch runner: worker processes forked once, each fed its requests over a socket
// pair, a line a request and a line a result. Every worker keeps a few requests in
// hand, and new ones go to the one with the fewest, so a slow item holds up only the
// output behind it, never the other workers; results are kept until every earlier one
// has been passed on. Sockets rather than pipes, so that a worker that died gives an
// error to send (MSG_NOSIGNAL) instead of a SIGPIPE that would end the tool. Both
// ends read their lines through host::LineReader. When the output cannot be written
// the batch stops at once and its workers are killed.
#include "tools/batch.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <vector>

#include "host/text/line_reader.h"

namespace keza_tool {

namespace {

// Requests a worker holds at once: enough to keep it busy between two polls.
constexpr size_t kInHand = 8;
constexpr int kTickMilliseconds = 250;
// Results reach a pipe at least this often while items keep coming.
constexpr auto kFlushPeriod = std::chrono::milliseconds(100);

// The output goes out before any wait, and now and then between items, so that a
// reader sees each result soon after it is ready without a write for every line.
struct Flusher {
    const Batch& batch;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool Now() {
        last = std::chrono::steady_clock::now();
        return !batch.flush || batch.flush();
    }
    bool WhenDue() { return std::chrono::steady_clock::now() - last < kFlushPeriod || Now(); }
};

bool SendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void WorkerLoop(int fd, const Batch& batch, pid_t tool) {
    // A worker ends with the tool, even one ended by a signal in the middle of an item.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != tool) _exit(1);
    host::LineReader requests(fd);
    std::string request;
    for (;;) {
        switch (requests.NextReading(request)) {
            case host::LineReader::Take::Line:
                if (!SendAll(fd, batch.work(request) + "\n")) _exit(1);
                continue;
            case host::LineReader::Take::End:
                // The tool closed its end: the batch is over. _exit, so that nothing of
                // the tool's (its buffered output) is repeated.
                _exit(0);
            default:
                _exit(1);
        }
    }
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::deque<size_t> inHand;  // sequence numbers of the requests it holds, in order
    host::LineReader results;
};

struct Slot {
    bool ready = false;
    std::string result;
};

void EndWorkers(std::vector<Worker>& workers, bool kill) {
    for (Worker& worker : workers) {
        if (worker.fd >= 0) close(worker.fd);
        worker.fd = -1;
        if (kill && worker.pid > 0) ::kill(worker.pid, SIGKILL);
    }
    for (Worker& worker : workers) {
        if (worker.pid > 0) {
            while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        worker.pid = -1;
    }
}

bool StartWorkers(std::vector<Worker>& workers, int jobs, const Batch& batch) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t tool = getpid();
    for (int j = 0; j < jobs; ++j) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
        if (pid == 0) {
            close(ends[0]);
            for (const Worker& other : workers) close(other.fd);
            WorkerLoop(ends[1], batch, tool);
        }
        close(ends[1]);
        Worker worker;
        worker.pid = pid;
        worker.fd = ends[0];
        worker.results = host::LineReader(ends[0]);
        workers.push_back(std::move(worker));
    }
    return true;
}

BatchEnd RunHere(const Batch& batch) {
    std::string request;
    bool work = false;
    Flusher flusher{batch};
    for (;;) {
        switch (batch.source->Next(request, work)) {
            case Source::Take::End:
                return BatchEnd::Finished;
            case Source::Take::Wait:
                if (!flusher.Now()) return BatchEnd::Stopped;
                batch.source->Fill();
                continue;
            case Source::Take::Item:
                if (!batch.done(work ? batch.work(request) : std::string())) return BatchEnd::Stopped;
                if (batch.tick) batch.tick();
                if (!flusher.WhenDue()) return BatchEnd::Stopped;
                continue;
        }
    }
}

// The worker's results that have arrived, into their slots; false when it died or
// sent what it was not asked for.
bool TakeResults(Worker& worker, std::deque<Slot>& slots, size_t first) {
    worker.results.Fill();
    std::string result;
    for (;;) {
        switch (worker.results.Next(result)) {
            case host::LineReader::Take::Line: {
                if (worker.inHand.empty()) return false;
                Slot& slot = slots[worker.inHand.front() - first];
                worker.inHand.pop_front();
                slot.result = std::move(result);
                slot.ready = true;
                continue;
            }
            case host::LineReader::Take::Wait:
                return true;
            default:
                return false;
        }
    }
}

BatchEnd RunOnWorkers(const Batch& batch, std::vector<Worker>& workers) {
    std::deque<Slot> slots;  // slots[i] is the result of sequence number first + i
    size_t first = 0;
    bool inputEnded = false;
    Flusher flusher{batch};
    for (;;) {
        bool waiting = false;
        while (!inputEnded) {
            Worker* idlest = nullptr;
            for (Worker& worker : workers) {
                if (worker.inHand.size() < kInHand &&
                    (idlest == nullptr || worker.inHand.size() < idlest->inHand.size())) {
                    idlest = &worker;
                }
            }
            if (idlest == nullptr) break;
            std::string request;
            bool work = false;
            const Source::Take take = batch.source->Next(request, work);
            if (take == Source::Take::End) {
                inputEnded = true;
                break;
            }
            if (take == Source::Take::Wait) {
                waiting = true;
                break;
            }
            const size_t sequence = first + slots.size();
            slots.push_back({!work, std::string()});
            if (!work) continue;
            if (!SendAll(idlest->fd, request + "\n")) return BatchEnd::WorkerFailed;
            idlest->inHand.push_back(sequence);
        }

        while (!slots.empty() && slots.front().ready) {
            if (!batch.done(slots.front().result)) return BatchEnd::Stopped;
            slots.pop_front();
            ++first;
        }
        if (inputEnded && slots.empty()) return BatchEnd::Finished;

        std::vector<pollfd> polled;
        std::vector<Worker*> polledWorkers;
        for (Worker& worker : workers) {
            if (worker.inHand.empty()) continue;
            polled.push_back({worker.fd, POLLIN, 0});
            polledWorkers.push_back(&worker);
        }
        const int inputFd = waiting ? batch.source->WaitFd() : -1;
        if (inputFd >= 0) polled.push_back({inputFd, POLLIN, 0});
        // Output goes out only when there is nothing to do but wait.
        int ready = poll(polled.data(), polled.size(), 0);
        if (ready == 0) {
            if (!flusher.Now()) return BatchEnd::Stopped;
            ready = poll(polled.data(), polled.size(), kTickMilliseconds);
        }
        if (ready < 0 && errno != EINTR) return BatchEnd::WorkerFailed;
        if (ready > 0) {
            for (size_t i = 0; i < polledWorkers.size(); ++i) {
                if (polled[i].revents == 0) continue;
                if (!TakeResults(*polledWorkers[i], slots, first)) return BatchEnd::WorkerFailed;
            }
            if (inputFd >= 0 && polled.back().revents != 0) batch.source->Fill();
        }
        if (batch.tick) batch.tick();
    }
}

}  // namespace

BatchEnd RunBatch(const Batch& batch, int jobs) {
    if (jobs <= 1) return RunHere(batch);
    std::vector<Worker> workers;
    BatchEnd end = StartWorkers(workers, jobs, batch) ? RunOnWorkers(batch, workers)
                                                      : BatchEnd::WorkerFailed;
    EndWorkers(workers, end != BatchEnd::Finished);
    if (end == BatchEnd::WorkerFailed) std::fputs("keza-puzzles: a worker process failed\n", stderr);
    return end;
}

int AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

}  // namespace keza_tool
