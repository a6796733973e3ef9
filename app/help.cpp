// Placeholder until the help launcher is written: no browser is started.
#include "app/help.h"

namespace keza {

void OpenHelp() {}

}  // namespace keza
