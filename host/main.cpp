// The host program: reads the device options (host/options.h), makes the device and
// runs the game on it in a desktop window, or headless under a script. The game
// itself reads no command line; every option belongs to the device.
#include <string>

#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_settings.h"
#include "host/headless/script.h"
#include "host/options.h"
#include "host/start.h"
#include "host/values.h"
#include "platform/control.h"

namespace {

// The desktop window, on the screen profile and zoom of the last run unless given.
int RunWindow(host::HostOptions& options) {
    // The script runner checks the root when it starts the game (a line may change it).
    if (std::string reason; !host::MakeRootFolder(options.profile, reason)) return host::RefuseCommandLine(reason);
    host::DesktopOptions desktop;
    desktop.settingsPath = host::DesktopSettingsPath();
    const host::DesktopSettings saved = host::ReadDesktopSettings(desktop.settingsPath);
    if (!options.screenGiven && saved.width > 0) {
        options.profile.width = saved.width;
        options.profile.height = saved.height;
    }
    desktop.zoom = options.zoom;
    desktop.savedZoom = saved.zoom;
    return host::RunDesktop(options.profile, desktop, host::RunGame);
}

}  // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    if (const int status = host::ReadOptions(argc, argv, options); status != 0) return status;
    if (options.help) {
        host::PrintHelp();
        return 0;
    }
    if (options.version) {
        std::puts("keza " KEZA_VERSION);
        return 0;
    }
    if (options.headless) return host::RunScript(options.script, options.profile);
    return RunWindow(options);
}
