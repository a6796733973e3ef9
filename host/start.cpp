// The hosts' start of the game, on the device's control and the help pages.
#include "host/start.h"

#include "app/startup.h"
#include "host/help_pages.h"

namespace host {

int RunGame(HINSTANCE instance) { return keza::WinMain(instance, nullptr, nullptr, SW_SHOW); }

bool StartGame(const device::Profile& profile, const device::Program& program,
               const std::function<bool()>& beforeStart) {
    device::Reset(profile);
    InstallHelpPages();
    if (beforeStart && !beforeStart()) return false;
    device::Start(program);
    return true;
}

}  // namespace host
