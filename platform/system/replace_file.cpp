// Durable replacement of a whole file, for the files the device and its hosts write
// for themselves (the window files, the help pages, the desktop's settings). The new
// bytes go to a temporary of a name no other writer uses, ".<name>.<pid>-<random>.tmp",
// made with O_EXCL and never through a symlink; it is flushed to the disk, renamed
// over the file and the folder flushed after it. A temporary whose process has ended
// (it was killed while writing) is removed the next time its folder is written.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/system/root.h"

namespace device {

namespace {

constexpr char kTemporaryEnd[] = ".tmp";
constexpr size_t kRandomLength = 6;
constexpr int kAttempts = 16;
constexpr char kRandomCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomText() {
    static std::random_device source;
    std::uniform_int_distribution<size_t> pick(0, sizeof kRandomCharacters - 2);
    std::string text;
    for (size_t i = 0; i < kRandomLength; ++i) text += kRandomCharacters[pick(source)];
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The process that made the temporary, or 0 when the name is not one of them:
// "." name "." digits "-" kRandomLength characters ".tmp".
long TemporaryOwner(const std::string& name) {
    if (name.empty() || name[0] != '.' || !EndsWith(name, kTemporaryEnd)) return 0;
    const size_t randomStart = name.size() - (sizeof kTemporaryEnd - 1) - kRandomLength;
    if (randomStart < 3 || name[randomStart - 1] != '-') return 0;
    size_t digits = randomStart - 1;
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    if (digits == randomStart - 1 || digits < 2 || name[digits - 1] != '.') return 0;
    return std::strtol(name.c_str() + digits, nullptr, 10);
}

bool WriteAll(int file, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(file, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string& error, const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool ProcessAlive(long processId) {
    return processId > 0 && (kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM);
}

void RemoveStaleTemporaries(int folder) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(entries)) {
        const long owner = TemporaryOwner(entry->d_name);
        if (owner > 0 && owner != getpid() && !ProcessAlive(owner)) stale.push_back(entry->d_name);
    }
    closedir(entries);
    for (const std::string& name : stale) unlinkat(folder, name.c_str(), 0);
}

bool ReplaceFileAt(int folder, const std::string& name, const std::string& bytes, std::string& error) {
    RemoveStaleTemporaries(folder);
    std::string temporary;
    int file = -1;
    for (int attempt = 0; attempt < kAttempts && file < 0; ++attempt) {
        temporary = "." + name + "." + std::to_string(getpid()) + "-" + RandomText() + kTemporaryEnd;
        file = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0 && errno != EEXIST) break;
    }
    if (file < 0) return Fail(error, "cannot make a temporary file for " + name);
    bool written = WriteAll(file, bytes) && fsync(file) == 0;
    int failure = errno;
    if (close(file) != 0 && written) {
        written = false;
        failure = errno;
    }
    // rename replaces a file or a symlink of that name, never what a symlink points to.
    if (written && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        unlinkat(folder, temporary.c_str(), 0);
        errno = failure;
        return Fail(error, "cannot write " + name);
    }
    // The rename itself is kept only once the folder is on the disk.
    if (fsync(folder) != 0 && errno != EINVAL && errno != EROFS) {
        return Fail(error, "cannot flush the folder of " + name);
    }
    return true;
}

bool ReplaceHostFile(const std::string& hostPath, const std::string& bytes, std::string& error) {
    const size_t slash = hostPath.find_last_of('/');
    const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
    const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    if (name.empty()) {
        errno = EISDIR;
        return Fail(error, hostPath);
    }
    Descriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return Fail(error, "cannot open " + folderPath);
    return ReplaceFileAt(folder.Get(), name, bytes, error);
}

}  // namespace device
