// The game's text files as the files part reads and writes them: one line read into a
// buffer of a given length, and a file written so that it replaces the one at its
// path only once complete. Paths are device paths of at most kPathCapacity - 1
// characters.
#pragma once

#include "files/puzzle_file.h"
#include "platform/device.h"

namespace keza {

// The first letters of the temporary files written beside the game's files.
constexpr wchar_t kTemporaryPrefix[] = L"kez";

// Reads the next line, at most length characters (its line feed included); the rest of
// a longer line is what the next read takes. A read that fails (the end of the file)
// leaves line empty, never holding the text of an earlier line. line has room for
// length + 1 characters.
void ReadTextLine(FILE* file, wchar_t* line, int length);

// A file being written in place of another: the temporary file beside it that it goes
// to, and the path it is to take once complete.
struct ReplacementFile {
    FILE* file;
    const wchar_t* path;
    wchar_t temporaryPath[MAX_PATH];
};

// Creates a temporary file of a name of its own in path's folder (GetTempFileNameW) and
// opens it for writing. False when path's folder is missing or too long for one, or the
// temporary cannot be made; nothing is left behind then.
bool OpenReplacement(const wchar_t* path, ReplacementFile& replacement);
// Closes the temporary and, when every write and the close succeeded, moves it onto
// its path in one step, on the disk before the move returns (the old file is replaced,
// never first removed). Otherwise the temporary is deleted and the file at path stays
// as it was. True when replaced.
bool FinishReplacement(ReplacementFile& replacement);

}  // namespace keza
