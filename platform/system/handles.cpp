// Kernel object handles: named mutexes and the pseudo handles of started processes.
// A named mutex is an exclusive flock on .device/mutex-<name>.lock of the root, so every
// process on the same device root sees it and the lock goes when its holder closes
// the handle, resets the device or exits. A later creation gets a handle that holds
// nothing, with ERROR_ALREADY_EXISTS.
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <unordered_map>

#include "platform/base_internal.h"
#include "platform/system/root.h"
#include "platform/system/system.h"
#include "platform/system/system_state.h"

namespace device {

namespace {

constexpr DWORD kErrorInvalidHandle = 6;
// Longer names go by their hash: a host file name has at most 255 bytes.
constexpr size_t kMaxReadableName = 128;

struct KernelObject {
    int lockFile = -1;  // the held lock of a creating mutex handle, else -1
};

std::mutex guard;
// Never destroyed: a mutex handle lives as long as the process, and a program thread
// may still close a handle while the process's static objects are torn down.
std::unordered_map<HANDLE, KernelObject*>& handles = *new std::unordered_map<HANDLE, KernelObject*>;

HANDLE AddHandle(int lockFile) {
    auto* object = new KernelObject{lockFile};
    std::lock_guard<std::mutex> lock(guard);
    handles[object] = object;
    return object;
}

void Release(KernelObject* object) {
    // Closing, never LOCK_UN: a forked child holds the same open file and must not
    // take its parent's lock away by letting go of its copy.
    if (object->lockFile >= 0) close(object->lockFile);
    delete object;
}

// Letters, digits, '-' and '_' stay; every other byte of the UTF-8 name is %XX.
std::string LockFileName(const std::wstring& name) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = ToUtf8(name);
    std::string readable;
    for (unsigned char c : utf8) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            readable += static_cast<char>(c);
        } else {
            readable += '%';
            readable += kHex[c >> 4];
            readable += kHex[c & 0xF];
        }
    }
    if (readable.size() > kMaxReadableName) {
        char hashed[32];
        snprintf(hashed, sizeof hashed, "#%016llx", static_cast<unsigned long long>(StableHash(utf8)));
        readable = hashed;
    }
    return "mutex-" + readable + ".lock";
}

}  // namespace

HANDLE MakePseudoHandle() { return AddHandle(-1); }

void ResetHandles() {
    std::lock_guard<std::mutex> lock(guard);
    for (auto& entry : handles) Release(entry.second);
    handles.clear();
}

}  // namespace device

HANDLE CreateMutexW(LPVOID /*attributes*/, BOOL /*initialOwner*/, LPCWSTR name) {
    if (name == nullptr || name[0] == L'\0') {
        SetLastError(ERROR_SUCCESS);
        return device::AddHandle(-1);
    }
    // In the device's own folder, never through a symlink; on a read-only root the
    // file an earlier run made still takes the lock.
    const device::Descriptor folder = device::OpenDeviceFolder();
    const std::string lockName = device::LockFileName(name);
    device::Descriptor opened;
    if (folder.Valid()) opened = device::OpenRegularAt(folder.Get(), lockName, O_RDWR | O_CREAT);
    if (folder.Valid() && !opened.Valid() && (errno == EROFS || errno == EACCES)) {
        opened = device::OpenRegularAt(folder.Get(), lockName, O_RDONLY);
    }
    const int lockFile = opened.Release();
    if (lockFile < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Only a lock held elsewhere means the mutex exists; a file system without locks
    // lets every process run rather than none.
    if (flock(lockFile, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(lockFile);
        HANDLE handle = device::AddHandle(-1);
        SetLastError(ERROR_ALREADY_EXISTS);
        return handle;
    }
    SetLastError(ERROR_SUCCESS);
    return device::AddHandle(lockFile);
}

BOOL CloseHandle(HANDLE handle) {
    device::KernelObject* object = nullptr;
    {
        std::lock_guard<std::mutex> lock(device::guard);
        auto found = device::handles.find(handle);
        if (found != device::handles.end()) {
            object = found->second;
            device::handles.erase(found);
        }
    }
    if (object == nullptr) {
        SetLastError(device::kErrorInvalidHandle);
        return FALSE;
    }
    device::Release(object);
    return TRUE;
}
