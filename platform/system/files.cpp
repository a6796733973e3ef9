// Renaming, deleting and temporary files on the device, each path reached beneath the
// root by descriptor. A rename moves regular files only; onto an existing file it
// replaces it only when asked to, and then in one step (an exchange of the two entries
// where the file system has it, else renameat), so a reader sees the old file or the
// new one. With MOVEFILE_WRITE_THROUGH the file is flushed to the disk
// before the rename and its folder after it. GetTempFileNameW makes a file of a name
// unused in its folder, "<prefix><4 hex digits>.TMP" as on the handheld, with O_EXCL;
// the first time the device makes one in a folder it removes the temporaries of that
// prefix an earlier run left there (a run on the same root, which only one program
// holds at a time, so nothing else can be writing them). Each change that was made is
// told to the file listener.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <random>
#include <set>
#include <utility>

#include "platform/base_internal.h"
#include "platform/system/root.h"
#include "platform/system/system.h"
#include "platform/system/system_state.h"

namespace {

constexpr size_t kPrefixLength = 3;
constexpr UINT kMaxUnique = 0xFFFF;
constexpr wchar_t kTemporaryExtension[] = L".TMP";

std::function<void()> fileListener;
// Folders whose left-over temporaries were removed since the device started.
std::set<std::pair<dev_t, ino_t>> sweptFolders;

void FilesChanged() {
    if (fileListener) fileListener();
}

DWORD ErrorOf(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case EIO: return ERROR_WRITE_FAULT;
        default: return ERROR_ACCESS_DENIED;
    }
}

BOOL Failed(DWORD error) {
    SetLastError(error);
    return FALSE;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "<prefix>XXXX.TMP" in any case.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    const std::string extension = device::ToUtf8(kTemporaryExtension);
    if (name.size() != prefix.size() + 4 + extension.size()) return false;
    for (size_t i = prefix.size(); i < prefix.size() + 4; ++i) {
        if (!IsHexDigit(name[i])) return false;
    }
    return device::SameNameIgnoringCase(name.substr(0, prefix.size()), prefix) &&
           device::SameNameIgnoringCase(name.substr(prefix.size() + 4), extension);
}

// Every name of the folder; the temporaries of prefix are removed from it first, once
// a device start.
std::vector<std::string> NamesAfterSweep(int folder, const std::string& prefix) {
    std::vector<std::string> names;
    struct stat info;
    const bool sweep = fstat(folder, &info) == 0 && sweptFolders.insert({info.st_dev, info.st_ino}).second;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0) close(listing);
        return names;
    }
    bool removed = false;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat kind;
        if (sweep && IsTemporaryName(name, prefix) && fstatat(folder, name.c_str(), &kind, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISDIR(kind.st_mode) && unlinkat(folder, name.c_str(), 0) == 0) {
            removed = true;
            continue;
        }
        names.push_back(name);
    }
    closedir(entries);
    if (removed) FilesChanged();
    return names;
}

int RenameWithoutReplacing(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
#ifdef RENAME_NOREPLACE
    const int result = renameat2(fromFolder, fromName.c_str(), toFolder, toName.c_str(), RENAME_NOREPLACE);
    if (result == 0 || errno != EINVAL) return result;
#endif
    // Where the file system cannot refuse to replace, the caller's check is all there is.
    return renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str());
}

// The folder's entry of that name is the file described by file.
bool Holds(int folder, const std::string& name, const struct stat& file) {
    struct stat now;
    return fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == file.st_dev &&
           now.st_ino == file.st_ino;
}

