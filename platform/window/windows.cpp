// Window classes and windows: registration, creation (WM_CREATE, then WM_SIZE),
// destruction (owned shell windows and children first), rectangles, texts, the active
// window, FindWindowW and SetForegroundWindow across the processes of one device root,
// and the window table.
// A top-level window fills the screen below the navigation bar; its client rectangle
// starts at (0, 0) because a window here has no frame.
#include <algorithm>
#include <cwctype>

#include "platform/control.h"
#include "platform/gdi/gdi.h"
#include "platform/system/system.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace device {

WindowState& Windows() {
    // Never freed: a program thread that is being stopped at exit may still use it.
    static WindowState* state = new WindowState;
    return *state;
}

namespace {

// Atoms of registered classes start here, as the platform's do.
constexpr UINT kFirstAtom = 0xC000;
constexpr COLORREF kNewSurfaceColour = RGB(255, 255, 255);


// Class names are compared without regard to case, so both the table key and every looked-up name
// pass through here.
std::wstring Lower(const std::wstring& text) {
    std::wstring lower = text;
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    return lower;
}

// Membership in the known set is tested before the handle is dereferenced, so an arbitrary value
// is never read through. A destroyed window stays in the set with alive false, which makes its old
// handle answer null.
DeviceWindow* Known(HWND window) {
    if (window == nullptr || Windows().known.count(window) == 0 || !window->alive) return nullptr;
    return window;
}

// The record's address is the handle. The table owns records through unique_ptr, so growing it
// moves the owners but not the records, and handles stay valid until ResetWindows.
HWND NewRecord() {
    Windows().records.push_back(std::make_unique<DeviceWindow>());
    HWND record = Windows().records.back().get();
    Windows().known.insert(record);
    return record;
}

const WindowClass* FindClass(LPCWSTR className) {
    if (className == nullptr) return nullptr;
    // An atom arrives as a small number in place of a pointer, so it has to be sorted out before
    // Lower would read it as text.
    if (IS_INTRESOURCE(className)) {
        const UINT atom = static_cast<UINT>(reinterpret_cast<uintptr_t>(className));
        for (const auto& [key, windowClass] : Windows().classes) {
            if (windowClass.atom == atom) return &windowClass;
        }
        return nullptr;
    }
    auto found = Windows().classes.find(Lower(className));
    return found == Windows().classes.end() ? nullptr : &found->second;
}

// The atom is the table size before insertion added to kFirstAtom: STATIC, registered first into
// an empty table, gets 0xC000 and the next class 0xC001. Uniqueness rests on classes not being
// removed singly and on names being new.
void AddClass(const std::wstring& name, WNDPROC proc, HBRUSH background, UINT style) {
    WindowClass windowClass{name, proc, background, style,
                            kFirstAtom + static_cast<UINT>(Windows().classes.size())};
    Windows().classes[Lower(name)] = windowClass;
}

void RegisterBuiltInClasses() {
    AddClass(L"STATIC", StaticProc, GetStockObject(WHITE_BRUSH), 0);
}

// A default x discards the other three arguments and gives the whole area below the bar. With an
// explicit x, a default width reaches the right edge: x = 40 on a 240-pixel screen gives 200.
// Negative sizes become 0, so right and bottom never precede left and top.
RECT TopLevelRect(int x, int y, int width, int height) {
    const int screenWidth = ScreenWidth();
    const int screenHeight = ScreenHeight();
    if (x == CW_USEDEFAULT) return {0, BarHeight(), screenWidth, screenHeight};
    const int w = width == CW_USEDEFAULT ? screenWidth - x : width;
    const int h = height == CW_USEDEFAULT ? screenHeight - y : height;
    return {x, y, x + std::max(w, 0), y + std::max(h, 0)};
}

// The result is relative to the parent's client area, and ClientOrigin adds the parent's position
// later. Defaults become 0 here instead of filling the parent.
RECT ChildRect(int x, int y, int width, int height) {
    const int left = x == CW_USEDEFAULT ? 0 : x;
    const int top = y == CW_USEDEFAULT ? 0 : y;
    const int w = width == CW_USEDEFAULT ? 0 : std::max(width, 0);
    const int h = height == CW_USEDEFAULT ? 0 : std::max(height, 0);
    return {left, top, left + w, top + h};
}

// The flag is raised before the message goes out, so a ShowWindow call inside the WM_SIZE handler
// does not send a second one.
void SendSize(HWND window) {
    window->sized = true;
    SendMessageW(window, WM_SIZE, 0, MAKELPARAM(window->surface.width, window->surface.height));
}

// Unlinks a window from every list that could still reach it, but leaves the record itself in the
// table, so pointers held further up the call stack remain readable and show alive as false.
void Forget(HWND window) {
    auto& top = Windows().topLevel;
    top.erase(std::remove(top.begin(), top.end(), window), top.end());
    auto& timers = Windows().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
                 timers.end());
    RemoveWindowMessages(window);
    if (Windows().tapWindow == window) Windows().tapWindow = nullptr;
    if (window->parent != nullptr) {
        auto& siblings = window->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    // This must follow the removal from topLevel. With A, B and C created in that order and C
    // active, destroying C makes B active; destroying the last one leaves none.
    if (Windows().active == window) Windows().active = top.empty() ? nullptr : top.back();
    window->alive = false;
    window->surface.Resize(0, 0, kNewSurfaceColour);
}

}  // namespace


