// Placeholders until the puzzle files, the Open and Save commands and the settings
// file are written: nothing is read or written.
#include "files/open_save.h"
#include "files/settings.h"

namespace keza {

void OpenOrSaveAs(int) {}
int PromptForFileName(wchar_t*, int) { return 0; }
void SaveCurrentFile() {}
void LoadSettings() {}
void SaveSettings() {}

}  // namespace keza
