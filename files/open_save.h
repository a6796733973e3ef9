// The Open, Save and Save As commands: the proposed time-stamped name, the device's
// file dialogs, and the current file that Save writes to again without a dialog.
#pragma once

#include "platform/device.h"

namespace keza {

// What OpenOrSaveAs, PromptForFileName and UseChosenFile do: open a file, or save the
// game to one (kSaveFileAs; any other value opens).
constexpr int kOpenFile = 0;
constexpr int kSaveFileAs = 1;

void OpenOrSaveAs(int save);
// Shows the open or the save dialog on buffer (512 characters, holding the proposed
// name). TRUE when a name was chosen; it is then in buffer. FALSE otherwise.
int PromptForFileName(wchar_t* buffer, int save);
// Save: writes to currentFilePath when the game has a file, else as Save As. A save
// that fails shows the message IDS_SAVE_FAILED + languageOffset; the file stays the
// game's file, so that Save can try it again.
void SaveCurrentFile();

// The parts of OpenOrSaveAs.
// The proposed name into buffer (kPathCapacity characters): string
// IDS_DEFAULT_FILE_NAME + languageOffset formatted with the local time, year first in
// Japanese (けざYYYYMMDD_hhmmss), month first in English (KezaMMDDYYYY_hhmmss).
void FormatDefaultFileName(wchar_t* buffer);
// The dialogs' record for buffer, the same for both dialogs.
void FillFileDialogRecord(OPENFILENAMEW* record, wchar_t* buffer);
// After a dialog was confirmed with name: kSaveFileAs writes the game there;
// kOpenFile opens it with OpenPuzzleFile (files/puzzle_file.h). currentFilePath then
// takes the name (with the extension the rule added) after a save and after a load
// that loaded the file; a load that ended in a new game leaves it as the new game set
// it, empty. A save that fails shows the message IDS_SAVE_FAILED + languageOffset and
// leaves currentFilePath as it was.
void UseChosenFile(wchar_t* name, int save);

}  // namespace keza
