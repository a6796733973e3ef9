// The web page's host, on the page's worker: main takes the profile the page chose
// (--screen WxH --locale ja|en --ticks N, the clock at start), makes a real-time device
// whose root is the browser's storage mounted at /device, puts the help pages there,
// and the game's settings file when none is there yet, and runs the game. The worker's
// script (worker.js) calls the exports below: the page's input, the frames, taken one
// at a time as the page shows them, and the device's clock and memory for a suspended
// device. It hears of every published frame, of each change to the device's files (it
// copies the root into the browser's storage then), and of the game's end. Texts go to
// the script in UTF-8.
#include <emscripten.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "host/default_settings.h"
#include "host/device_io.h"
#include "host/start.h"
#include "host/values.h"
#include "platform/control.h"

namespace {

constexpr const char* kRoot = "/device";
constexpr uint32_t kOpaque = 0xFF000000u;

// The kinds of input the worker's script sends, in its numbering.
enum WebInput { kTapDown, kTapUp, kKeyDown, kKeyUp, kRotate, kCharacter, kClose };

EM_JS(void, keza_frame_published, (), { Module.kezaFramePublished(); });
EM_JS(void, keza_files_changed, (), { Module.kezaFilesChanged(); });
EM_JS(void, keza_ended, (int code), { Module.kezaEnded(code); });

std::vector<COLORREF> frame;
int frameWidth = 0;
int frameHeight = 0;

device::InputEvent Event(device::InputEvent::Kind kind) {
    device::InputEvent event{kind};
    return event;
}

}  // namespace

extern "C" {

// One input event; for keys, code is the virtual key and repeat tells a held key.
EMSCRIPTEN_KEEPALIVE void keza_input(int kind, int x, int y, unsigned code, int repeat) {
    device::InputEvent event = Event(device::InputEvent::Close);
    switch (kind) {
        case kTapDown:
        case kTapUp:
            event = Event(kind == kTapDown ? device::InputEvent::TapDown : device::InputEvent::TapUp);
            event.x = x;
            event.y = y;
            break;
        case kKeyDown:
        case kKeyUp:
            event = host::KeyEvent(code, kind == kKeyDown, repeat != 0);
            break;
        case kRotate:
            // x by y: the screen the page turns the device to; anything else swaps.
            event = Event(device::InputEvent::Rotate);
            if (x >= host::kMinScreenSide && x <= host::kMaxScreenSide && y >= host::kMinScreenSide &&
                y <= host::kMaxScreenSide) {
                event.x = x;
                event.y = y;
            }
            break;
        case kCharacter:
            if (code > 0xFFFF) return;  // the device's characters are of the basic plane
            event = Event(device::InputEvent::Character);
            event.code = code;
            break;
        case kClose:
            break;
        default:
            return;
    }
    device::PostInputAsync(event);
}

// The newest frame as RGBA bytes, or null when none is newer than the last taken.
EMSCRIPTEN_KEEPALIVE const uint32_t* keza_take_frame() {
    if (!device::TakeFrame(frame, frameWidth, frameHeight)) return nullptr;
    // COLORREF is 0x00BBGGRR: in memory red, green, blue and a byte that becomes alpha.
    for (COLORREF& pixel : frame) pixel |= kOpaque;
    return frame.data();
}

EMSCRIPTEN_KEEPALIVE int keza_frame_width() { return frameWidth; }
EMSCRIPTEN_KEEPALIVE int keza_frame_height() { return frameHeight; }

// A file dialog waits for its name (the page lets a phone's keyboard type it).
EMSCRIPTEN_KEEPALIVE int keza_file_dialog_open() { return device::FileDialogWaiting() ? 1 : 0; }

// The text of the message box that is open, in UTF-8 ("" when none is): the page says
// it aloud to a screen reader.
EMSCRIPTEN_KEEPALIVE const char* keza_box_text() {
    static std::string text;
    text = device::ToUtf8(host::OpenBoxText());
    return text.c_str();
}

// The soft keys' labels, left and right, each ended by a line feed ("\n\n" without a
// menu bar).
EMSCRIPTEN_KEEPALIVE const char* keza_soft_keys() {
    static std::string text;
    text.clear();
    std::vector<std::wstring> labels = device::SoftKeyLabels();
    labels.resize(2);
    for (const std::wstring& label : labels) text += device::ToUtf8(label) + "\n";
    return text.c_str();
}

// The language the game speaks ("ja" or "en"): its menus' once they are built, the
// device's locale before.
EMSCRIPTEN_KEEPALIVE const char* keza_language() {
    const bool english = keza::board.menuBar != nullptr
                             ? keza::board.languageOffset != 0
                             : device::CurrentProfile().locale == device::Locale::English;
    return english ? "en" : "ja";
}

// The device clock, and the clock set to run on from a value: a device resumed after a
// suspension counts none of the time between.
EMSCRIPTEN_KEEPALIVE DWORD keza_clock() { return device::Now(); }
EMSCRIPTEN_KEEPALIVE void keza_resume(DWORD ticks) {
    device::SetNow(ticks);
    device::MarkScreenChanged();  // the page shows nothing yet after a restart
}

// The end of the memory the program uses (stack and heap lie below it): the part of
// the memory a snapshot of the program keeps.
EMSCRIPTEN_KEEPALIVE uintptr_t keza_memory_used() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

}  // extern "C"

int main(int argc, char** argv) {
    device::Profile profile;
    profile.root = kRoot;
    profile.realTime = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        bool taken = false;
        if (option == "--screen") {
            taken = host::ParseScreen(value, profile.width, profile.height);
        } else if (option == "--locale") {
            taken = host::ParseLocale(value, profile.locale);
        } else if (option == "--ticks") {
            // The page's start time: each page start's device has been on for a while of its own.
            long long ticks = 0;
            taken = host::ParseNumber(value, 0, UINT32_MAX, ticks);
            if (taken) profile.ticks = static_cast<DWORD>(ticks);
        }
        if (!taken) std::fprintf(stderr, "keza: %s %s left out\n", option.c_str(), value.c_str());
    }
    device::SetFrameListener([] { keza_frame_published(); });
    device::SetFileListener([] { keza_files_changed(); });
    // The help pages, and the settings file when the player has none yet, are on the
    // device before the game starts: the browser's storage gets them too. A phone's
    // player rarely ends the game (the page keeps it in snapshots), so the settings the
    // game writes at its Exit would come late: with a file there from the first start,
    // a tall screen's number pad shows at once. Returns once the game has ended;
    // meanwhile each wait gives the worker back.
    host::StartGame(profile, host::RunGame, [] {
        host::InstallDefaultSettings();
        keza_files_changed();
        return true;
    });
    keza_files_changed();
    keza_ended(device::ExitCode());
    return 0;
}
