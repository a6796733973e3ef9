// Renaming and deleting device files. Both paths of a rename must stay inside the
// device root; a rename onto an existing file replaces it only when asked to, and
// then in one step (rename(2)), so a reader sees the old file or the new one. Each
// change that was made is told to the file listener.
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base_internal.h"
#include "platform/system/system.h"

namespace {

std::function<void()> fileListener;

void FilesChanged() {
    if (fileListener) fileListener();
}

}  // namespace

namespace device {

void SetFileListener(std::function<void()> listener) { fileListener = std::move(listener); }

}  // namespace device

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags) {
    std::string from;
    std::string to;
    if (existing == nullptr || replacement == nullptr || !device::HostPath(existing, from) ||
        !device::HostPath(replacement, to)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct stat info;
    if (lstat(from.c_str(), &info) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && lstat(to.c_str(), &info) == 0) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    FilesChanged();
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
    std::string hostPath;
    struct stat info;
    if (path == nullptr || !device::HostPath(path, hostPath) || lstat(hostPath.c_str(), &info) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (S_ISDIR(info.st_mode) || unlink(hostPath.c_str()) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    FilesChanged();
    return TRUE;
}
