// Bitmaps: decoding BMP bytes of any depth (stb_image reads the file) into 32-bit
// COLORREF pixels, plain 32-bit bitmaps, their surfaces, and GetObjectW's description
// of a bitmap or a font. A bitmap from BMP bytes remembers the file's bit depth. Bytes
// that are not a BMP file, or too few for the pixels the file declares, give none.
#include "stb_image.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/internal.h"

namespace device {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kDataOffsetOffset = 10;       // within the file header
constexpr size_t kCoreHeaderSize = 12;         // the oldest info header: 16-bit sizes
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kCoreBitCountOffset = 10;     // within the info header
constexpr size_t kInfoBitCountOffset = 14;
constexpr size_t kSizesOffset = 4;              // within the info header: width, then height
// The largest picture decoded. The decoder makes the whole picture before it reads a
// pixel, so a few bytes declaring a huge one would otherwise take gigabytes.
constexpr uint64_t kMaxBitmapSide = 16384;
constexpr uint64_t kMaxBitmapPixels = uint64_t{1} << 24;
constexpr uint32_t kUncompressed = 0;          // BI_RGB
constexpr uint32_t kBitFields = 3;             // BI_BITFIELDS: uncompressed, with channel masks
constexpr int kRgbChannels = 3;

uint32_t ReadLittle(const unsigned char* bytes, size_t count) {
    uint32_t value = 0;
    for (size_t i = count; i > 0; --i) value = (value << 8) | bytes[i - 1];
    return value;
}

// The bits per pixel the file declares (the decoder widens small depths as it reads them).
int DeclaredDepth(const unsigned char* bytes, size_t size) {
    if (size < kFileHeaderSize + 4) return 0;
    const uint32_t infoSize = ReadLittle(bytes + kFileHeaderSize, 4);
    const size_t offset = kFileHeaderSize + (infoSize == kCoreHeaderSize ? kCoreBitCountOffset : kInfoBitCountOffset);
    if (size < offset + 2) return 0;
    return static_cast<int>(ReadLittle(bytes + offset, 2));
}

// Whether the width and height the file declares fit the limits above; a header too
// short to tell is left to the decoder, which refuses it.
bool DeclaredSizeFits(const unsigned char* bytes, size_t size) {
    if (size < kFileHeaderSize + 4) return true;
    const uint32_t infoSize = ReadLittle(bytes + kFileHeaderSize, 4);
    const size_t sizes = kFileHeaderSize + kSizesOffset;
    uint64_t width = 0;
    uint64_t height = 0;
    if (infoSize == kCoreHeaderSize) {
        if (size < sizes + 4) return true;
        width = ReadLittle(bytes + sizes, 2);
        height = ReadLittle(bytes + sizes + 2, 2);
    } else {
        if (size < sizes + 8) return true;
        // Signed: a negative height is a picture stored top row first.
        width = static_cast<uint64_t>(std::llabs(static_cast<int32_t>(ReadLittle(bytes + sizes, 4))));
        height = static_cast<uint64_t>(std::llabs(static_cast<int32_t>(ReadLittle(bytes + sizes + 4, 4))));
    }
    return width <= kMaxBitmapSide && height <= kMaxBitmapSide && width * height <= kMaxBitmapPixels;
}

// A BMP file whose headers and uncompressed rows all lie within the bytes. The decoder
// would read past the end as zeros, and would make room for the declared pixels first.
bool HoldsWhatItDeclares(const unsigned char* bytes, size_t size) {
    if (size < kFileHeaderSize + kCoreHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const unsigned char* info = bytes + kFileHeaderSize;
    const uint32_t infoSize = ReadLittle(info, 4);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t compression = kUncompressed;
    if (infoSize == kCoreHeaderSize) {
        width = ReadLittle(info + 4, 2);
        height = ReadLittle(info + 6, 2);
    } else {
        if (infoSize < kInfoHeaderSize || size < kFileHeaderSize + kInfoHeaderSize) return false;
        width = static_cast<int32_t>(ReadLittle(info + 4, 4));
        height = std::llabs(static_cast<int32_t>(ReadLittle(info + 8, 4)));  // negative: rows top down
        compression = ReadLittle(info + 16, 4);
    }
    const int64_t depth = DeclaredDepth(bytes, size);
    if (width <= 0 || height <= 0 || depth <= 0 || size < kFileHeaderSize + infoSize) return false;
    if (compression != kUncompressed && compression != kBitFields) return false;
    const int64_t rowBytes = (width * depth + 31) / 32 * 4;
    const int64_t dataOffset = ReadLittle(bytes + kDataOffsetOffset, 4);
    return dataOffset <= static_cast<int64_t>(size) && rowBytes <= (static_cast<int64_t>(size) - dataOffset) / height;
}

}  // namespace

HBITMAP BitmapFromBmp(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr || size > static_cast<size_t>(INT_MAX) || !HoldsWhatItDeclares(bytes, size) ||
        !DeclaredSizeFits(bytes, size)) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, kRgbChannels);
    if (rgb == nullptr) return nullptr;
    DeviceGdiObject* bitmap = NewObject(RecordKind::Bitmap);
    bitmap->surface.Resize(width, height, 0);
    const unsigned char* pixel = rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, pixel += kRgbChannels) bitmap->surface.Set(x, y, RGB(pixel[0], pixel[1], pixel[2]));
    }
    stbi_image_free(rgb);
    const int depth = DeclaredDepth(bytes, size);
    bitmap->bitsPerPixel = depth > 0 ? depth : 32;
    return bitmap;
}

HBITMAP CreateSurfaceBitmap(int width, int height, COLORREF fill) {
    DeviceGdiObject* bitmap = NewObject(RecordKind::Bitmap);
    bitmap->surface.Resize(width, height, fill & 0x00FFFFFF);
    return bitmap;
}

Surface* BitmapSurface(HBITMAP bitmap) {
    DeviceGdiObject* live = LiveObject(bitmap, RecordKind::Bitmap);
    return live != nullptr ? &live->surface : nullptr;
}

}  // namespace device

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    const device::RecordTag* tag = device::LiveRecord(object);
    if (tag == nullptr || size < 0) return 0;
    if (tag->kind == device::RecordKind::Bitmap) {
        if (buffer == nullptr) return sizeof(BITMAP);
        if (static_cast<size_t>(size) < sizeof(BITMAP)) return 0;
        const device::Surface& surface = object->surface;
        BITMAP info{};
        info.bmType = 0;
        info.bmWidth = surface.width;
        info.bmHeight = surface.height;
        // Rows of the file's depth padded to 32 bits, as a device-independent bitmap keeps them.
        info.bmWidthBytes = static_cast<LONG>((int64_t{surface.width} * object->bitsPerPixel + 31) / 32 * 4);
        info.bmPlanes = 1;
        info.bmBitsPixel = static_cast<WORD>(object->bitsPerPixel);
        info.bmBits = nullptr;
        std::memcpy(buffer, &info, sizeof info);
        return sizeof(BITMAP);
    }
    if (tag->kind == device::RecordKind::Font) {
        if (buffer == nullptr) return sizeof(LOGFONTW);
        if (static_cast<size_t>(size) < sizeof(LOGFONTW)) return 0;
        std::memcpy(buffer, &object->font, sizeof(LOGFONTW));
        return sizeof(LOGFONTW);
    }
    return 0;
}