// The gate for calls that need a window with a procedure and surface in this process. Records for
// other processes' windows and for modal boxes are refused, so code that only needs their title
// uses Known instead.
DeviceWindow* LocalWindow(HWND window) {
    DeviceWindow* record = Known(window);
    return record != nullptr && !record->foreign && !record->modal ? record : nullptr;
}

// Adds up the offsets along the parent chain: a child at (5, 10) in a window at (0, 26) has its
// origin at (5, 36).
POINT ClientOrigin(const DeviceWindow& window) {
    POINT origin{window.rect.left, window.rect.top};
    if (window.parent != nullptr) {
        const POINT parentOrigin = ClientOrigin(*window.parent);
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return origin;
}

HWND ActiveTopLevel() { return Windows().active; }

// The published list is rebuilt whole, in creation order, because entries carry only a title and
// there is no update for a single window. It is needed after each creation, title change or
// destruction of a top-level window.
void RepublishTitles() {
    WithdrawTopLevelWindows();
    for (HWND window : Windows().topLevel) PublishTopLevelWindow(window->text);
}

// The record joins neither topLevel nor a parent's children, so FindWindowW does not return it and
// its title is not published. Only the owner field ties it to a lifetime: DestroyWindow on the
// owner takes it along.
HWND CreateShellWindow(HWND owner, WNDPROC proc) {
    if (LocalWindow(owner) == nullptr || proc == nullptr) return nullptr;
    HWND record = NewRecord();
    record->owner = owner;
    record->proc = proc;
    return record;
}

// The modal flag keeps LocalWindow from accepting this handle, so DestroyWindow and SetWindowTextW
// refuse it, while its title can still be read. GetActiveWindow reports it only while it is in
// modalWindows, which is not filled here.
HWND NewModalWindow(const std::wstring& title) {
    HWND record = NewRecord();
    record->modal = true;
    record->visible = true;
    record->text = title;
    return record;
}

void ResetWindows(const Profile& /*profile*/) {
    // The DCs went with ResetGdi; the records go now.
    WithdrawTopLevelWindows();
    ClearInput();
    // The state is assigned in place, so references from Windows() survive while every record is
    // freed. Handles from before the reset must not be dereferenced directly.
    Windows() = WindowState{};
    // The assignment emptied the class table too; without this step creating a STATIC control
    // would fail.
    RegisterBuiltInClasses();
    ResetScreen();
}

// The oldest top-level window still alive, whichever one is active.
HWND MainWindow() { return Windows().topLevel.empty() ? nullptr : Windows().topLevel.front(); }

std::wstring WindowText(HWND window) {
    const DeviceWindow* record = Known(window);
    return record != nullptr ? record->text : std::wstring();
}

std::vector<HWND> Children(HWND window) {
    const DeviceWindow* record = LocalWindow(window);
    return record != nullptr ? record->children : std::vector<HWND>();
}

// Reading the count also changes state: newly taken requests are added to a running total, which
// ResetWindows clears.
int ForegroundRequests() {
    Windows().foreignForegroundRequests += TakeForegroundRequests();
    return Windows().localForegroundRequests + Windows().foreignForegroundRequests;
}

}  // namespace device

using device::LocalWindow;

