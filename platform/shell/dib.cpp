// SHLoadDIBitmap: a BMP file on a device path, read through the descriptor the device
// opened it by (a regular file only) and decoded by the drawing part.
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/internal.h"
#include "platform/shell/shell.h"
#include "platform/system/root.h"

namespace {

// Far beyond any glyph strip; a larger file is not read into memory.
constexpr off_t kMaxBitmapFile = 64 * 1024 * 1024;

bool ReadAll(int file, std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(file, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

HBITMAP SHLoadDIBitmap(LPCWSTR path) {
    if (path == nullptr) return nullptr;
    const device::Descriptor file = device::OpenFile(path, device::Access::Read);
    struct stat info;
    if (!file.Valid() || fstat(file.Get(), &info) != 0) return nullptr;
    if (info.st_size <= 0 || info.st_size > kMaxBitmapFile) return nullptr;
    std::vector<char> bytes(static_cast<size_t>(info.st_size));
    if (!ReadAll(file.Get(), bytes)) return nullptr;
    return device::BitmapFromBmp(bytes.data(), bytes.size());
}
