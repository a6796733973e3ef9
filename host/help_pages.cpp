// Writing the help pages into the device's program folder, reached beneath the root
// by descriptor like every device file; every later step works relative to that open
// folder, so a symlink swapped in meanwhile leads nowhere. A page keeps the name of an
// existing file that differs from it only in case. A page is written by durable
// replacement (platform/system/root.h), so a reader sees the old page or the new one,
// never half of one. A program that does not hold the root writes nothing.
#include "host/help_pages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/program_folder.h"
#include "platform/system/root.h"

namespace host {

namespace {

constexpr size_t kReadChunk = 4096;

bool Refuse(const std::string& what) {
    std::fprintf(stderr, "keza: the help pages were not put in %s: %s\n", kProgramFolderText, what.c_str());
    return false;
}

// True when the folder holds a regular file of that name with exactly these bytes.
// A symlink is never opened: it does not count as the page.
bool SameFile(int folder, const std::string& name, const unsigned char* data, size_t size) {
    const device::Descriptor file = device::OpenRegularAt(folder, name, O_RDONLY);
    if (!file.Valid()) return false;
    struct stat info;
    bool same = fstat(file.Get(), &info) == 0 && static_cast<size_t>(info.st_size) == size;
    size_t offset = 0;
    unsigned char chunk[kReadChunk];
    while (same) {
        const ssize_t got = read(file.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            same = got == 0 && offset == size;
            break;
        }
        const size_t count = static_cast<size_t>(got);
        same = offset + count <= size && std::memcmp(chunk, data + offset, count) == 0;
        offset += count;
    }
    return same;
}

bool WritePage(int folder, const device::ResourceEntry& page) {
    bool exists = false;
    const std::string name = device::EntryName(folder, page.name, exists);
    if (SameFile(folder, name, page.data, page.size)) return true;
    std::string error;
    if (!device::ReplaceFileAt(folder, name, std::string(reinterpret_cast<const char*>(page.data), page.size), error)) {
        return Refuse(error);
    }
    return true;
}

}  // namespace

bool InstallHelpPages() {
    // The program that holds the root keeps its pages; the host says why the root is not held.
    if (!device::RootHeld()) return false;
    const device::Descriptor folder = device::OpenFolder(kProgramFolder);
    if (!folder.Valid()) return Refuse(errno == ELOOP || errno == ENOTDIR ? "the folder leads out of the device root"
                                                                          : std::strerror(errno));
    bool installed = true;
    for (size_t i = 0; i < kHelpPageCount; ++i) {
        if (!WritePage(folder.Get(), kHelpPages[i])) installed = false;
    }
    return installed;
}

}  // namespace host