UINT RegisterClassW(const WNDCLASSW* windowClass) {
    // The order of the tests matters: the first character may be read only once null and atom
    // values are ruled out.
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
        IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->lpszClassName[0] == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Names differing only in case collide, so "static" is refused as well. Overwriting an entry
    // would leave the table size unchanged, and the next new class would then receive the same
    // atom.
    if (device::FindClass(windowClass->lpszClassName) != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return 0;
    }
    device::AddClass(windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hbrBackground,
                     windowClass->style);
    return device::FindClass(windowClass->lpszClassName)->atom;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const device::WindowClass* windowClass = device::FindClass(className);
    DeviceWindow* parentRecord = LocalWindow(parent);
    const bool child = (style & WS_CHILD) != 0;
    // A parent is required only with WS_CHILD. For a top-level window the argument is merely
    // passed on in the creation structure.
    if (windowClass == nullptr || (child && parentRecord == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    device::WindowState& windows = device::Windows();
    HWND window = device::NewRecord();
    window->className = windowClass->name;
    window->proc = windowClass->proc;
    window->background = windowClass->background;
    window->text = windowName != nullptr ? windowName : L"";
    window->style = style;
    window->visible = (style & WS_VISIBLE) != 0;
    if (child) {
        window->parent = parentRecord;
        // For a child the menu argument carries the control's id, as the timer label does with
        // IDC_TIMER_LABEL.
        window->id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
        window->rect = device::ChildRect(x, y, width, height);
        parentRecord->children.push_back(window);
    } else {
        window->rect = device::TopLevelRect(x, y, width, height);
        windows.topLevel.push_back(window);
        // A new top-level window becomes active before WM_CREATE and even when it is not visible.
        windows.active = window;
        device::RepublishTitles();
    }
    // The surface gets its size before WM_CREATE, so GetClientRect already works in the handler.
    // The whole area is marked for update and erasing, so the first paint lays down the class
    // background.
    window->surface.Resize(device::Width(window->rect), device::Height(window->rect), device::kNewSurfaceColour);
    window->update = {0, 0, window->surface.width, window->surface.height};
    window->erase = true;
    device::MarkScreenChanged();

    // The members run in reverse of the parameters, with height before width and y before x. They
    // hold the resolved rectangle, so a handler sees real numbers where the caller passed
    // CW_USEDEFAULT.
    CREATESTRUCTW create{param,
                         instance,
                         menu,
                         parent,
                         device::Height(window->rect),
                         device::Width(window->rect),
                         window->rect.top,
                         window->rect.left,
                         static_cast<LONG>(style),
                         windowName,
                         className,
                         exStyle};
    // A handler refuses creation with -1. The window then goes through the full destruction,
    // including WM_DESTROY and any children it already made.
    if (SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The creation handler may have destroyed the window itself.
    if (LocalWindow(window) == nullptr) return nullptr;
    // A hidden window gets its WM_SIZE from the first ShowWindow that reveals it.
    if (window->visible) device::SendSize(window);
    // The WM_SIZE handler may destroy the window as well, so the handle is checked once more.
    return LocalWindow(window);
}

// The result is the previous visibility, not success: showing a hidden window returns FALSE. Every
// command but SW_HIDE simply shows it, and the active window does not change.
BOOL ShowWindow(HWND window, int command) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return FALSE;
    const bool wasVisible = record->visible;
    record->visible = command != SW_HIDE;
    if (record->visible != wasVisible) device::MarkScreenChanged();
    if (record->visible && !record->sized) device::SendSize(window);
    return wasVisible ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return FALSE;
    // Owned shell windows and children go first; copies, because each one leaves the lists.
    std::vector<HWND> owned;
    for (const auto& other : device::Windows().records) {
        // Destroyed records remain in the table, hence the test of alive. Collecting first also
        // matters because handlers run by the destruction may create windows and grow the table
        // being walked.
        if (other->alive && other->owner == window) owned.push_back(other.get());
    }
    for (HWND shellWindow : owned) DestroyWindow(shellWindow);
    const std::vector<HWND> children = record->children;
    for (HWND child : children) DestroyWindow(child);
    if (!record->alive) return TRUE;  // a child's WM_DESTROY destroyed it already
    // Sent while the record is still alive and linked, so the handler can still query the window;
    // its children are already gone.
    SendMessageW(window, WM_DESTROY, 0, 0);
    if (!record->alive) return TRUE;
    const bool topLevel = record->parent == nullptr && record->owner == nullptr;
    device::Forget(window);
    if (topLevel) device::RepublishTitles();
    device::MarkScreenChanged();
    return TRUE;
}

// Unhandled messages answer 0, which for WM_CREATE means that creation goes on.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_PAINT:
            // A window that leaves painting to the default still gets its background,
            // and its update region is validated so that WM_PAINT does not come back.
            if (DeviceWindow* record = LocalWindow(window)) {
                device::EraseUpdate(*record);
                device::ValidateWindow(*record);
            }
            return 0;
        default:
            return 0;
    }
}

