// Top-level windows seen across processes on one device root. Each process keeps the
// titles of its top-level windows, one UTF-8 line each, in root/.device/windows/<pid>,
// and listens for foreground requests on a datagram socket in Linux's abstract
// namespace named after a hash of the root's real path and its pid, so processes on
// other roots never meet. The socket is non-blocking and bound at ResetSystem.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "platform/base_internal.h"
#include "platform/system/system_state.h"

namespace device {

namespace {

std::vector<std::string> titles;  // this process's published titles, UTF-8
int requestSocket = -1;

std::string WindowsFolder() { return Root() + "/.device/windows"; }

std::string WindowFile(long processId) { return WindowsFolder() + "/" + std::to_string(processId); }

void WriteWindowFile() {
    const std::string path = WindowFile(getpid());
    if (titles.empty()) {
        unlink(path.c_str());
        return;
    }
    // Written aside and renamed, so that a reader never sees half a file.
    const std::string aside = path + ".new";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        for (const std::string& title : titles) out << title << '\n';
        if (!out) return;
    }
    rename(aside.c_str(), path.c_str());
}

bool Alive(long processId) { return kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM; }

bool HoldsTitle(long processId, const std::string& title) {
    std::ifstream in(WindowFile(processId), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line == title) return true;
    }
    return false;
}

socklen_t RequestAddress(long processId, sockaddr_un& address) {
    std::string realRoot = Root();
    if (char* resolved = realpath(realRoot.c_str(), nullptr)) {
        realRoot = resolved;
        free(resolved);
    }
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
    DIR* folder = opendir(WindowsFolder().c_str());
    if (folder == nullptr) return false;
    const std::string utf8 = ToUtf8(title);
    const long self = getpid();
    long found = -1;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        long candidate = strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || candidate <= 0 || candidate == self) continue;
        // The lowest matching pid, so that the answer does not hang on directory order.
        if ((found < 0 || candidate < found) && Alive(candidate) && HoldsTitle(candidate, utf8)) {
            found = candidate;
        }
    }
    closedir(folder);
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
