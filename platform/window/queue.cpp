// The message queue and the timers, and how input becomes messages.
// GetMessageW's order: posted messages, then WM_QUIT, then WM_PAINT for a window with
// something to update (parents before children), then one WM_TIMER of a due timer,
// then the next input event; only when none is left does the program wait.
// A timer set at t with period p is due at t + k*p; a tick is made only when the
// queue asks for one, so at most one is pending per timer, and after a tick the timer
// is next due at the first such time after now.
// A manual clock moves only by Advance events, which stop at each due timer and let
// the program take the tick before the clock moves on. Every comparison of two device
// times goes by their wrapping difference (Reached), as the tick count wraps at 2^32.
#include <algorithm>
#include <stdexcept>

#include "platform/control.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

constexpr WPARAM kLeftButton = 0x0001;        // MK_LBUTTON in WM_LBUTTONDOWN's wParam
constexpr LPARAM kKeyUpBits = LPARAM{KF_REPEAT | KF_UP} << 16;  // previous state down, transition up
constexpr LPARAM kExtendedKey = LPARAM{KF_EXTENDED} << 16;
constexpr LPARAM kFirstPress = 1;             // repeat count 1

struct ScanCode {
    UINT vk;
    int code;
    bool extended;
};

// PC set-1 scan codes of the keys the device's hosts send.
constexpr ScanCode kScanCodes[] = {
    {'1', 0x02, false}, {'2', 0x03, false}, {'3', 0x04, false}, {'4', 0x05, false},
    {'5', 0x06, false}, {'6', 0x07, false}, {'7', 0x08, false}, {'8', 0x09, false},
    {'9', 0x0A, false}, {'0', 0x0B, false}, {VK_BACK, 0x0E, false}, {VK_RETURN, 0x1C, false},
    {VK_ESCAPE, 0x01, false}, {VK_F1, 0x3B, false}, {VK_F2, 0x3C, false}, {VK_F8, 0x42, false},
    {VK_OEM_7, 0x28, false}, {VK_LEFT, 0x4B, true}, {VK_UP, 0x48, true}, {VK_RIGHT, 0x4D, true},
    {VK_DOWN, 0x50, true},
};

// Depth first, parents before their children.
bool FindPaintIn(HWND window, MSG& message) {
    if (!window->visible) return false;
    if (!IsEmpty(window->update)) {
        message = MSG{window, WM_PAINT, 0, 0, Now(), {}};
        return true;
    }
    for (HWND child : window->children) {
        if (FindPaintIn(child, message)) return true;
    }
    return false;
}

bool FindPaint(MSG& message) {
    for (HWND window : Windows().topLevel) {
        if (FindPaintIn(window, message)) return true;
    }
    return false;
}

// The timer due first, or nullptr.
Timer* EarliestTimer() {
    Timer* earliest = nullptr;
    for (Timer& timer : Windows().timers) {
        if (earliest == nullptr || static_cast<int32_t>(timer.due - earliest->due) < 0) earliest = &timer;
    }
    return earliest;
}

bool TakeDueTimer(MSG& message) {
    Timer* timer = EarliestTimer();
    const DWORD now = Now();
    if (timer == nullptr || !Reached(now, timer->due)) return false;
    message = MSG{timer->window, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->proc), now, {}};
    const DWORD periods = (now - timer->setAt) / timer->period + 1;
    timer->due = timer->setAt + periods * timer->period;
    return true;
}

// Moves a manual clock forward to the first due timer before limit, or to limit.
void StepClock(DWORD limit) {
    DWORD to = limit;
    if (const Timer* timer = EarliestTimer(); timer != nullptr && !Reached(timer->due, limit)) to = timer->due;
    if (!Reached(Now(), to)) SetNow(to);
}

// The next moment a waiting real-time loop must look again: a timer or the modal's end.
bool NextWake(const Modal* modal, DWORD& wake) {
    bool has = false;
    if (const Timer* timer = EarliestTimer()) {
        wake = timer->due;
        has = true;
    }
    if (modal != nullptr && modal->hasDeadline && (!has || static_cast<int32_t>(modal->closeAt - wake) < 0)) {
        wake = modal->closeAt;
        has = true;
    }
    return has;
}

HWND TopLevelAt(int x, int y) {
    WindowState& windows = Windows();
    auto over = [&](HWND window) {
        RECT area;
        return window->visible && GetWindowRect(window, &area) && Contains(area, x, y);
    };
    if (windows.active != nullptr && over(windows.active)) return windows.active;
    for (auto it = windows.topLevel.rbegin(); it != windows.topLevel.rend(); ++it) {
        if (over(*it)) return *it;
    }
    return nullptr;
}

// The innermost visible child under the screen point, or the window itself. A child
// shows only inside its parent's client area, so it is hit only there.
HWND DeepestAt(HWND window, int x, int y) {
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        RECT area;
        if ((*it)->visible && GetWindowRect(*it, &area) && Contains(area, x, y)) return DeepestAt(*it, x, y);
    }
    return window;
}

