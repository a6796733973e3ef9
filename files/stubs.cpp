// Placeholders until the puzzle files, the Open and Save commands and the settings
// file are written: nothing is read or written.
#include "files/settings.h"

namespace keza {

void LoadSettings() {}
void SaveSettings() {}

}  // namespace keza
