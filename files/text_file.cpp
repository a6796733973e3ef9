// Line reads and replacement writes for the game's text files (puzzle files and the
// settings file). A replacement is written to "<path>.tmp" and renamed onto the path
// only after the last write and the close succeeded, so a save that fails part way
// (a full or read-only store) leaves the old file whole and no temporary behind.
#include "files/text_file.h"

#include <cwchar>

#include "platform/device.h"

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
    wmemcpy(replacement.temporaryPath, path, length);
    wmemcpy(replacement.temporaryPath + length, kReplacementSuffix, kReplacementSuffixLength + 1);
    replacement.file = _wfopen(replacement.temporaryPath, L"w");
    return replacement.file != nullptr;
}

bool FinishReplacement(ReplacementFile& replacement) {
    if (replacement.file == nullptr) return false;
    const bool written = ferror(replacement.file) == 0;
    const bool closed = fclose(replacement.file) == 0;
    replacement.file = nullptr;
    if (written && closed &&
        MoveFileExW(replacement.temporaryPath, replacement.path, MOVEFILE_REPLACE_EXISTING)) {
        return true;
    }
    DeleteFileW(replacement.temporaryPath);
    return false;
}

}  // namespace keza
