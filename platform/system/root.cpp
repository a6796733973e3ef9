// The device root: opened by its host path when the device starts and held by that
// descriptor from then on, its lock (".device/root.lock", an exclusive flock that the
// kernel lets go of when the program ends) and the folders the device makes in it.
// Only the program that holds the lock reaches the root's files; a second program
// still reaches ".device", which is how it finds the first one's window.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base_internal.h"
#include "platform/system/root.h"
#include "platform/system/system_state.h"

namespace device {

namespace {

constexpr char kDeviceFolder[] = ".device";
constexpr char kLockFile[] = "root.lock";
// Made in a root this program holds; each path is made one folder at a time.
const std::vector<std::string> kRootFolders[] = {
    {"Program Files", "Keza"}, {"My Documents"}, {kDeviceFolder, "windows"}};

std::string root;      // the root's host path, absolute
std::string realRoot;  // the same with every symlink resolved, for HostPath
int rootFolder = -1;
int rootLock = -1;
RootStatus status = RootStatus::Unusable;
std::string problem;

void CloseRoot() {
    // Closing, never LOCK_UN: a forked child holds the same open file and must not
    // take its parent's lock away by letting go of its copy.
    if (rootLock >= 0) close(rootLock);
    if (rootFolder >= 0) close(rootFolder);
    rootLock = -1;
    rootFolder = -1;
}

// The folder name of parent, made when missing: an existing entry of that name in
// another case is the folder.
Descriptor MakeFolderAt(int parent, const std::string& name) {
    bool exists = false;
    const std::string entry = EntryName(parent, name, exists);
    if (!exists && mkdirat(parent, entry.c_str(), 0755) != 0 && errno != EEXIST) return Descriptor();
    return Descriptor(openat(parent, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

void MakeRootFolders() {
    for (const std::vector<std::string>& path : kRootFolders) {
        Descriptor folder = OpenRoot();
        for (const std::string& name : path) {
            if (!folder.Valid()) break;
            folder = MakeFolderAt(folder.Get(), name);
        }
    }
}

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Takes the root's lock; the status says whether it is this program's.
void LockRoot() {
    Descriptor device = OpenDeviceFolder();
    if (!device.Valid()) {
        problem = Reason("cannot open its folder .device");
        return;
    }
    Descriptor lock = OpenRegularAt(device.Get(), kLockFile, O_RDWR | O_CREAT);
    // A read-only root can still be locked, through the file an earlier run made.
    if (!lock.Valid() && (errno == EROFS || errno == EACCES)) lock = OpenRegularAt(device.Get(), kLockFile, O_RDONLY);
    if (!lock.Valid()) {
        problem = Reason("cannot open its lock .device/root.lock");
        return;
    }
    if (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            status = RootStatus::InUse;
            problem = "it is in use by another program";
        } else {
            problem = Reason("its lock .device/root.lock cannot be taken");
        }
        return;
    }
    rootLock = lock.Release();
    status = RootStatus::Held;
    problem.clear();
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

void ResetPaths(const Profile& profile) {
    CloseRoot();
    std::filesystem::path folder(profile.root.empty() ? DefaultRoot() : profile.root);
    std::error_code error;
    folder = std::filesystem::absolute(folder, error).lexically_normal();
    root = folder.string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    realRoot = root;
    status = RootStatus::Unusable;
    // The root's own path is the user's choice: it is the one path followed as given.
    std::filesystem::create_directories(folder, error);
    rootFolder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFolder < 0) {
        problem = Reason("cannot open it");
        return;
    }
    if (char* resolved = realpath(root.c_str(), nullptr)) {
        realRoot = resolved;
        free(resolved);
    }
    LockRoot();
    if (status == RootStatus::Held) MakeRootFolders();
}

std::string Root() {
    if (root.empty()) return CurrentProfile().root.empty() ? DefaultRoot() : CurrentProfile().root;
    return root;
}

std::string RealRoot() { return realRoot.empty() ? Root() : realRoot; }

RootStatus CurrentRootStatus() { return status; }

std::string RootProblem() { return problem; }

bool RootHeld() { return status == RootStatus::Held; }

Descriptor OpenRoot() {
    if (rootFolder < 0) {
        errno = ENOENT;
        return Descriptor();
    }
    return Descriptor(openat(rootFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Descriptor OpenDeviceFolder(const std::string& below) {
    Descriptor root = OpenRoot();
    if (!root.Valid()) return root;
    Descriptor device = MakeFolderAt(root.Get(), kDeviceFolder);
    if (below.empty() || !device.Valid()) return device;
    return MakeFolderAt(device.Get(), below);
}

}  // namespace device