bool IsStatic(const DeviceWindow& window) { return window.proc == StaticProc; }

void RouteTapDown(int x, int y) {
    WindowState& windows = Windows();
    windows.tapWindow = nullptr;
    windows.tapTaken = TapBottomBar(x, y);
    if (windows.tapTaken) return;
    HWND top = TopLevelAt(x, y);
    if (top == nullptr) return;
    HWND target = DeepestAt(top, x, y);
    // A label without SS_NOTIFY lets the tap through to the window under it.
    while (target != top && IsStatic(*target)) {
        if ((target->style & SS_NOTIFY) != 0) {
            PostMessageW(target->parent, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(target->id, 0)),
                         reinterpret_cast<LPARAM>(target));
            return;
        }
        target = target->parent;
    }
    windows.tapWindow = target;
    windows.tapOrigin = ClientOrigin(*target);
    PostMessageW(target, WM_LBUTTONDOWN, kLeftButton,
                 MAKELPARAM(x - windows.tapOrigin.x, y - windows.tapOrigin.y));
}

void RouteTapUp(int x, int y) {
    WindowState& windows = Windows();
    HWND target = windows.tapWindow;
    windows.tapWindow = nullptr;
    if (windows.tapTaken) {
        windows.tapTaken = false;
        return;
    }
    if (LocalWindow(target) == nullptr) return;
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(x - windows.tapOrigin.x, y - windows.tapOrigin.y));
}

void Route(const InputEvent& event) {
    WindowState& windows = Windows();
    switch (event.kind) {
        case InputEvent::TapDown:
            RouteTapDown(event.x, event.y);
            break;
        case InputEvent::TapUp:
            RouteTapUp(event.x, event.y);
            break;
        case InputEvent::KeyDown:
            windows.keyTaken = KeyBottomBar(event.code);
            if (!windows.keyTaken && ActiveTopLevel() != nullptr) {
                PostMessageW(ActiveTopLevel(), WM_KEYDOWN, event.code, event.data);
            }
            break;
        case InputEvent::KeyUp:
            if (!windows.keyTaken && ActiveTopLevel() != nullptr) {
                PostMessageW(ActiveTopLevel(), WM_KEYUP, event.code, event.data | kKeyUpBits);
            }
            windows.keyTaken = false;
            break;
        default:
            break;  // an answer with no box open has nobody to go to
    }
}

// Takes the first input event: time passes, the device turns, a command is posted,
// or a tap or key goes to the open modal or becomes messages for the windows.
void TakeInput(PendingInput& input, Modal* modal) {
    switch (input.event.kind) {
        case InputEvent::Advance: {
            const DWORD now = Now();
            if (!input.begun) {
                input.begun = true;
                input.left = input.event.amount;
                input.at = now;
            }
            // Time a handler let pass since the last step counts too.
            input.left -= std::min(input.left, now - input.at);
            // A longer advance goes in steps that Reached can still order.
            DWORD limit = now + std::min(input.left, kLongestSpan);
            // An open box with a deadline closes on the way; the rest of the time follows.
            if (modal != nullptr && modal->hasDeadline && !Reached(modal->closeAt, limit)) limit = modal->closeAt;
            StepClock(limit);
            input.at = Now();
            input.left -= std::min(input.left, input.at - now);
            if (input.left == 0) PopInput();
            return;
        }
        case InputEvent::Rotate: {
            // A host may name the screen the device turns to; without one the sides swap.
            const bool named = input.event.x > 0 && input.event.y > 0;
            const int width = named ? input.event.x : ScreenHeight();
            const int height = named ? input.event.y : ScreenWidth();
            PopInput();
            Turn(width, height);
            return;
        }
        case InputEvent::Command: {
            const UINT id = input.event.code;
            PopInput();
            PostMessageW(MainWindow(), WM_COMMAND, id, 0);
            return;
        }
        case InputEvent::Close:
            // The host's close request, as the platform's close button would send it.
            PopInput();
            PostMessageW(MainWindow(), WM_CLOSE, 0, 0);
            return;
        default: {
            const InputEvent event = input.event;
            PopInput();  // first: the handler may open a box that takes the next input
            if (modal == nullptr) {
                Route(event);
            } else if (modal->onInput) {
                modal->onInput(event);
                MarkScreenChanged();
            }
            return;
        }
    }
}

}  // namespace

Next NextMessage(MSG& message, Modal* modal, bool mayWait) {
    WindowState& windows = Windows();
    NoteAsked();
    for (;;) {
        if (modal != nullptr && modal->done) return Next::ModalDone;
        if (!windows.posted.empty()) {
            message = windows.posted.front();
            windows.posted.pop_front();
            return Next::Message;
        }
        if (windows.quitPosted) {
            // A quit ends an open modal first and then the program's own loop.
            if (modal != nullptr) {
                modal->done = true;
                return Next::ModalDone;
            }
            windows.quitPosted = false;
            message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(windows.quitCode), 0, Now(), {}};
            return Next::Quit;
        }
        if (FindPaint(message) || TakeDueTimer(message)) return Next::Message;
        if (modal != nullptr && modal->hasDeadline && Reached(Now(), modal->closeAt)) {
            modal->done = true;
            return Next::ModalDone;
        }
        if (PendingInput* input = FrontInput()) {
            TakeInput(*input, modal);
            continue;
        }
        if (modal != nullptr && modal->hasDeadline && !RealTimeClock()) {
            // A box that stays open for a while lets that time pass by itself.
            StepClock(modal->closeAt);
            continue;
        }
        if (!mayWait) return Next::Idle;
        DWORD wake = 0;
        const bool hasWake = NextWake(modal, wake);
        WaitForInput(modal, hasWake, wake);
    }
}

