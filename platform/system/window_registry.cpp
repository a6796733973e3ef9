// Top-level windows seen across processes on one device root. Each process keeps the
// titles of its top-level windows, one UTF-8 line each, in .device/windows/<pid> of the
// root (reached by descriptor, written by durable replacement), and listens for
// foreground requests on a datagram socket in Linux's abstract namespace named after a
// hash of the root's real path and its pid, so processes on other roots never meet.
// The socket is non-blocking and bound at ResetSystem. The files of processes that have
// ended are removed whenever the folder is read.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "platform/base_internal.h"
#include "platform/system/root.h"
#include "platform/system/system_state.h"

namespace device {

namespace {

std::vector<std::string> titles;  // this process's published titles, UTF-8
int requestSocket = -1;

constexpr char kWindowsFolder[] = "windows";
// Far more than the titles a program publishes; a larger file is not one of ours.
constexpr size_t kMaxWindowFile = 64 * 1024;

std::string WindowFile(long processId) { return std::to_string(processId); }

void WriteWindowFile() {
    const Descriptor folder = OpenDeviceFolder(kWindowsFolder);
    if (!folder.Valid()) return;
    if (titles.empty()) {
        unlinkat(folder.Get(), WindowFile(getpid()).c_str(), 0);
        return;
    }
    std::string text;
    for (const std::string& title : titles) text += title + '\n';
    std::string error;
    ReplaceFileAt(folder.Get(), WindowFile(getpid()), text, error);
}

bool HoldsTitle(int folder, long processId, const std::string& title) {
    const Descriptor file = OpenRegularAt(folder, WindowFile(processId), O_RDONLY);
    if (!file.Valid()) return false;
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(file.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || text.size() + static_cast<size_t>(got) > kMaxWindowFile) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.compare(start, end - start, title) == 0 && end - start == title.size()) return true;
        start = end + 1;
    }
    return false;
}

// The pid a window file is named after, or 0 for any other name.
long WindowFileOwner(const char* name) {
    char* end = nullptr;
    const long processId = strtol(name, &end, 10);
    return end != name && *end == '\0' && name[0] >= '1' && name[0] <= '9' ? processId : 0;
}

// The pids of the live processes that published windows; the files of ended ones go.
std::vector<long> LiveWindowOwners(int folder) {
    std::vector<long> live;
    std::vector<std::string> ended;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0) close(listing);
        return live;
    }
    while (const dirent* entry = readdir(entries)) {
        const long owner = WindowFileOwner(entry->d_name);
        if (owner <= 0) continue;
        if (ProcessAlive(owner)) {
            live.push_back(owner);
        } else {
            ended.push_back(entry->d_name);
        }
    }
    closedir(entries);
    for (const std::string& name : ended) unlinkat(folder, name.c_str(), 0);
    RemoveStaleTemporaries(folder);
    return live;
}

void RemoveEndedWindowFiles() {
    const Descriptor folder = OpenDeviceFolder(kWindowsFolder);
    if (folder.Valid()) LiveWindowOwners(folder.Get());
}

socklen_t RequestAddress(long processId, sockaddr_un& address) {
    const std::string realRoot = RealRoot();
    char name[64];
    int length = snprintf(name, sizeof name, "keza-device-%016llx-%ld",
                          static_cast<unsigned long long>(StableHash(realRoot)), processId);
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // A leading NUL puts the name in the abstract namespace: no file, gone with the socket.
    std::copy(name, name + length, address.sun_path + 1);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

}  // namespace

void ResetWindowRegistry() {
    RemoveEndedWindowFiles();
    if (requestSocket >= 0) close(requestSocket);
    requestSocket = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (requestSocket < 0) return;
    sockaddr_un address;
    socklen_t length = RequestAddress(getpid(), address);
    if (bind(requestSocket, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        close(requestSocket);
        requestSocket = -1;
    }
}

void PublishTopLevelWindow(const std::wstring& title) {
    const std::string utf8 = ToUtf8(title);
    if (std::find(titles.begin(), titles.end(), utf8) == titles.end()) titles.push_back(utf8);
    WriteWindowFile();
}

void WithdrawTopLevelWindows() {
    titles.clear();
    WriteWindowFile();
}

bool FindForeignWindow(const std::wstring& title, long& processId) {
    const Descriptor folder = OpenDeviceFolder(kWindowsFolder);
    if (!folder.Valid()) return false;
    const std::string utf8 = ToUtf8(title);
    const long self = getpid();
    long found = -1;
    for (long candidate : LiveWindowOwners(folder.Get())) {
        // The lowest matching pid, so that the answer does not hang on directory order.
        if (candidate != self && (found < 0 || candidate < found) && HoldsTitle(folder.Get(), candidate, utf8)) {
            found = candidate;
        }
    }
    if (found < 0) return false;
    processId = found;
    return true;
}

bool SendForegroundRequest(long processId) {
    int sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sender < 0) return false;
    sockaddr_un address;
    socklen_t length = RequestAddress(processId, address);
    const char request = 'F';
    ssize_t sent = sendto(sender, &request, 1, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), length);
    close(sender);
    return sent == 1;
}

int TakeForegroundRequests() {
    if (requestSocket < 0) return 0;
    int count = 0;
    char request;
    while (recv(requestSocket, &request, 1, MSG_DONTWAIT) >= 0) ++count;
    return count;
}

}  // namespace device
