// The host program: reads the device options, makes the device and runs the game on
// it in a desktop window, or headless under a script. The game itself reads no
// command line; every option here belongs to the device.
// The executable's own file name becomes the module name, so a copy or link named
// kezaA runs the diagnostic mode.
#include <cstdio>
#include <string>

#include "app/startup.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_settings.h"
#include "host/headless/script.h"
#include "host/headless/values.h"
#include "platform/control.h"

namespace {

constexpr const char* kUsage =
    "usage: keza [--screen WxH] [--zoom N] [--root DIR] [--locale ja|en]\n"
    "            [--headless --script FILE] [--version]\n";
constexpr const char* kHelp =
    "\n"
    "Keza, a number-placement puzzle, on an emulated handheld screen in a window.\n"
    "The options belong to the device, not to the game:\n"
    "  --screen WxH      screen profile: 240x320 (default), 480x640, 240x240, 480x480,\n"
    "                    320x240, 640x480, 240x400, 480x800, 800x480\n"
    "  --zoom N          whole zoom factor of the window, 1 to 16 (default: the\n"
    "                    largest, up to 3, that fits the desktop)\n"
    "  --root DIR        host folder of the device's files (default\n"
    "                    $XDG_DATA_HOME/keza/device, or ~/.local/share/keza/device)\n"
    "  --locale ja|en    the device's language (default from LC_ALL, LC_MESSAGES, LANG)\n"
    "  --headless --script FILE\n"
    "                    run without a window under an automation script\n"
    "  --version         show the program's version\n"
    "  -h, --help        show this text\n"
    "\n"
    "The window keeps its screen profile and zoom between runs in\n"
    "$XDG_CONFIG_HOME/keza/desktop.conf (or ~/.config/keza/desktop.conf); --screen\n"
    "and --zoom take their place and are kept in turn. Headless runs never read it.\n";

struct Options {
    device::Profile profile;
    bool headless = false;
    std::string script;
    bool help = false;
    bool version = false;
    bool screenGiven = false;
    int zoom = 0;  // 0: not given
};

std::string BaseName(const char* path) {
    const std::string text = path != nullptr ? path : "";
    const size_t slash = text.find_last_of('/');
    const std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
    return base.empty() ? "keza" : base;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "keza: %s\n%s", message.c_str(), kUsage);
    return host::kStatusMalformed;
}

// 0 when every option was taken, else the status to end with.
int ReadOptions(int argc, char** argv, Options& options) {
    options.profile.locale = device::LocaleFromEnvironment();
    options.profile.exeName = BaseName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--version") {
            options.version = true;
            continue;
        }
        if (option != "--screen" && option != "--zoom" && option != "--root" && option != "--locale" &&
            option != "--script") {
            return Refuse("unknown option " + option);
        }
        if (i + 1 >= argc) return Refuse(option + " needs a value");
        const std::string value = argv[++i];
        long long zoom = 0;
        bool taken = true;
        if (option == "--screen") {
            taken = host::ParseScreen(value, options.profile.width, options.profile.height);
            options.screenGiven = true;
        } else if (option == "--zoom") {
            // Only the desktop window zooms; a headless run checks the value and goes on.
            taken = host::ParseNumber(value, 1, host::kMaxZoom, zoom);
            options.zoom = static_cast<int>(zoom);
        } else if (option == "--root") {
            taken = !value.empty();
            options.profile.root = value;
        } else if (option == "--locale") {
            taken = host::ParseLocale(value, options.profile.locale);
        } else {
            taken = !value.empty();
            options.script = value;
        }
        if (!taken) return Refuse("bad value \"" + value + "\" for " + option);
    }
    if (options.headless && options.script.empty()) return Refuse("--headless needs --script FILE");
    if (!options.headless && !options.script.empty()) return Refuse("--script runs only with --headless");
    return 0;
}

// The desktop window, on the screen profile and zoom of the last run unless given.
int RunWindow(Options& options) {
    // The script runner checks the root when it starts the game (a line may change it).
    if (std::string reason; !host::MakeRootFolder(options.profile, reason)) return Refuse(reason);
    host::DesktopOptions desktop;
    desktop.settingsPath = host::DesktopSettingsPath();
    const host::DesktopSettings saved = host::ReadDesktopSettings(desktop.settingsPath);
    if (!options.screenGiven && saved.width > 0) {
        options.profile.width = saved.width;
        options.profile.height = saved.height;
    }
    desktop.zoom = options.zoom;
    desktop.savedZoom = saved.zoom;
    return host::RunDesktop(options.profile, desktop, [](HINSTANCE instance) {
        return keza::WinMain(instance, nullptr, nullptr, SW_SHOW);
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = ReadOptions(argc, argv, options); status != 0) return status;
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (options.version) {
        std::puts("keza " KEZA_VERSION);
        return 0;
    }
    if (options.headless) return host::RunScript(options.script, options.profile);
    return RunWindow(options);
}
