// The web page's host, on the page's worker: main takes the profile the page chose
// (--screen WxH --locale ja|en), makes a real-time device whose root is the browser's
// storage mounted at /device, puts the help pages there and runs the game. The worker's
// script (worker.js) calls the exports below: the page's input, and the frames, taken
// one at a time as the page shows them. It hears of every published frame, of each
// change to the device's files (it copies the root into the browser's storage then),
// and of the game's end.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
            event = Event(device::InputEvent::Rotate);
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

}  // extern "C"

int main(int argc, char** argv) {
    device::Profile profile;
    profile.root = kRoot;
    profile.realTime = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        const bool taken = option == "--screen"   ? host::ParseScreen(value, profile.width, profile.height)
                           : option == "--locale" ? host::ParseLocale(value, profile.locale)
                                                  : false;
        if (!taken) std::fprintf(stderr, "keza: %s %s left out\n", option.c_str(), value.c_str());
    }
    device::SetFrameListener([] { keza_frame_published(); });
    device::SetFileListener([] { keza_files_changed(); });
    // The help pages are on the device before the game starts: the browser's storage
    // gets them too. Returns once the game has ended; meanwhile each wait gives the
    // worker back.
    host::StartGame(profile, host::RunGame, [] { keza_files_changed(); });
    keza_files_changed();
    keza_ended(device::ExitCode());
    return 0;
}
