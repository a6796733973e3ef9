// _wfopen on device paths, for the host C library's wide text calls. Files hold
// ASCII text. Writing goes straight to the host file, LF as the line end. Reading
// goes through an anonymous in-memory copy from which every CR before an LF has
// been dropped, so LF and CRLF files read alike; the copy is an ordinary file
// descriptor because glibc's wide-character reads need a real FILE, not a cookie.
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/internal.h"
#include "platform/runtime/runtime.h"
#include "platform/system/root.h"

namespace {

// Text files of the program are a few kilobytes; anything beyond this is refused
// rather than copied into memory.
constexpr off_t kMaxReadSize = 16 * 1024 * 1024;

// "r", "w" or "a", then any of "t" and "b", which change nothing on this host.
bool ParseMode(const wchar_t* mode, char& kind) {
    if (mode == nullptr) return false;
    if (mode[0] != L'r' && mode[0] != L'w' && mode[0] != L'a') return false;
    for (const wchar_t* p = mode + 1; *p != L'\0'; ++p) {
        if (*p != L't' && *p != L'b') return false;
    }
    kind = static_cast<char>(mode[0]);
    return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

int AnonymousFile() {
    int fd = memfd_create("keza-text", MFD_CLOEXEC);
    if (fd >= 0) return fd;
    FILE* spare = tmpfile();  // where memfd is not offered
    if (spare == nullptr) return -1;
    fd = dup(fileno(spare));
    fclose(spare);
    return fd;
}

FILE* OpenForReading(const wchar_t* path) {
    device::Descriptor opened = device::OpenFile(path, device::Access::Read);
    FILE* source = opened.Valid() ? fdopen(opened.Get(), "rb") : nullptr;
    if (source == nullptr) return nullptr;
    opened.Release();  // the stream closes it now
    struct stat info;
    if (fstat(fileno(source), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxReadSize) {
        fclose(source);
        return nullptr;
    }
    int copy = AnonymousFile();
    if (copy < 0) {
        fclose(source);
        return nullptr;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    bool carriageReturn = false;  // held back until the next byte shows whether it ends a line
    for (int c; (c = getc_unlocked(source)) != EOF;) {
        if (carriageReturn && c != '\n') text += '\r';
        carriageReturn = c == '\r';
        if (!carriageReturn) text += static_cast<char>(c);
    }
    if (carriageReturn) text += '\r';
    bool readFailed = ferror(source) != 0;
    fclose(source);
    if (readFailed || !WriteAll(copy, text.data(), text.size()) || lseek(copy, 0, SEEK_SET) != 0) {
        close(copy);
        return nullptr;
    }
    FILE* file = fdopen(copy, "r");
    if (file == nullptr) close(copy);
    return file;
}

}  // namespace

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    char kind = 0;
    if (path == nullptr || !ParseMode(mode, kind)) return nullptr;
    if (kind == 'r') return OpenForReading(path);
    device::Descriptor opened = device::OpenFile(path, kind == 'w' ? device::Access::Write : device::Access::Append);
    const char hostMode[] = {kind, '\0'};
    FILE* file = opened.Valid() ? fdopen(opened.Get(), hostMode) : nullptr;
    if (file != nullptr) opened.Release();
    return file;
}