void RunQueuedHere() {
    for (;;) {
        MSG message;
        const Next next = NextMessage(message, nullptr, false);
        if (next == Next::Idle) return;
        // Without a program there is no loop for a quit message to end.
        if (next == Next::Message) DispatchMessageW(&message);
    }
}

void RemoveWindowMessages(HWND window) {
    auto& posted = Windows().posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == window; }),
                 posted.end());
}

void Turn(int width, int height) {
    SetScreenSize(width, height);
    const std::vector<HWND> windows = Windows().topLevel;  // WM_SIZE handlers may create or destroy
    for (HWND window : windows) {
        DeviceWindow* record = LocalWindow(window);
        if (record == nullptr) continue;
        record->rect = {0, BarHeight(), ScreenWidth(), ScreenHeight()};
        record->surface.Resize(ScreenWidth(), ScreenHeight() - BarHeight(), RGB(255, 255, 255));
        record->sized = true;
        SendMessageW(window, WM_SIZE, 0, MAKELPARAM(record->surface.width, record->surface.height));
        InvalidateRect(window, nullptr, TRUE);
    }
    MarkScreenChanged();
}

LPARAM KeyData(UINT vk) {
    for (const ScanCode& key : kScanCodes) {
        if (key.vk == vk) {
            return (static_cast<LPARAM>(key.code) << 16) | (key.extended ? kExtendedKey : 0) | kFirstPress;
        }
    }
    return kFirstPress;
}

}  // namespace device

using device::LocalWindow;

BOOL GetMessageW(MSG* message, HWND /*window*/, UINT /*filterMin*/, UINT /*filterMax*/) {
    // Filters are not kept: the program asks for every message of its thread.
    if (message == nullptr) return -1;
    return device::NextMessage(*message, nullptr, true) == device::Next::Quit ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* message) {
    // No character messages are made; key messages count as translated, as on the platform.
    return message != nullptr && (message->message == WM_KEYDOWN || message->message == WM_KEYUP) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (message == nullptr) return 0;
    if (message->message == WM_TIMER && message->lParam != 0) {
        reinterpret_cast<void (*)(HWND, UINT, uintptr_t, DWORD)>(message->lParam)(message->hwnd, WM_TIMER,
                                                                                   message->wParam, message->time);
        return 0;
    }
    DeviceWindow* record = LocalWindow(message->hwnd);
    if (record == nullptr) return 0;
    const int paints = record->paints;
    const LRESULT result = record->proc(message->hwnd, message->message, message->wParam, message->lParam);
    // A window that ignores WM_PAINT would otherwise get it again at once, for ever.
    if (message->message == WM_PAINT && LocalWindow(message->hwnd) != nullptr && record->paints == paints) {
        device::ValidateWindow(*record);
    }
    return result;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window posts to the program's thread: GetMessageW returns it, nobody handles it.
    if (window != nullptr && LocalWindow(window) == nullptr) return FALSE;
    device::Windows().posted.push_back(MSG{window, message, wParam, lParam, device::Now(), {}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    device::WindowState& windows = device::Windows();
    windows.quitPosted = true;
    windows.quitCode = exitCode;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return 0;
    return record->proc(window, message, wParam, lParam);
}

UINT SetTimer(HWND window, UINT id, UINT elapse, void* timerProc) {
    device::WindowState& windows = device::Windows();
    if (window != nullptr && LocalWindow(window) == nullptr) return 0;
    if (window == nullptr) id = windows.nextThreadTimer++;
    const DWORD now = device::Now();
    // A zero period would tick without end; a longer one than the clock can order is
    // cut to the longest, as the platform does.
    const DWORD period = std::clamp<UINT>(elapse, 1, device::kLongestSpan);
    for (device::Timer& timer : windows.timers) {
        if (timer.window == window && timer.id == id) {
            timer = device::Timer{window, id, period, now, now + period, timerProc};
            return id != 0 ? id : 1;
        }
    }
    windows.timers.push_back(device::Timer{window, id, period, now, now + period, timerProc});
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND window, UINT id) {
    auto& timers = device::Windows().timers;
    const auto kept = std::remove_if(timers.begin(), timers.end(),
                                     [&](const device::Timer& t) { return t.window == window && t.id == id; });
    const bool found = kept != timers.end();
    timers.erase(kept, timers.end());
    return found ? TRUE : FALSE;
}
