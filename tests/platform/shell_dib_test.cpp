// SHLoadDIBitmap on device paths: a skin's BMP file beside the program loads; a
// missing, empty, undecodable or outside file, or a folder, gives no bitmap.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "tests/platform/system_test_root.h"

namespace {

namespace fs = std::filesystem;

// Copies one real bitmap from the source tree to where each test needs it and asks SHLoadDIBitmap
// for it by device path. The first test reads the size of the loaded surface, and the second uses
// the same valid image outside the root, so that its location and not its content must be what
// refuses it.
const char kGlyphStrip[] = KEZA_SOURCE_DIR "/resources/bitmaps/standard_clues.bmp";

class ShellDib : public device_test::DeviceRootTest {
protected:
    std::string SkinFile(const char* name) { return root + "/Program Files/Keza/" + name; }
};

TEST_F(ShellDib, SkinBitmapBesideTheProgramLoads) {
    fs::copy_file(kGlyphStrip, SkinFile("KEZBMP1.bmp"));
    HBITMAP bitmap = SHLoadDIBitmap(L"\\Program Files\\Keza\\KEZBMP1.bmp");
    ASSERT_NE(bitmap, nullptr);
    device::Surface* pixels = device::BitmapSurface(bitmap);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 60);
    EXPECT_EQ(pixels->height, 6);
    // The loaded bitmap belongs to the caller and is released here. The surface pointer came from
    // it and is not used after this.
    DeleteObject(bitmap);
}

TEST_F(ShellDib, NoBitmapFromWhatIsNotABmpFileInTheRoot) {
    const std::string outside = device_test::MakeTempFolder();
    fs::copy_file(kGlyphStrip, outside + "/KEZBMP2.bmp");
    // The link's own name lies inside the root and its target is a valid BMP, so a check of the
    // path's text alone would let it through.
    fs::create_symlink(outside + "/KEZBMP2.bmp", SkinFile("KEZBMP2.bmp"));
    std::ofstream(SkinFile("KEZBMP3.bmp")) << "not a bitmap\n";
    // The temporary stream creates the file and closes it at once, leaving zero bytes.
    std::ofstream(SkinFile("empty.bmp"));
    fs::create_directory(SkinFile("folder.bmp"));
    const wchar_t* paths[] = {
        L"\\Program Files\\Keza\\KEZBMP1.bmp",  // missing
        L"\\Program Files\\Keza\\KEZBMP2.bmp",  // a symlink out of the root
        L"\\Program Files\\Keza\\KEZBMP3.bmp",  // text
        L"\\Program Files\\Keza\\empty.bmp",
        L"\\Program Files\\Keza\\folder.bmp",
        L"\\..\\KEZBMP2.bmp",
        L"Program Files\\Keza\\KEZBMP1.bmp",
        nullptr,
    };
    for (const wchar_t* path : paths) EXPECT_EQ(SHLoadDIBitmap(path), nullptr) << (path ? path : L"(null)");
    // This folder was made by the test itself, apart from the device root, so the test removes it.
    fs::remove_all(outside);
}

}  // namespace
