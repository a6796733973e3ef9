// The program thread and the input queue. Start runs a program on a thread of its
// own; with a manual clock the controller and the program then take turns under one
// mutex: an input call queues its events, hands the turn to the program and waits
// until the program has nothing to do again (or a box waits for an answer, or the
// program ended). On a real-time clock the host runs on beside the program and only
// posts input, takes frames and reads the program's state, each under its lock.
// Without a started program the input calls run the queue on the calling thread.
// Stop wakes the program with a flag that makes its wait throw StopSignal, which
// unwinds the program to the thread's top, where it is caught.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/control.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

struct StopSignal {};

struct ProgramThread {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<PendingInput> input;  // guarded by mutex: async hosts add from their thread
    bool programTurn = false;
    bool stopping = false;
    bool started = false;
    bool exited = false;
    int exitCode = 0;
    std::exception_ptr failure;  // what the program threw, passed on to the controller
    std::string failureText;     // and its message, kept for hosts that never take turns
    std::thread thread;
    std::atomic<bool> busy{false};
    std::atomic<DWORD> askedAt{0};
};

ProgramThread& Thread() {
    // Never freed: the thread is stopped from a static destructor at exit.
    static ProgramThread* thread = new ProgramThread;
    return *thread;
}

thread_local bool onProgramThread = false;
int moduleToken;  // its address is the program's HINSTANCE

// A program still running when the process ends is stopped, so its thread is joined.
struct StopAtExit {
    ~StopAtExit() { Stop(); }
} stopAtExit;

void RunProgram(Program program) {
    onProgramThread = true;
    ProgramThread& thread = Thread();
    int code = 0;
    bool stopped = false;
    std::exception_ptr failure;
    std::string failureText;
    try {
        code = program(reinterpret_cast<HINSTANCE>(&moduleToken));
    } catch (const StopSignal&) {
        stopped = true;
    } catch (const std::exception& error) {
        failure = std::current_exception();
        failureText = error.what()[0] != '\0' ? error.what() : "an exception without a message";
    } catch (...) {
        failure = std::current_exception();
        failureText = "an exception that is not a std::exception";
    }
    // Its windows end with it as far as other processes can tell.
    WithdrawTopLevelWindows();
    std::lock_guard<std::mutex> hold(thread.mutex);
    thread.exited = !stopped;
    thread.exitCode = code;
    thread.failure = failure;
    thread.failureText = failureText;
    thread.programTurn = false;
    thread.busy = false;
    thread.changed.notify_all();
}

// Controller side: waits for the program's turn to end, then passes on its failure.
void AwaitProgram(std::unique_lock<std::mutex>& lock) {
    ProgramThread& thread = Thread();
    thread.changed.wait(lock, [&] { return !thread.programTurn; });
    if (thread.failure) {
        std::exception_ptr failure = thread.failure;
        thread.failure = nullptr;
        lock.unlock();
        std::rethrow_exception(failure);
    }
}

void HandTurn() {
    ProgramThread& thread = Thread();
    std::unique_lock<std::mutex> lock(thread.mutex);
    thread.programTurn = true;
    thread.changed.notify_all();
    AwaitProgram(lock);
}

}  // namespace

bool OnProgramThread() { return onProgramThread; }

void Start(Program program) {
    Stop();
    ProgramThread& thread = Thread();
    std::unique_lock<std::mutex> lock(thread.mutex);
    thread.started = true;
    thread.exited = false;
    thread.exitCode = 0;
    thread.failure = nullptr;
    thread.failureText.clear();
    thread.stopping = false;
    thread.programTurn = true;
    thread.busy = true;
    thread.askedAt = Now();
    thread.thread = std::thread(RunProgram, std::move(program));
    AwaitProgram(lock);
}

// A real-time host asks these from its own thread while the program runs.
bool Started() {
    ProgramThread& thread = Thread();
    std::lock_guard<std::mutex> hold(thread.mutex);
    return thread.started;
}

bool Exited() {
    ProgramThread& thread = Thread();
    std::lock_guard<std::mutex> hold(thread.mutex);
    return thread.exited;
}

