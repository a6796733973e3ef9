// What the window part's files share (included only by platform/window and
// platform/dialogs): the record behind HWND, the table of windows, the message queue,
// the timers, the open modals, and the program thread's input queue and turn.
// Records are kept until ResetWindows even after DestroyWindow, so that a stale
// handle is recognised as dead and never aliases a newer window.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/internal.h"
#include "platform/rect.h"
#include "platform/types.h"

struct DeviceWindow {
    bool alive = true;
    bool foreign = false;  // a window of another process on the same root
    long processId = 0;    // foreign windows: the process that owns it
    bool modal = false;    // stands for an open box while it is the active window
    std::wstring className;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    std::wstring text;
    DWORD style = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;        // a shell window: the window it is destroyed with
    std::vector<HWND> children;  // creation order
    int id = 0;                  // children: the control identifier
    RECT rect{};  // top-level: screen coordinates; child: its parent's client coordinates
    device::Surface surface;  // the client area
    RECT update{};            // bounding rectangle of the update region; empty when valid
    bool erase = false;
    HFONT font = nullptr;  // WM_SETFONT
    bool visible = false;
    bool sized = false;  // WM_SIZE was sent once
    int paints = 0;      // BeginPaint calls on it
};

namespace device {

struct WindowClass {
    std::wstring name;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    UINT style = 0;
    UINT atom = 0;
};

struct Timer {
    HWND window;
    UINT id;
    DWORD period;
    DWORD setAt;
    DWORD due;
    void* proc;
};

// An input event and, for Advance, how far it has come.
struct PendingInput {
    InputEvent event;
    bool begun = false;
    DWORD left = 0;  // Advance: milliseconds still to go
    DWORD at = 0;    // Advance: the clock when it last stepped
};

struct WindowState {
    std::vector<std::unique_ptr<DeviceWindow>> records;  // every record since Reset
    std::unordered_set<const DeviceWindow*> known;
    std::vector<HWND> topLevel;  // live top-level windows, creation order
    HWND active = nullptr;
    std::map<std::wstring, WindowClass> classes;  // by lower-case name
    std::map<long, HWND> foreign;                  // records of other processes' windows
    std::deque<MSG> posted;
    bool quitPosted = false;  // PostQuitMessage: WM_QUIT once the posted messages are taken
    int quitCode = 0;
    UINT nextThreadTimer = 1;  // identifiers of timers without a window
    std::vector<Timer> timers;
    std::vector<Modal*> modals;      // innermost last
    std::vector<HWND> modalWindows;  // the record standing for each open modal
    std::set<HDC> windowDCs;         // DCs handed out by BeginPaint and GetDC
    DcCounts dcCounts;
    int localForegroundRequests = 0;
    int foreignForegroundRequests = 0;
    bool tapTaken = false;         // the bottom bar took the stylus-down
    HWND tapWindow = nullptr;      // the window that got WM_LBUTTONDOWN
    POINT tapOrigin{};             // its client origin in screen coordinates
    bool keyTaken = false;         // the bottom bar took the key-down
};

WindowState& Windows();

// ---- windows.cpp ----
// The record of a live window of this process (not foreign, not a modal's), or nullptr.
DeviceWindow* LocalWindow(HWND window);
// Screen coordinates of a window's client origin.
POINT ClientOrigin(const DeviceWindow& window);
// The window that gets keys and the navigation bar's title, ignoring open modals.
HWND ActiveTopLevel();
// Publishes the titles of the live top-level windows, and only those.
void RepublishTitles();
HWND NewModalWindow(const std::wstring& title);

// ---- paint.cpp ----
void ValidateWindow(DeviceWindow& window);
// Fills the update rectangle with the class brush when the erase flag is set.
void EraseUpdate(DeviceWindow& window);
bool AnyWindowDcOpen();

// ---- static_control.cpp ----
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- queue.cpp ----
// Wrap-safe: the clock has reached (or passed) the time. The difference orders two
// times up to kLongestSpan apart, so no deadline or period is set further ahead.
inline bool Reached(DWORD now, DWORD when) { return static_cast<int32_t>(now - when) >= 0; }
constexpr DWORD kLongestSpan = 0x7FFFFFFF;
enum class Next { Message, Quit, ModalDone, Idle };
// The next message for the program by priority: posted, paint, due timer, then input
// (which is turned into messages or handed to the modal). Without a message it waits
// when mayWait (see WaitForInput), else returns Idle. Inside a modal loop a quit
// message closes the modal and stays queued.
Next NextMessage(MSG& message, Modal* modal, bool mayWait);
// Runs everything queued on the calling thread until nothing is left.
void RunQueuedHere();
void RemoveWindowMessages(HWND window);
// The screen becomes width x height (the scale stays) and every top-level window is
// sized to it and painted again.
void Turn(int width, int height);

// ---- program.cpp ----
// True on the thread that runs the started program.
bool OnProgramThread();
// Appends the events and lets the program (or, without one, the calling thread) take them.
void DeliverInput(std::initializer_list<InputEvent> events);
// The first queued input, or nullptr; stays valid until PopInput.
PendingInput* FrontInput();
void PopInput();
// Forgets queued input and, once no program runs, what the last one returned.
void ClearInput();
// Called by the message loop with nothing to do. On the program thread it hands the
// turn back and returns once there is input (real-time clock: or at wakeAt, when
// hasWake); elsewhere a modal is given up and GetMessageW throws std::logic_error.
void WaitForInput(Modal* modal, bool hasWake, DWORD wakeAt);
// The program asked for its next message.
void NoteAsked();
// On the program's side of a real-time device: lets the host run until done() holds or
// at most `most` has passed. The lock is held on entry and on return, not meanwhile;
// changed is notified when what done() reads changes.
void AwaitHost(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, std::chrono::milliseconds most,
               const std::function<bool()>& done);

// ---- screen.cpp ----
void ResetScreen();

}  // namespace device
