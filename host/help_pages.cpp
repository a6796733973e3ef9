// Writing the help pages into the device's program folder. The folder is resolved
// once inside the root and opened; every later step works relative to that open
// folder, so a symlink swapped in meanwhile leads nowhere. A page is written to a
// temporary file of this process and renamed over the old one, so a reader sees the
// old page or the new one, never half of one, and two hosts starting together agree.
#include "host/help_pages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base_control.h"

namespace host {

namespace {

constexpr wchar_t kProgramFolder[] = L"\\Program Files\\Keza";
constexpr char kProgramFolderText[] = "\\Program Files\\Keza";
constexpr size_t kReadChunk = 4096;

bool Refuse(const std::string& what) {
    std::fprintf(stderr, "keza: the help pages were not put in %s: %s\n", kProgramFolderText, what.c_str());
    return false;
}

// True when the folder holds a regular file of that name with exactly these bytes.
// A symlink is never opened: it does not count as the page.
bool SameFile(int folder, const char* name, const unsigned char* data, size_t size) {
    const int file = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return false;
    struct stat info;
    bool same = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) == size;
    size_t offset = 0;
    unsigned char chunk[kReadChunk];
    while (same) {
        const ssize_t got = read(file, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            same = got == 0 && offset == size;
            break;
        }
        const size_t count = static_cast<size_t>(got);
        same = offset + count <= size && std::memcmp(chunk, data + offset, count) == 0;
        offset += count;
    }
    close(file);
    return same;
}

bool WriteAll(int file, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(file, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool WritePage(int folder, const device::ResourceEntry& page) {
    if (SameFile(folder, page.name, page.data, page.size)) return true;
    const std::string temporary = "." + std::string(page.name) + "." + std::to_string(getpid()) + ".new";
    unlinkat(folder, temporary.c_str(), 0);
    const int file = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) return Refuse(std::string(page.name) + ": " + std::strerror(errno));
    bool written = WriteAll(file, page.data, page.size);
    int error = errno;
    if (close(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlinkat(folder, temporary.c_str(), 0);
        return Refuse(std::string(page.name) + ": " + std::strerror(error));
    }
    // Replaces a file or a symlink of that name, never what a symlink points to.
    if (renameat(folder, temporary.c_str(), folder, page.name) != 0) {
        const int renameError = errno;
        unlinkat(folder, temporary.c_str(), 0);
        return Refuse(std::string(page.name) + ": " + std::strerror(renameError));
    }
    return true;
}

}  // namespace

bool InstallHelpPages() {
    std::string hostFolder;
    if (!device::HostPath(kProgramFolder, hostFolder)) return Refuse("the folder leads out of the device root");
    // HostPath gave the folder's real path; O_NOFOLLOW keeps a symlink put in its
    // place since then from being opened.
    const int folder = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return Refuse(std::strerror(errno));
    bool installed = true;
    for (size_t i = 0; i < kHelpPageCount; ++i) {
        if (!WritePage(folder, kHelpPages[i])) installed = false;
    }
    close(folder);
    return installed;
}

}  // namespace host