int ExitCode() {
    ProgramThread& thread = Thread();
    std::lock_guard<std::mutex> hold(thread.mutex);
    return thread.exitCode;
}

std::string Failure() {
    ProgramThread& thread = Thread();
    std::lock_guard<std::mutex> hold(thread.mutex);
    return thread.failureText;
}

void Stop() {
    ProgramThread& thread = Thread();
    if (onProgramThread) throw StopSignal{};  // a program that stops itself ends here
    if (thread.thread.joinable()) {
        {
            std::lock_guard<std::mutex> hold(thread.mutex);
            thread.stopping = true;
            thread.programTurn = true;
        }
        thread.changed.notify_all();
        thread.thread.join();
    }
    std::lock_guard<std::mutex> hold(thread.mutex);
    thread.stopping = false;
    thread.started = false;
    thread.programTurn = false;
    thread.failure = nullptr;
}

void DeliverInput(std::initializer_list<InputEvent> events) {
    ProgramThread& thread = Thread();
    bool started = false;
    {
        std::lock_guard<std::mutex> hold(thread.mutex);
        if (thread.started && thread.exited) return;  // a program that ended takes no more input
        started = thread.started;
        for (const InputEvent& event : events) thread.input.push_back(PendingInput{event});
    }
    // The program itself queueing input takes it in its own loop.
    if (onProgramThread) return;
    if (started) {
        HandTurn();
    } else {
        RunQueuedHere();
    }
}

void PostInputAsync(const InputEvent& event) {
    ProgramThread& thread = Thread();
    {
        std::lock_guard<std::mutex> hold(thread.mutex);
        thread.input.push_back(PendingInput{event});
    }
    thread.changed.notify_all();
}

PendingInput* FrontInput() {
    ProgramThread& thread = Thread();
    std::lock_guard<std::mutex> hold(thread.mutex);
    // Elements of a deque stay in place while others are added at the back.
    return thread.input.empty() ? nullptr : &thread.input.front();
}

void PopInput() {
    ProgramThread& thread = Thread();
    std::lock_guard<std::mutex> hold(thread.mutex);
    if (!thread.input.empty()) thread.input.pop_front();
}

void ClearInput() {
    ProgramThread& thread = Thread();
    std::lock_guard<std::mutex> hold(thread.mutex);
    thread.input.clear();
    if (!thread.started) {
        thread.exited = false;
        thread.exitCode = 0;
    }
}

void WaitForInput(Modal* modal, bool hasWake, DWORD wakeAt) {
    if (!onProgramThread) {
        // Nobody will answer on this thread: a modal gives up, a message loop is a mistake.
        if (modal != nullptr) {
            modal->done = true;
            return;
        }
        throw std::logic_error("GetMessageW would wait for input, but no started program runs on this thread");
    }
    PublishFrame();
    ProgramThread& thread = Thread();
    std::unique_lock<std::mutex> lock(thread.mutex);
    if (!thread.input.empty()) return;
    thread.busy = false;
    thread.programTurn = false;
    thread.changed.notify_all();
    const bool realTime = RealTimeClock();
    auto ready = [&] { return thread.programTurn || thread.stopping || (realTime && !thread.input.empty()); };
    if (realTime && hasWake) {
        const int32_t wait = std::max<int32_t>(static_cast<int32_t>(wakeAt - Now()), 0);
        thread.changed.wait_for(lock, std::chrono::milliseconds(wait), ready);
    } else {
        thread.changed.wait(lock, ready);
    }
    thread.busy = true;
    thread.askedAt = Now();
    if (thread.stopping) throw StopSignal{};
}

void NoteAsked() { Thread().askedAt = Now(); }

void AwaitHost(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, std::chrono::milliseconds most,
               const std::function<bool()>& done) {
    changed.wait_for(lock, most, done);
}

DWORD WaitingSince() {
    const ProgramThread& thread = Thread();
    return thread.busy ? Now() - thread.askedAt : 0;
}

}  // namespace device
