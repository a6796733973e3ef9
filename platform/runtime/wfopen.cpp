// _wfopen on device paths, for the host C library's wide text calls. The program
// writes ASCII text, straight to the host file, LF as the line end. Reading takes the
// file's bytes, drops every CR before an LF, so LF and CRLF files read alike, and
// hands them to a wide stream that reads them in the device's code page
// (code_page.h). Files are opened beneath the device root by descriptor, regular
// files only (platform/system/root.h).
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "platform/base_internal.h"
#include "platform/runtime/code_page.h"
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
    if (readFailed) return nullptr;
    return device::OpenWideReader(device::DecodeCodePage(text, device::CodePageOf(device::CurrentProfile().locale)));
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
