// The device's file system as the device's parts and its hosts reach it: the root
// folder, opened once when the device starts and locked for this program alone, and
// every device path resolved beneath that descriptor one component at a time. No
// symbolic link is ever followed (a path through one is a missing file), only regular
// files are opened, and each check is made on the descriptor that is then used.
// Names are found whatever their case, as on the handheld: a name missing as written
// resolves to the entry of its folder that matches it with ASCII letters (and, on the
// Japanese device, full-width letters) folded; of several such entries the first in
// byte order of their UTF-8 names (capitals before small letters) is taken.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/types.h"

namespace device {

// The longest folder path GetTempFileNameW takes, as on the handheld: room is left for
// a backslash, the temporary's name and the terminator within MAX_PATH.
constexpr size_t kMaxTemporaryFolder = MAX_PATH - 14;

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_ = -1;
};

// ---- the root (root.cpp) ----

// A descriptor of the root folder of its own; invalid when the device has no root.
Descriptor OpenRoot();
// The device's own folder below the root: ".device" for an empty below, else
// ".device/<below>"; made when missing, never through a symlink. Reached whether or
// not this program holds the root, so that a second program finds the first.
Descriptor OpenDeviceFolder(const std::string& below = std::string());
// The root belongs to this program (its lock is held): only then are the device's
// files reached. A second program on the root, or one that could not take the lock,
// finds every file missing.
bool RootHeld();
// The root's host path with its symlinks resolved, as it was when the device started.
std::string RealRoot();

// ---- paths beneath the root (beneath.cpp) ----

// The components of a device path ("\" first, backslashes between; a slash counts as
// one), with "." and empty ones left out and ".." taken back. False for a relative
// path, a NUL, or ".." above the root.
bool SplitDevicePath(const std::wstring& devicePath, std::vector<std::string>& parts);

// The name under which the folder holds name: name itself when that entry exists (of
// any kind), else the first entry that matches it ignoring case, else name. exists
// tells whether an entry was found.
std::string EntryName(int folder, const std::string& name, bool& exists);
// Whether two names are the same ignoring case as the device folds it.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// A device path's last component: the open folder that holds it and its name there.
struct Entry {
    Descriptor folder;
    std::string name;     // the existing entry's own name, else the path's
    bool exists = false;  // an entry of that name (any kind, a symlink too) is there
};
// False (errno set) when the path is no device path, names the root, leads through a
// symlink or something other than a folder, its folder is missing, or the root is
// not held.
bool FindEntry(const std::wstring& devicePath, Entry& entry);
// The folder the path names; invalid (errno set) as for FindEntry, or when the entry
// is missing or no folder.
Descriptor OpenFolder(const std::wstring& devicePath);
// The entry's status, a symlink not followed; false when missing or unreachable.
bool StatPath(const std::wstring& devicePath, struct stat& info);

enum class Access { Read, Write, Append };
// A regular file of the folder, opened with flags (O_RDONLY or O_WRONLY, O_CREAT,
// O_APPEND ...) never following a symlink and without blocking on a FIFO, and kept
// only when fstat on the descriptor shows a regular file; errno is EINVAL for any
// other kind of file.
Descriptor OpenRegularAt(int folder, const std::string& name, int flags);
// A device file: Read opens an existing one, Write creates it or empties it, Append
// creates it and writes at its end. The descriptor blocks as usual once open.
Descriptor OpenFile(const std::wstring& devicePath, Access access);

// The host path of a device path, for what must be handed to another program by name
// (the browser's page): the root's real path and the entries' own names, then the
// components that do not exist yet. False as for FindEntry, and for a host path
// longer than the host takes.
bool HostPath(const std::wstring& devicePath, std::string& hostPath);

// ---- durable replacement (replace_file.cpp) ----

// Writes bytes to a new file of a unique name beside name (".<name>.<pid>-<random>.tmp"),
// flushes it to the disk, renames it over name and flushes the folder, so that name
// is the old file or the new one, whole, even after a crash. Temporaries that ended
// processes left in the folder are removed first. False with the reason in error.
bool ReplaceFileAt(int folder, const std::string& name, const std::string& bytes, std::string& error);
// The same for a file at a host path outside the device (the desktop's settings).
bool ReplaceHostFile(const std::string& hostPath, const std::string& bytes, std::string& error);
// Removes from the folder the temporaries of ReplaceFileAt whose process has ended.
void RemoveStaleTemporaries(int folder);
// True when the process exists (a signal could be sent to it).
bool ProcessAlive(long processId);

}  // namespace device
