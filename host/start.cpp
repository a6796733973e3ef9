// The hosts' start of the game, on the device's control and the help pages.
#include "host/start.h"

#include "app/startup.h"
#include "host/help_pages.h"

namespace host {

int RunGame(HINSTANCE instance) { return keza::WinMain(instance, nullptr, nullptr, SW_SHOW); }

void StartGame(const device::Profile& profile, const device::Program& program,
               const std::function<void()>& beforeStart) {
    device::Reset(profile);
    InstallHelpPages();
    if (beforeStart) beforeStart();
    device::Start(program);
}

}  // namespace host
