// The help launcher: the manual of the chosen language, beside the executable,
// opened in the device's browser.
#pragma once

namespace keza {

void OpenHelp();

}  // namespace keza
