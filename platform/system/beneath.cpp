// Device paths resolved beneath the root's descriptor. A folder is reached with
// openat2 (RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS) where the kernel has it; when it
// has not, or when a name is not there as written, the path is walked one component
// at a time with O_NOFOLLOW, each name looked up in the folder opened before it, which
// is where names are found whatever their case. Files are opened by their name in a
// folder held open, without following a symlink and without blocking on a FIFO, and
// checked with fstat on the descriptor that is then read or written.
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#if defined(__linux__) && __has_include(<linux/openat2.h>) && defined(SYS_openat2)
#include <linux/openat2.h>
#define KEZA_HAVE_OPENAT2 1
#endif

#include "platform/base_internal.h"
#include "platform/system/root.h"

namespace device {

namespace {

// The longest host path the device hands to another program.
constexpr size_t kMaxHostPath = 4096;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

wchar_t Fold(wchar_t c, bool fullWidth) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    // FULLWIDTH LATIN CAPITAL LETTER A..Z to the small ones, as the Japanese handheld folds them.
    if (fullWidth && c >= 0xFF21 && c <= 0xFF3A) return static_cast<wchar_t>(c + 0x20);
    return c;
}

bool FoldsFullWidth() { return CurrentProfile().locale == Locale::Japanese; }

bool IsUtf8(const std::string& text, std::wstring& wide) {
    wide = FromUtf8(text);
    return ToUtf8(wide) == text;
}

#ifdef KEZA_HAVE_OPENAT2
// The kernel (or a filter in front of it) has no openat2; any thread may find out.
std::atomic<bool> openat2Missing{false};

int OpenBeneath(int root, const std::string& relative) {
    if (openat2Missing) return -1;
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
    if (fd < 0 && (errno == ENOSYS || errno == EPERM)) openat2Missing = true;
    return static_cast<int>(fd);
}
#endif

// The folder of the first count components; the walk decides whenever openat2 does
// not take the path as written.
Descriptor OpenFolderOf(const std::vector<std::string>& parts, size_t count) {
    Descriptor folder = OpenRoot();
    if (!folder.Valid() || count == 0) return folder;
#ifdef KEZA_HAVE_OPENAT2
    std::string relative;
    for (size_t i = 0; i < count; ++i) relative += (i == 0 ? "" : "/") + parts[i];
    if (const int fd = OpenBeneath(folder.Get(), relative); fd >= 0) return Descriptor(fd);
#endif
    for (size_t i = 0; i < count; ++i) {
        bool exists = false;
        const std::string name = EntryName(folder.Get(), parts[i], exists);
        folder = Descriptor(openat(folder.Get(), name.c_str(), kFolderFlags));
        if (!folder.Valid()) return folder;
    }
    return folder;
}

}  // namespace

bool SplitDevicePath(const std::wstring& devicePath, std::vector<std::string>& parts) {
    parts.clear();
    if (devicePath.empty() || devicePath[0] != L'\\') return false;
    if (devicePath.find(L'\0') != std::wstring::npos) return false;
    std::wstring part;
    auto take = [&]() {
        if (part.empty() || part == L".") {
        } else if (part == L"..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else {
            parts.push_back(ToUtf8(part));
        }
        part.clear();
        return true;
    };
    for (wchar_t c : devicePath) {
        // The host would take a slash as a separator too, so it is one here.
        if (c == L'\\' || c == L'/') {
            if (!take()) return false;
        } else {
            part += c;
        }
    }
    return take();
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    // Folding keeps each character's UTF-8 length, so names of other lengths differ.
    if (a.size() != b.size()) return false;
    std::wstring wideA;
    std::wstring wideB;
    if (!IsUtf8(a, wideA) || !IsUtf8(b, wideB) || wideA.size() != wideB.size()) return a == b;
    const bool fullWidth = FoldsFullWidth();
    for (size_t i = 0; i < wideA.size(); ++i) {
        if (Fold(wideA[i], fullWidth) != Fold(wideB[i], fullWidth)) return false;
    }
    return true;
}

