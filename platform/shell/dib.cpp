// SHLoadDIBitmap: a BMP file on a device path, decoded by the drawing part.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/internal.h"
#include "platform/shell/shell.h"

namespace {

// Far beyond any glyph strip; a larger file is not read into memory.
constexpr std::streamoff kMaxBitmapFile = 64 * 1024 * 1024;

}  // namespace

HBITMAP SHLoadDIBitmap(LPCWSTR path) {
    std::string hostPath;
    if (path == nullptr || !device::HostPath(path, hostPath)) return nullptr;
    std::error_code error;
    if (!std::filesystem::is_regular_file(hostPath, error)) return nullptr;
    std::ifstream file(hostPath, std::ios::binary | std::ios::ate);
    if (!file) return nullptr;
    std::streamoff size = file.tellg();
    if (size <= 0 || size > kMaxBitmapFile) return nullptr;
    std::vector<char> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(bytes.data(), size)) return nullptr;
    return device::BitmapFromBmp(bytes.data(), bytes.size());
}
