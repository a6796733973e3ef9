// Reading the host program's options. The executable's own file name becomes the
// module name, so that a copy or link named kezaA runs the diagnostic mode.
#include "host/options.h"

#include <cstdio>

#include "host/desktop/desktop_settings.h"
#include "host/headless/script.h"
#include "host/values.h"
#include "host/text/printable.h"

namespace host {

namespace {

// Goes to standard error after a refusal and to standard output at the head of the help, so the
// help text below starts with a blank line instead of repeating it.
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

// Takes what follows the last slash: "/usr/bin/kezaA" gives "kezaA", and a name without a slash is
// kept whole. A null path, an empty one or one ending in a slash leaves nothing, and "keza" stands
// in, so the result is never empty.
std::string BaseName(const char* path) {
    const std::string text = path != nullptr ? path : "";
    const size_t slash = text.find_last_of('/');
    const std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
    return base.empty() ? "keza" : base;
}

}  // namespace

// The message is escaped as a whole, so callers can paste raw arguments into it. The usage is
// printed as it is, since escaping would turn its line breaks into \x0A.
int RefuseCommandLine(const std::string& message) {
    std::fprintf(stderr, "keza: %s\n%s", Printable(message).c_str(), kUsage);
    return kStatusMalformed;
}

int ReadOptions(int argc, char** argv, HostOptions& options) {
    // The environment's locale goes in before the loop, so that a --locale option overrides it.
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
        // Past this check the option is one of the five that take a value, which is why the last
        // branch below can take --script without naming it.
        if (option != "--screen" && option != "--zoom" && option != "--root" && option != "--locale" &&
            option != "--script") {
            return RefuseCommandLine("unknown option " + option);
        }
        // The next argument is the value whatever it looks like: "--root --help" names a folder
        // called "--help".
        if (i + 1 >= argc) return RefuseCommandLine(option + " needs a value");
        const std::string value = argv[++i];
        long long zoom = 0;
        bool taken = true;
        if (option == "--screen") {
            taken = ParseScreen(value, options.profile.width, options.profile.height);
            options.screenGiven = true;
        } else if (option == "--zoom") {
            // Only the desktop window zooms; a headless run checks the value and goes on.
            taken = ParseNumber(value, 1, kMaxZoom, zoom);
            // A refused value stores 0, but then the reading ends below. An accepted one is at
            // least 1, so 0 keeps meaning that no zoom was given.
            options.zoom = static_cast<int>(zoom);
        } else if (option == "--root") {
            // An empty root would later be read as a request for the default folder, so it is
            // refused here.
            taken = !value.empty();
            options.profile.root = value;
        } else if (option == "--locale") {
            taken = ParseLocale(value, options.profile.locale);
        } else {
            taken = !value.empty();
            options.script = value;
        }
        if (!taken) return RefuseCommandLine("bad value \"" + value + "\" for " + option);
    }
    // Checked after the loop, so --headless and --script may come in either order. Both checks
    // also apply when --help or --version was given.
    if (options.headless && options.script.empty()) return RefuseCommandLine("--headless needs --script FILE");
    if (!options.headless && !options.script.empty()) return RefuseCommandLine("--script runs only with --headless");
    return 0;
}

void PrintHelp() {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
}

}  // namespace host
