// Line reads and replacement writes for the game's text files (puzzle files and the
// settings file). A replacement is written to a temporary file that the device names
// uniquely in the target's folder, and moved onto the path with write-through only
// after the last write and the close succeeded, so a save that fails part way (a full
// or read-only store) leaves the old file whole and no temporary behind, and a power
// loss after it leaves the new file whole.
#include "files/text_file.h"

#include <cwchar>

namespace keza {

void ReadTextLine(FILE* file, wchar_t* line, int length) {
    if (fgetws(line, length + 1, file) == nullptr) line[0] = L'\0';
}

bool OpenReplacement(const wchar_t* path, ReplacementFile& replacement) {
    replacement.file = nullptr;
    replacement.path = path;
    replacement.temporaryPath[0] = L'\0';
    const size_t length = wcsnlen(path, kPathCapacity);
    if (length == 0 || length >= static_cast<size_t>(kPathCapacity)) return false;
    // The folder: everything before the last backslash, or the root for "\name".
    wchar_t folder[kPathCapacity];
    const wchar_t* last = wcsrchr(path, L'\\');
    if (last == nullptr) return false;
    const size_t folderLength = last == path ? 1 : static_cast<size_t>(last - path);
    wmemcpy(folder, path, folderLength);
    folder[folderLength] = L'\0';
    if (GetTempFileNameW(folder, kTemporaryPrefix, 0, replacement.temporaryPath) == 0) return false;
    replacement.file = _wfopen(replacement.temporaryPath, L"w");
    if (replacement.file != nullptr) return true;
    DeleteFileW(replacement.temporaryPath);
    return false;
}

bool FinishReplacement(ReplacementFile& replacement) {
    if (replacement.file == nullptr) return false;
    const bool written = ferror(replacement.file) == 0;
    const bool closed = fclose(replacement.file) == 0;
    replacement.file = nullptr;
    if (written && closed &&
        MoveFileExW(replacement.temporaryPath, replacement.path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(replacement.temporaryPath);
    return false;
}

}  // namespace keza
