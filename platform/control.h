// The device as its hosts and tests drive it: make a device of a given profile, run a
// program on it, feed it taps, keys and time, answer its boxes, read its screen and
// the records it keeps (boxes shown, processes started, mouse events, DC use).
//
// A program runs on a thread of its own (Start). On a manual clock every input call
// hands the device to that thread and returns once the program waits for input
// again: it asks for a message with an empty queue, a box waits for an answer, or
// the program has ended. Only one of the two threads runs at any moment then, so a
// run is repeatable. On a real-time clock (the desktop) both threads run at once:
// the host only posts input, takes frames and asks the calls marked "any thread"
// below, which take the device's locks; everything else is for the program's turn.
// Without Start, the calls run the messages on the calling thread instead, which
// lets a test create a window and paint it directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base_control.h"
#include "platform/types.h"

namespace device {

// Ends a program that still runs, discards every window, object, timer and record,
// opens and locks the root, creates its folders and starts the device from the profile.
void Reset(const Profile& profile);

using Program = std::function<int(HINSTANCE)>;
// Runs the program on its own thread until it first waits for input.
void Start(Program program);
// Any thread.
bool Started();
bool Exited();
int ExitCode();
// What the program threw when it ended by an exception (its message), else empty.
// Any thread; kept until the next Start.
std::string Failure();
// Ends a running program at its next wait; nothing of it runs afterwards.
void Stop();

// Input as the device receives it from a host.
struct InputEvent {
    enum Kind { TapDown, TapUp, KeyDown, KeyUp, Advance, Rotate, Command, Answer, Close, Character, FileAnswer } kind;
    int x = 0;         // Rotate: the screen's new width and height, 0 for a swap
    int y = 0;
    UINT code = 0;     // vk, command id, answer or typed character (FileAnswer: none, the dialog holds it)
    LPARAM data = 0;   // key lParam
    DWORD amount = 0;  // milliseconds for Advance
};
// For hosts whose clock follows the host's: queues the input and wakes the program
// without waiting for it to take the input. Any thread.
void PostInputAsync(const InputEvent& event);
// Device time since the program last asked for a message, while it is busy; 0 while
// it waits (for a wait indicator). Any thread.
DWORD WaitingSince();
// For hosts whose clock follows the host's: the program thread publishes the composed
// screen whenever it has drawn (a DC returned) and before it waits; TakeFrame copies the
// newest published frame and is false when none is newer than the last taken. A
// drawing that follows an untaken frame waits briefly for the host, so quick sequences
// of paints (the celebration) are seen frame by frame. Any thread.
bool TakeFrame(std::vector<COLORREF>& pixels, int& width, int& height);
// Counts the screen as changed (ScreenVersion moves on) although nothing was drawn: a
// host that lost what it showed (the web page after a restart) gets the screen again.
void MarkScreenChanged();
// Called on the program thread right after each frame is published, so that a host
// can wake its event loop instead of polling; nullptr removes it.
void SetFrameListener(std::function<void()> listener);

// Stylus down and up at screen coordinates (menu bar, label and boxes included).
void Tap(int x, int y);
// Key down and up; lParam of the key-down message as given.
void Key(UINT vk, LPARAM lParam);
// The key-down lParam of a first press: PC set-1 scan code in bits 16..23, repeat 1.
LPARAM KeyData(UINT vk);
// Device time passes; each timer tick is taken by the program before the next.
void Advance(DWORD milliseconds);
// A quarter turn: width and height swap and the top-level windows get WM_SIZE.
void Rotate();
// A turn to another screen of the same scale (a host that fits the device to its own
// screen), width and height each above 0; the windows get WM_SIZE as for Rotate.
void TurnTo(int width, int height);
// Posts WM_COMMAND with the identifier to the first top-level window.
void Command(UINT id);

// The answer (IDOK, IDYES, IDNO) to the next box; it stays open afterMs of device time first.
void QueueAnswer(int answer, DWORD afterMs = 0);
// A box is open and no answer was queued for it. Answering it (QueueAnswer) lets it close.
bool BoxWaiting();
struct BoxRecord {
    std::wstring text;
    std::wstring caption;
    UINT type = 0;    // MB_OK or MB_YESNO
    int answer = 0;   // 0 while unanswered
};
std::vector<BoxRecord> Boxes();

// The composed screen: navigation bar, windows, bottom bar, boxes.
COLORREF ScreenPixel(int x, int y);
std::vector<COLORREF> ScreenPixels();
bool SaveScreenPng(const std::string& hostPath);
// Changes whenever something visible may have changed (for presenting hosts).
unsigned long ScreenVersion();

// The menu bar. Labels of the two soft keys, empty without a menu bar.
std::vector<std::wstring> SoftKeyLabels();
// Presses a soft key (false: left, true: right), as a tap on it would.
void SoftKey(bool right);
// Opens the menu and taps the item with that command, through its submenu. False
// when there is no menu bar or no such item that can be chosen (missing, deleted,
// greyed); nothing is done then.
bool ChooseMenuItem(UINT id);
struct MenuItemRecord {
    UINT id = 0;          // 0 for a submenu's own item
    std::wstring text;
    bool checked = false;
    bool grayed = false;
};
// The menu's items in menu order, submenus' items after their own item; separators
// and deleted items left out. Empty without a menu bar.
std::vector<MenuItemRecord> MenuItems();

// File dialogs. The answer to the next one: a device path, or cancel.
void QueueFileChoice(const std::wstring& devicePath);
void QueueFileCancel();
struct DialogRecord {
    bool save = false;      // save or open
    std::wstring proposed;  // the name in the name field when it opened
    std::wstring answer;    // the chosen full device path, "cancel", or empty while open
                            // (and when nobody answered: no program ran, or it ended)
};
std::vector<DialogRecord> Dialogs();
// A character typed into whatever edits text on the screen (a dialog's name field).
void TypeChar(wchar_t character);
// The innermost open modal is a file dialog waiting for an answer (BoxWaiting is true too).
bool FileDialogWaiting();
// The innermost open file dialog as it stands; open is false when none is open.
// Areas are screen rectangles, empty for an entry scrolled out of view.
struct FileDialogEntry {
    std::wstring name;  // ".." for the entry that leads to the parent folder
    bool folder = false;
    RECT area{};
};
struct FileDialogView {
    bool open = false;
    bool save = false;
    std::wstring folder;                  // the device path of the folder shown
    std::vector<FileDialogEntry> entries;  // "..", then folders, then matching files
    std::wstring name;                    // the name field
    std::wstring notice;                  // why the last OK was refused; empty when none
    RECT ok{};
    RECT cancel{};
    RECT scrollBar{};  // empty when every entry fits
};
FileDialogView CurrentFileDialog();

// Records.
// (Mouse events, the input panel and started processes: platform/base_control.h.)
struct DcCounts {
    int beginPaint = 0;
    int getDC = 0;
};
DcCounts DcUse();
// SetForegroundWindow calls that reached this device's windows, from any process.
int ForegroundRequests();

// The first top-level window the program created, or nullptr.
HWND MainWindow();
// The text of a window (for example the clock label).
std::wstring WindowText(HWND window);
// The child windows of a window, in creation order.
std::vector<HWND> Children(HWND window);

}  // namespace device
