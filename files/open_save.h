// The Open, Save and Save As commands: the proposed time-stamped name, the device's
// file dialogs, and the current file that Save writes to again without a dialog.
#pragma once

namespace keza {

// save 0: Open; 1: Save As.
void OpenOrSaveAs(int save);
// Shows the open (save 0) or save (save 1) dialog on buffer (512 characters, holding
// the proposed name). Nonzero when a name was chosen; it is then in buffer.
int PromptForFileName(wchar_t* buffer, int save);
// Save: writes to currentFilePath when the game has a file, else as Save As.
void SaveCurrentFile();

}  // namespace keza