std::string EntryName(int folder, const std::string& name, bool& exists) {
    struct stat info;
    exists = fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists || errno != ENOENT) return name;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return name;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return name;
    }
    std::string found;
    while (const dirent* entry = readdir(entries)) {
        const std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        if ((found.empty() || candidate < found) && SameNameIgnoringCase(candidate, name)) found = candidate;
    }
    closedir(entries);
    if (found.empty()) return name;
    exists = true;
    return found;
}

bool FindEntry(const std::wstring& devicePath, Entry& entry) {
    std::vector<std::string> parts;
    if (!RootHeld()) {
        errno = EACCES;
        return false;
    }
    if (!SplitDevicePath(devicePath, parts) || parts.empty()) {
        errno = ENOENT;
        return false;
    }
    entry.folder = OpenFolderOf(parts, parts.size() - 1);
    if (!entry.folder.Valid()) return false;
    entry.name = EntryName(entry.folder.Get(), parts.back(), entry.exists);
    return true;
}

Descriptor OpenFolder(const std::wstring& devicePath) {
    std::vector<std::string> parts;
    if (!RootHeld()) {
        errno = EACCES;
        return Descriptor();
    }
    if (!SplitDevicePath(devicePath, parts)) {
        errno = ENOENT;
        return Descriptor();
    }
    return OpenFolderOf(parts, parts.size());
}

bool StatPath(const std::wstring& devicePath, struct stat& info) {
    std::vector<std::string> parts;
    if (RootHeld() && SplitDevicePath(devicePath, parts) && parts.empty()) {
        Descriptor root = OpenRoot();
        return root.Valid() && fstat(root.Get(), &info) == 0;
    }
    Entry entry;
    if (!FindEntry(devicePath, entry)) return false;
    if (!entry.exists) {
        errno = ENOENT;
        return false;
    }
    return fstatat(entry.folder.Get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

Descriptor OpenRegularAt(int folder, const std::string& name, int flags) {
    Descriptor file(openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    if (!file.Valid()) return file;
    struct stat info;
    if (fstat(file.Get(), &info) != 0) return Descriptor();
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return Descriptor();
    }
    // A regular file never blocks; its later reads and writes are the usual ones.
    const int status = fcntl(file.Get(), F_GETFL);
    if (status >= 0) fcntl(file.Get(), F_SETFL, status & ~O_NONBLOCK);
    return file;
}

Descriptor OpenFile(const std::wstring& devicePath, Access access) {
    Entry entry;
    if (!FindEntry(devicePath, entry)) return Descriptor();
    if (access == Access::Read && !entry.exists) {
        errno = ENOENT;
        return Descriptor();
    }
    const int flags = access == Access::Read    ? O_RDONLY
                      : access == Access::Write ? O_WRONLY | O_CREAT
                                                : O_WRONLY | O_CREAT | O_APPEND;
    Descriptor file = OpenRegularAt(entry.folder.Get(), entry.name, flags);
    // Emptied only once it is known to be a regular file.
    if (file.Valid() && access == Access::Write && ftruncate(file.Get(), 0) != 0) return Descriptor();
    return file;
}

bool HostPath(const std::wstring& devicePath, std::string& hostPath) {
    std::vector<std::string> parts;
    if (!RootHeld() || !SplitDevicePath(devicePath, parts)) return false;
    Descriptor folder = OpenRoot();
    if (!folder.Valid()) return false;
    std::string path = RealRoot();
    size_t i = 0;
    // Down through the entries that exist; whatever follows them does not exist yet.
    for (; i < parts.size(); ++i) {
        bool exists = false;
        const std::string name = EntryName(folder.Get(), parts[i], exists);
        if (!exists) break;
        struct stat info;
        if (fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode)) {
            return false;
        }
        path += "/" + name;
        if (!S_ISDIR(info.st_mode)) {
            ++i;
            break;
        }
        folder = Descriptor(openat(folder.Get(), name.c_str(), kFolderFlags));
        if (!folder.Valid()) return false;
    }
    for (; i < parts.size(); ++i) path += "/" + parts[i];
    if (path.size() > kMaxHostPath) return false;
    hostPath = path;
    return true;
}

}  // namespace device
