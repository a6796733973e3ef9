// WritePng: a surface as an 8-bit RGB PNG file on the host, encoded by stb_image_write.
// COLORREF pixels (0x00BBGGRR) are spread into the red, green and blue bytes of a row.
#include "stb_image_write.h"

#include <cstdio>
#include <vector>

#include "platform/internal.h"

namespace device {

namespace {

constexpr int kRgbChannels = 3;

struct Output {
    FILE* file;
    bool failed;
};

void WriteChunk(void* context, void* data, int size) {
    auto* out = static_cast<Output*>(context);
    if (size > 0 && std::fwrite(data, 1, static_cast<size_t>(size), out->file) != static_cast<size_t>(size)) {
        out->failed = true;
    }
}

}  // namespace

bool WritePng(const Surface& surface, const std::string& hostPath) {
    if (surface.width <= 0 || surface.height <= 0 || hostPath.empty() ||
        surface.pixels.size() < static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height)) {
        return false;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(surface.pixels.size() * kRgbChannels);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const COLORREF c = surface.Get(x, y);
            rgb.push_back(GetRValue(c));
            rgb.push_back(GetGValue(c));
            rgb.push_back(GetBValue(c));
        }
    }
    Output out{std::fopen(hostPath.c_str(), "wbe"), false};
    if (out.file == nullptr) return false;
    const bool encoded = stbi_write_png_to_func(WriteChunk, &out, surface.width, surface.height, kRgbChannels,
                                                rgb.data(), surface.width * kRgbChannels) != 0;
    const bool closed = std::fclose(out.file) == 0;
    if (encoded && closed && !out.failed) return true;
    std::remove(hostPath.c_str());
    return false;
}

}  // namespace device
