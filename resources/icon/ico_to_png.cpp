// Build tool: writes the program's icon as PNG files for the desktop's icon theme,
// DIR/NxN/apps/keza.png for each size asked for, from the images of keza.ico. Each
// size is made from the largest image whose side divides it, enlarged by nearest
// pixel, so every size stays sharp. SDL_image decodes each image and writes the PNG.
//   ico_to_png ICO DIR SIZE...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Sizes in bytes of the icon file's header and of each directory entry after it; entry i starts at
// 6 + 16 * i.
constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;

struct Image {
    int side = 0;
    // Owned by whoever holds the list; main frees it once every size is written.
    SDL_Surface* surface = nullptr;
};

// Little-endian. The caller must make sure that at + 3 lies inside data. The top byte is cast
// before its shift because 128 or more would not fit a signed int there.
uint32_t Read32(const std::vector<unsigned char>& data, size_t at) {
    return data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
}

// Each image of the icon file, decoded from an icon file of that image alone.
std::vector<Image> ReadImages(const std::vector<unsigned char>& data) {
    std::vector<Image> images;
    if (data.size() < kHeaderSize) return images;
    const size_t count = data[4] | data[5] << 8;
    // A directory cut short ends the loop at the last whole entry, whatever count claims.
    for (size_t i = 0; i < count && kHeaderSize + (i + 1) * kEntrySize <= data.size(); ++i) {
        const size_t entry = kHeaderSize + i * kEntrySize;
        const uint32_t size = Read32(data, entry + 8);
        const uint32_t offset = Read32(data, entry + 12);
        // The offset is tested first, so the subtraction cannot wrap, and no sum of two large file
        // values can overflow.
        if (offset > data.size() || size > data.size() - offset) continue;
        std::vector<unsigned char> single(data.begin(), data.begin() + kHeaderSize);
        single[4] = 1;
        single[5] = 0;
        single.insert(single.end(), data.begin() + entry, data.begin() + entry + kEntrySize);
        const uint32_t newOffset = kHeaderSize + kEntrySize;
        // The copied entry still points into the full file. In the new one the image follows the
        // header and single entry, at 6 + 16 = 22, stored low byte first.
        for (int b = 0; b < 4; ++b) single[kHeaderSize + 12 + b] = static_cast<unsigned char>(newOffset >> (8 * b));
        single.insert(single.end(), data.begin() + offset, data.begin() + offset + size);
        SDL_Surface* decoded = IMG_LoadICO_RW(SDL_RWFromConstMem(single.data(), static_cast<int>(single.size())));
        if (decoded == nullptr) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        // Only square images are kept, since one side stands for both dimensions.
        if (argb != nullptr && argb->w == argb->h) {
            images.push_back({argb->w, argb});
        } else if (argb != nullptr) {
            SDL_FreeSurface(argb);
        }
    }
    return images;
}

bool WriteSize(const std::vector<Image>& images, int side, const std::filesystem::path& folder) {
    const Image* source = nullptr;
    for (const Image& image : images) {
        // With images of 16, 32 and 48, a side of 96 takes 48 doubled, while 64 takes 32 doubled
        // because 48 does not divide it.
        if (side % image.side == 0 && (source == nullptr || image.side > source->side)) source = &image;
    }
    if (source == nullptr) {
        std::fprintf(stderr, "ico_to_png: no image of the icon divides %d\n", side);
        return false;
    }
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled == nullptr) return false;
    // Pixels are copied with their alpha; blending onto the empty surface would darken the
    // half-transparent ones.
    SDL_SetSurfaceBlendMode(source->surface, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_BlitScaled(source->surface, nullptr, scaled, nullptr) == 0;
    const std::filesystem::path target =
        folder / (std::to_string(side) + "x" + std::to_string(side)) / "apps" / "keza.png";
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    const bool written = drawn && !error && IMG_SavePNG(scaled, target.c_str()) == 0;
    SDL_FreeSurface(scaled);
    if (!written) std::fprintf(stderr, "ico_to_png: cannot write %s: %s\n", target.c_str(), SDL_GetError());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ico_to_png ICO DIR SIZE...\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    // A file that cannot be opened gives empty data, hence no images and the error below.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<Image> images = ReadImages(data);
    if (images.empty()) {
        std::fprintf(stderr, "ico_to_png: no image could be read from %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    // WriteSize stands before ok so that a failed size does not stop the later ones.
    for (int i = 3; i < argc; ++i) ok = WriteSize(images, std::atoi(argv[i]), argv[2]) && ok;
    for (const Image& image : images) SDL_FreeSurface(image.surface);
    return ok ? 0 : 1;
}