// Moves from over the existing entry to. Where the file system exchanges two entries in
// one step, it does that and only then removes the old file, now under from's name: when
// what arrived at to is not the file that was checked (something was swapped in for it
// meanwhile), the two are exchanged back, so the old file stays where it was.
int ReplaceEntry(const device::Entry& from, const device::Entry& to, [[maybe_unused]] const struct stat& moved) {
#ifdef RENAME_EXCHANGE
    const int exchanged =
        renameat2(from.folder.Get(), from.name.c_str(), to.folder.Get(), to.name.c_str(), RENAME_EXCHANGE);
    if (exchanged == 0) {
        if (!Holds(to.folder.Get(), to.name, moved)) {
            renameat2(from.folder.Get(), from.name.c_str(), to.folder.Get(), to.name.c_str(), RENAME_EXCHANGE);
            unlinkat(from.folder.Get(), from.name.c_str(), 0);  // what was swapped in, never what it points to
            errno = EACCES;
            return -1;
        }
        unlinkat(from.folder.Get(), from.name.c_str(), 0);
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return exchanged;
#endif
    return renameat(from.folder.Get(), from.name.c_str(), to.folder.Get(), to.name.c_str());
}

std::wstring TemporaryName(const std::wstring& prefix, UINT unique) {
    wchar_t digits[8];
    std::swprintf(digits, 8, L"%04X", unique & kMaxUnique);
    return prefix + digits + kTemporaryExtension;
}

bool GoodPrefix(const std::wstring& prefix) {
    for (wchar_t c : prefix) {
        if (c < 0x20 || c == L'\\' || c == L'/' || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

namespace device {

void SetFileListener(std::function<void()> listener) { fileListener = std::move(listener); }

void ResetTemporaryFiles() { sweptFolders.clear(); }

}  // namespace device

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags) {
    device::Entry from;
    device::Entry to;
    if (existing == nullptr || replacement == nullptr || !device::FindEntry(existing, from) ||
        !device::FindEntry(replacement, to)) {
        return Failed(ERROR_PATH_NOT_FOUND);
    }
    if (!from.exists) return Failed(ERROR_FILE_NOT_FOUND);
    device::Descriptor file = device::OpenRegularAt(from.folder.Get(), from.name, O_RDONLY);
    if (!file.Valid()) return Failed(errno == ENOENT || errno == ELOOP ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    struct stat moved;
    if (fstat(file.Get(), &moved) != 0) return Failed(ERROR_ACCESS_DENIED);
    const bool writeThrough = (flags & MOVEFILE_WRITE_THROUGH) != 0;
    if (writeThrough && fsync(file.Get()) != 0) return Failed(ErrorOf(errno));
    // The name may have been given to something else while the file went to the disk.
    if (!Holds(from.folder.Get(), from.name, moved)) return Failed(ERROR_FILE_NOT_FOUND);

    struct stat fromFolder {};
    struct stat toFolder {};
    if (fstat(from.folder.Get(), &fromFolder) == 0 && fstat(to.folder.Get(), &toFolder) == 0 &&
        fromFolder.st_dev == toFolder.st_dev && fromFolder.st_ino == toFolder.st_ino && from.name == to.name) {
        SetLastError(ERROR_SUCCESS);  // onto itself: nothing to move
        return TRUE;
    }
    int renamed = -1;
    if (to.exists) {
        struct stat target;
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return Failed(ERROR_ALREADY_EXISTS);
        if (fstatat(to.folder.Get(), to.name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(target.st_mode)) {
            return Failed(ERROR_ACCESS_DENIED);
        }
        renamed = ReplaceEntry(from, to, moved);
    } else {
        renamed = RenameWithoutReplacing(from.folder.Get(), from.name, to.folder.Get(), to.name);
        if (renamed != 0 && errno == EEXIST) {
            if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return Failed(ERROR_ALREADY_EXISTS);
            renamed = ReplaceEntry(from, to, moved);
        }
    }
    if (renamed != 0) return Failed(ErrorOf(errno == ENOENT ? EACCES : errno));
    FilesChanged();
    // The entry now at the target must be the file that was checked: anything swapped in
    // for it meanwhile has taken its place, and the move did not do what was asked.
    if (!Holds(to.folder.Get(), to.name, moved)) return Failed(ERROR_ACCESS_DENIED);
    if (writeThrough) {
        if (fsync(to.folder.Get()) != 0 && errno != EINVAL) return Failed(ErrorOf(errno));
        const bool sameFolder = fromFolder.st_dev == toFolder.st_dev && fromFolder.st_ino == toFolder.st_ino;
        if (!sameFolder && fsync(from.folder.Get()) != 0 && errno != EINVAL) return Failed(ErrorOf(errno));
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
    device::Entry entry;
    if (path == nullptr || !device::FindEntry(path, entry) || !entry.exists) return Failed(ERROR_FILE_NOT_FOUND);
    struct stat info;
    if (fstatat(entry.folder.Get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return Failed(ERROR_FILE_NOT_FOUND);
    }
    // The entry itself goes, a symlink included, never what a symlink points to.
    if (S_ISDIR(info.st_mode) || unlinkat(entry.folder.Get(), entry.name.c_str(), 0) != 0) {
        return Failed(ERROR_ACCESS_DENIED);
    }
    FilesChanged();
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName) {
    if (pathName == nullptr || prefixString == nullptr || tempFileName == nullptr) {
        Failed(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t folderLength = wcsnlen(pathName, MAX_PATH);
    if (folderLength > device::kMaxTemporaryFolder) {
        Failed(ERROR_BUFFER_OVERFLOW);
        return 0;
    }
    const std::wstring prefix(prefixString, wcsnlen(prefixString, kPrefixLength));
    if (!GoodPrefix(prefix)) {
        Failed(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring folderPath(pathName, folderLength);
    device::Descriptor folder = device::OpenFolder(folderPath);
    if (!folder.Valid()) {
        Failed(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    if (folderPath.empty() || folderPath.back() != L'\\') folderPath += L'\\';
    auto give = [&](UINT number) {
        const std::wstring path = folderPath + TemporaryName(prefix, number);
        wmemcpy(tempFileName, path.c_str(), path.size() + 1);  // at most MAX_PATH characters
        SetLastError(ERROR_SUCCESS);
        return number;
    };
    // A number given is only formatted, as on the handheld: nothing is made.
    if (unique != 0) return give(unique & kMaxUnique);

    const std::vector<std::string> names = NamesAfterSweep(folder.Get(), device::ToUtf8(prefix));
    static std::random_device source;
    const UINT start = std::uniform_int_distribution<UINT>(1, kMaxUnique)(source);
    for (UINT step = 0; step < kMaxUnique; ++step) {
        const UINT number = (start - 1 + step) % kMaxUnique + 1;
        const std::string name = device::ToUtf8(TemporaryName(prefix, number));
        bool taken = false;
        for (const std::string& existing : names) taken = taken || device::SameNameIgnoringCase(existing, name);
        if (taken) continue;
        const int file = openat(folder.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) {
            Failed(ErrorOf(errno));
            return 0;
        }
        close(file);
        FilesChanged();
        return give(number);
    }
    Failed(ERROR_ALREADY_EXISTS);
    return 0;
}