BOOL GetClientRect(HWND window, RECT* rect) {
    const DeviceWindow* record = LocalWindow(window);
    if (record == nullptr || rect == nullptr) return FALSE;
    *rect = {0, 0, record->surface.width, record->surface.height};
    return TRUE;
}

// The same size as the client rectangle, moved to screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect) {
    const DeviceWindow* record = LocalWindow(window);
    if (record == nullptr || rect == nullptr) return FALSE;
    const POINT origin = device::ClientOrigin(*record);
    *rect = {origin.x, origin.y, origin.x + record->surface.width, origin.y + record->surface.height};
    return TRUE;
}

// The newest modal box takes precedence over the active window. TimerTick relies on this: while a
// box is open the result differs from the main window and no keep-awake events are sent.
HWND GetActiveWindow() {
    const device::WindowState& windows = device::Windows();
    if (!windows.modalWindows.empty()) return windows.modalWindows.back();
    return windows.active;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    DeviceWindow* record = LocalWindow(window);
    if (record == nullptr) return FALSE;
    record->text = text != nullptr ? text : L"";
    if (record->parent == nullptr) {
        device::RepublishTitles();
        device::MarkScreenChanged();  // the navigation bar shows it
    } else {
        // A child's text is part of its own picture, so it has to be repainted; the timer label
        // takes this path on each running tick.
        InvalidateRect(window, nullptr, TRUE);
    }
    return TRUE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int size) {
    const DeviceWindow* record = device::Known(window);
    if (record == nullptr || buffer == nullptr || size <= 0) return 0;
    // One place is kept for the terminator: a size of 5 and the text "Sudoku" give "Sudo" and a
    // result of 4. Sizes of 0 or less were refused above, since size - 1 would turn into a huge
    // unsigned number.
    const int count = static_cast<int>(std::min<size_t>(record->text.size(), static_cast<size_t>(size - 1)));
    std::copy(record->text.begin(), record->text.begin() + count, buffer);
    buffer[count] = L'\0';
    return count;
}

// A null argument matches anything, so two nulls return the oldest top-level window. Classes are
// compared without case, titles exactly.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    device::WindowState& windows = device::Windows();
    const std::wstring wantedClass = className != nullptr ? device::Lower(className) : L"";
    for (HWND window : windows.topLevel) {
        if (className != nullptr && device::Lower(window->className) != wantedClass) continue;
        if (windowName != nullptr && window->text != windowName) continue;
        return window;
    }
    // Other processes publish titles only, so only a title finds their windows.
    long processId = 0;
    if (windowName == nullptr || !device::FindForeignWindow(windowName, processId)) return nullptr;
    // One record is kept per process, so repeated searches return the same handle. Indexing
    // inserts a null entry for a new process, which the next test fills.
    HWND& record = windows.foreign[processId];
    if (record == nullptr) {
        record = device::NewRecord();
        record->foreign = true;
        record->processId = processId;
    }
    // Refreshed on each find, because the other process may have changed its title since the
    // record was made.
    record->text = windowName;
    return record;
}

// A foreign window's request is passed to its process and not counted here. A local one is counted
// even if the window is already active, and the order of topLevel stays as it was, so MainWindow
// is unaffected.
BOOL SetForegroundWindow(HWND window) {
    DeviceWindow* record = device::Known(window);
    if (record == nullptr || record->modal) return FALSE;
    if (record->foreign) return device::SendForegroundRequest(record->processId) ? TRUE : FALSE;
    if (record->parent != nullptr) return FALSE;
    device::WindowState& windows = device::Windows();
    ++windows.localForegroundRequests;
    if (windows.active != window) {
        windows.active = window;
        device::MarkScreenChanged();
    }
    return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE /*instance*/, LPCWSTR /*name*/) {
    // The stylus has no pointer to draw; any cursor is one and the same token.
    static int cursorToken;
    // The address of a static is never null, so a caller testing the result sees success.
    return reinterpret_cast<HCURSOR>(&cursorToken);
}
