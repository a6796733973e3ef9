// The program on the web page, in place of program.cpp's thread. The page's worker runs
// the device and the program on its one thread; whenever the program waits (for input,
// a timer, or the page to show a frame) its stack is put aside by Asyncify and the
// worker's event loop runs: the page's messages queue input, and the worker's script
// wakes the program with Module.kezaWake once the call that queued it has returned.
// The program then sees what it sees on the desktop's own thread. Only a real-time
// device runs this way, and one program a page: a new one needs a new page. The
// script hears of each turn (Module.kezaOnTurn: busy or waiting) for the wait indicator.
// While the program waits, the stack put aside lies in the program's memory, so that
// memory and the stack pointer are the whole program: the script keeps them as a
// snapshot and starts a later page from it.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <stdexcept>

#include "platform/control.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

// Sleeps until the script calls Module.kezaWake or the time passes (never, for < 0).
// A suspended device (Module.kezaSuspended) lets no time pass: the script wakes it
// when it resumes.
EM_JS(void, keza_sleep, (int milliseconds), {
    Asyncify.handleSleep(function(wakeUp) {
        var timer = 0;
        var wake = function() {
            if (Module.kezaWake !== wake) return;
            Module.kezaWake = null;
            if (timer) clearTimeout(timer);
            wakeUp();
        };
        Module.kezaWake = wake;
        if (milliseconds >= 0) {
            timer = setTimeout(function() {
                timer = 0;
                if (!Module.kezaSuspended) wake();
            }, milliseconds);
        }
    });
});

EM_JS(void, keza_turn, (int busy), {
    if (Module.kezaOnTurn) Module.kezaOnTurn(busy != 0);
});

struct ProgramState {
    std::deque<PendingInput> input;
    bool started = false;
    bool running = false;  // the program is on the stack (or put aside inside a wait)
    bool awake = false;    // and not put aside: the call comes from the program itself
    bool stopped = false;
    bool exited = false;
    int exitCode = 0;
    bool busy = false;
    DWORD askedAt = 0;
};

ProgramState& State() {
    static ProgramState* state = new ProgramState;
    return *state;
}

int moduleToken;  // its address is the program's HINSTANCE

void SetBusy(bool busy) {
    ProgramState& state = State();
    if (state.busy == busy) return;
    state.busy = busy;
    keza_turn(busy ? 1 : 0);
}

// A stopped program is never woken again: nothing of it runs afterwards.
[[noreturn]] void Park() {
    State().awake = false;
    for (;;) keza_sleep(-1);
}

// One sleep; a stopped program stays in it.
void Sleep(int milliseconds) {
    State().awake = false;
    keza_sleep(milliseconds);
    State().awake = true;
    if (State().stopped) Park();
}

}  // namespace

bool OnProgramThread() { return State().running; }

void Start(Program program) {
    ProgramState& state = State();
    if (state.started) {
        std::fputs("keza: the web page runs one program; a new one needs a new page\n", stderr);
        std::abort();
    }
    state.started = true;
    state.exited = false;
    state.exitCode = 0;
    state.stopped = false;
    state.running = true;
    state.awake = true;
    SetBusy(true);
    state.askedAt = Now();
    const int code = program(reinterpret_cast<HINSTANCE>(&moduleToken));
    WithdrawTopLevelWindows();
    state.running = false;
    state.awake = false;
    state.exited = true;
    state.exitCode = code;
    SetBusy(false);
}

bool Started() { return State().started; }
bool Exited() { return State().exited; }
int ExitCode() { return State().exitCode; }
std::string Failure() { return std::string(); }  // a program that throws ends the worker

void Stop() {
    ProgramState& state = State();
    if (!state.started || state.exited) return;
    state.stopped = true;
    if (state.awake) Park();  // a program that stops itself ends here
}

void DeliverInput(std::initializer_list<InputEvent> events) {
    ProgramState& state = State();
    if (state.started && state.exited) return;  // a program that ended takes no more input
    for (const InputEvent& event : events) state.input.push_back(PendingInput{event});
    // A started program takes it when the script wakes it; without one, it runs here.
    if (!state.started) RunQueuedHere();
}

void PostInputAsync(const InputEvent& event) { State().input.push_back(PendingInput{event}); }

PendingInput* FrontInput() {
    ProgramState& state = State();
    return state.input.empty() ? nullptr : &state.input.front();
}

void PopInput() {
    ProgramState& state = State();
    if (!state.input.empty()) state.input.pop_front();
}

void ClearInput() {
    ProgramState& state = State();
    state.input.clear();
    if (!state.started) {
        state.exited = false;
        state.exitCode = 0;
    }
}

void WaitForInput(Modal* modal, bool hasWake, DWORD wakeAt) {
    ProgramState& state = State();
    if (!state.running) {
        // Nobody will answer on this stack: a modal gives up, a message loop is a mistake.
        if (modal != nullptr) {
            modal->done = true;
            return;
        }
        throw std::logic_error("GetMessageW would wait for input, but no started program runs");
    }
    PublishFrame();
    if (!state.input.empty()) return;
    SetBusy(false);
    // The loop asks again after each wake, as after the desktop's.
    Sleep(hasWake ? std::max<int32_t>(static_cast<int32_t>(wakeAt - Now()), 0) : -1);
    SetBusy(true);
    state.askedAt = Now();
}

void NoteAsked() { State().askedAt = Now(); }

DWORD WaitingSince() {
    const ProgramState& state = State();
    return state.busy ? Now() - state.askedAt : 0;
}

void AwaitHost(std::unique_lock<std::mutex>& lock, std::condition_variable& /*changed*/,
               std::chrono::milliseconds most, const std::function<bool()>& done) {
    const DWORD until = Now() + static_cast<DWORD>(most.count());
    while (State().running && !done()) {
        const int32_t left = static_cast<int32_t>(until - Now());
        if (left <= 0) break;
        lock.unlock();
        Sleep(left);
        lock.lock();
    }
}

}  // namespace device
