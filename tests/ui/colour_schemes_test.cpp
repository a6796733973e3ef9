// Colour schemes and the custom skin on a headless device with the main window made
// on the test thread. Each case reads back what a scheme left in the board state:
// the three colours, colourScheme, customLayout and the glyph colour of the three
// strips (from the bitmaps' pixels), and the background of the repainted board on
// the screen. Skin files go to "\Program Files\Keza\", the executable's folder.
#include <gtest/gtest.h>
#include <malloc.h>

#include <clocale>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "paint_fixture.h"
#include "platform/control.h"
#include "platform/device.h"
#include "platform/internal.h"
#include "tests/support/clean_start_fixture.h"
#include "tests/support/encodings.h"
#include "ui/colours.h"

namespace {

using keza::board;

constexpr COLORREF kStandardClueInk = 0x000080;
constexpr COLORREF kStandardPlayerInk = 0x008080;
constexpr COLORREF kNoGlyphColour = CLR_INVALID;

// The one colour other than white in a strip: kNoGlyphColour when it has none or
// several, or is no live bitmap.
COLORREF GlyphColour(HBITMAP bitmap) {
    const device::Surface* surface = device::BitmapSurface(bitmap);
    if (surface == nullptr) return kNoGlyphColour;
    std::set<COLORREF> inks;
    for (COLORREF pixel : surface->pixels) {
        if (pixel != keza_test::kWhite) inks.insert(pixel);
    }
    return inks.size() == 1 ? *inks.begin() : kNoGlyphColour;
}

class ColourSchemeTest : public test_support::CleanStartTest {
protected:
    void SetUp() override { Open("keza"); }

    // A device on a new root whose executable is "\Program Files\Keza\<exeName>.exe".
    void Open(const std::string& exeName, device::Locale locale = device::Locale::English) {
        NewRoot();
        device::Profile next;
        next.exeName = exeName;
        next.locale = locale;
        StartCleanDevice(next);
        ASSERT_NE(test_support::CreateMainWindow(), nullptr);
    }

    void WriteSkinFile(const std::string& name, const std::string& bytes) {
        std::ofstream file(root + "/Program Files/Keza/" + name, std::ios::binary);
        file << bytes;
        ASSERT_TRUE(file.good()) << name;
    }

    // A strip in the glyph format: ten cells of side pixels, glyph d a block of ink.
    void WriteSkinStrip(const std::string& name, COLORREF ink, int side = 6) {
        std::vector<COLORREF> pixels(static_cast<size_t>(10 * side) * side, keza_test::kWhite);
        for (int x = side; x < 10 * side; ++x) {
            if (x % side == 0 || x % side == side - 1) continue;
            for (int y = 0; y < side - 1; ++y) pixels[static_cast<size_t>(y) * 10 * side + x] = ink;
        }
        const std::vector<unsigned char> bytes = keza_test::BmpBytes(10 * side, side, pixels);
        WriteSkinFile(name, std::string(bytes.begin(), bytes.end()));
    }

    // The board background as the last full paint left it on the screen: the middle
    // of cell (5, 5), which an empty board leaves unpainted by any glyph.
    COLORREF PaintedBackground() const {
        const int x = board.boardLeft + 4 * board.cellSize + board.cellSize / 2;
        const int y = board.boardTop + 4 * board.cellSize + board.cellSize / 2;
        return device::ScreenPixel(x, y + 26 * board.scale);
    }

    void ExpectColours(COLORREF background, COLORREF grid, COLORREF highlight) {
        EXPECT_EQ(board.backgroundColour, background);
        EXPECT_EQ(board.gridColour, grid);
        EXPECT_EQ(board.highlightColour, highlight);
    }

    void ExpectStrips(COLORREF clue, COLORREF entry, COLORREF note) {
        EXPECT_EQ(GlyphColour(board.givenDigitsBitmap), clue);
        EXPECT_EQ(GlyphColour(board.entryDigitsBitmap), entry);
        EXPECT_EQ(GlyphColour(board.noteDigitsBitmap), note);
    }

    void ExpectStandard() {
        ExpectColours(keza::kStandardBackground, keza::kStandardGrid, keza::kStandardHighlight);
        ExpectStrips(kStandardClueInk, kStandardPlayerInk, kStandardPlayerInk);
    }

};

struct SchemeCase {
    int n;
    int colourScheme;
    COLORREF background;
    COLORREF grid;
    COLORREF highlight;
    COLORREF clueInk;
    COLORREF playerInk;
};

// Applied in this order, each over the one before; "Custom" with no skin file is Standard.
const SchemeCase kSchemeCases[] = {
    {1, 1, 0xC0C0FF, 0x0000FF, 0xFF0000, 0x0000FF, 0x000080},
    {2, 2, 0xFFFF00, 0x800000, 0x00FF00, 0x800000, 0xFF0000},
    {3, 3, 0x80FF80, 0x808000, 0x0000FF, 0x808000, 0x008000},
    {4, 4, 0xC0C0C0, 0x000000, 0x00FF00, 0x000000, 0x808080},
    {9, 0, 0x80FFFF, 0x000080, 0xFF0000, 0x000080, 0x008080},
    {2, 2, 0xFFFF00, 0x800000, 0x00FF00, 0x800000, 0xFF0000},
    {0, 0, 0x80FFFF, 0x000080, 0xFF0000, 0x000080, 0x008080},
};

TEST_F(ColourSchemeTest, EachSchemeLoadsItsColoursAndStrips) {
    for (const SchemeCase& c : kSchemeCases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.n);
        const int paintsBefore = device::DcUse().beginPaint;
        keza::ApplyColourScheme(c.n);
        EXPECT_EQ(board.colourScheme, c.colourScheme);
        ExpectColours(c.background, c.grid, c.highlight);
        ExpectStrips(c.clueInk, c.playerInk, c.playerInk);
        EXPECT_NE(board.noteDigitsBitmap, board.entryDigitsBitmap) << "the note strip is a handle of its own";
        EXPECT_EQ(board.customLayout, 0);
        EXPECT_EQ(device::DcUse().beginPaint, paintsBefore + 1) << "one full paint";
        EXPECT_EQ(PaintedBackground(), c.background);
    }
}

TEST_F(ColourSchemeTest, NumbersOutsideTheTableGiveStandard) {
    for (int n : {7, 5, 8, -1, 10}) {
        SCOPED_TRACE(testing::Message() << "scheme " << n);
        keza::ApplyColourScheme(4);
        keza::ApplyColourScheme(n);
        EXPECT_EQ(board.colourScheme, 0);
        ExpectStandard();
    }
}

TEST_F(ColourSchemeTest, CustomWithOnlyTheTextFileKeepsStandardGlyphs) {
    WriteSkinFile("KEZCOL1.ini", "0\r\n255abc\r\n-1\r\n65280\r\n");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 9);
    EXPECT_EQ(board.customLayout, 0);
    ExpectColours(255, static_cast<COLORREF>(-1), 65280);
    ExpectStrips(kStandardClueInk, kStandardPlayerInk, kStandardPlayerInk);
    EXPECT_EQ(PaintedBackground(), RGB(255, 0, 0));
}

TEST_F(ColourSchemeTest, FirstLineFourSwitchesTheLayoutUntilAnotherSkinSaysOtherwise) {
    WriteSkinFile("KEZCOL1.ini", "4\n8454143\n128\n16711680\n");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.customLayout, 4);
    EXPECT_EQ(board.colourScheme, 9);
    ExpectColours(8454143, 128, 16711680);

    keza::ApplyColourScheme(4);
    EXPECT_EQ(board.customLayout, 4) << "a built-in scheme leaves the layout rule alone";
    EXPECT_EQ(board.colourScheme, 4);
    ExpectColours(0xC0C0C0, 0x000000, 0x00FF00);

    WriteSkinFile("KEZCOL1.ini", "5\n1\n2\n3\n");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.customLayout, 0);
    ExpectColours(1, 2, 3);
}

TEST_F(ColourSchemeTest, LongLinesAreReadInPieces) {
    // 31 characters (value 4) are one line; the rest of that line is the next one.
    const std::string first = std::string(30, '0') + "4";
    WriteSkinFile("KEZCOL1.ini", first + "123\n456\n789\n999\n");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.customLayout, 4);
    ExpectColours(123, 456, 789);
}

TEST_F(ColourSchemeTest, MissingLinesKeepTheStandardValues) {
    WriteSkinFile("KEZCOL1.ini", "4\n255\n");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 9);
    EXPECT_EQ(board.customLayout, 4);
    ExpectColours(255, keza::kStandardGrid, keza::kStandardHighlight);

    WriteSkinFile("KEZCOL1.ini", "");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 9) << "the file was found and read";
    EXPECT_EQ(board.customLayout, 0) << "no first line: the standard layout rule";
    ExpectStandard();
}

// The text file read in the device's code page, byte by byte (or double-byte
// character by character on the Japanese device), whatever the encoding it was saved
// in and whatever locale the host process runs in: a byte order mark is characters
// that are not digits, so its line reads as 0, and the NULs of UTF-16 end each
// number before its digits.
TEST_F(ColourSchemeTest, TheTextFileReadsInTheDevicesCodePage) {
    const std::string colours = "4\n255\n65280\n16711680\n";
    struct Case {
        const char* what;
        std::string bytes;
        long english[4];   // layout switch and the three colours as read
        long japanese[4];
    } cases[] = {
        {"UTF-8 with its mark", test_support::WithUtf8Mark(colours), {0, 255, 65280, 16711680},
         {0, 255, 65280, 16711680}},
        {"UTF-16 little-endian", test_support::Utf16Le(colours), {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"UTF-16 big-endian", test_support::Utf16Be(colours), {0, 0, 0, 0}, {0, 0, 0, 0}},
        // No-break space (Japanese: undefined), e acute (a lead byte before the line
        // end), superscript two (half-width katakana), a gap of 1252 (a lone lead byte).
        {"bytes beyond ASCII", "4\xA0\n255\xE9\n\xB2" "65280\n16711680\x81\n", {4, 255, 0, 16711680},
         {4, 255, 0, 16711680}},
        // Sixteen double-byte characters: 32 characters in 1252, which a read of 31
        // cuts, so the rest of the line comes as line 2; 16 in 932, one line.
        {"double-byte characters", std::string(16 * 2, '\0') + "\n255\n65280\n16711680\n", {0, 0, 255, 65280},
         {0, 255, 65280, 16711680}},
    };
    for (int i = 0; i < 16; ++i) cases[4].bytes.replace(static_cast<size_t>(2 * i), 2, "\x82\xA0");  // あ
    const std::string previous = setlocale(LC_CTYPE, nullptr);
    for (const device::Locale locale : {device::Locale::English, device::Locale::Japanese}) {
        for (const char* hostLocale : {"C", "C.UTF-8"}) {
            Open("keza", locale);
            ASSERT_NE(setlocale(LC_CTYPE, hostLocale), nullptr) << hostLocale;
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.what << (locale == device::Locale::Japanese ? ", 932" : ", 1252")
                                                << ", host locale " << hostLocale);
                const long* expected = locale == device::Locale::Japanese ? c.japanese : c.english;
                WriteSkinFile("KEZCOL1.ini", c.bytes);
                keza::ApplyColourScheme(9);
                EXPECT_EQ(board.colourScheme, 9);
                EXPECT_EQ(board.customLayout, expected[0] == 4 ? 4 : 0);
                ExpectColours(static_cast<COLORREF>(expected[1]), static_cast<COLORREF>(expected[2]),
                              static_cast<COLORREF>(expected[3]));
            }
            setlocale(LC_CTYPE, previous.c_str());
        }
    }
}

TEST_F(ColourSchemeTest, SkinStripsTakeTheirSlots) {
    WriteSkinStrip("KEZBMP1.bmp", RGB(0, 160, 0), 12);
    WriteSkinStrip("KEZBMP2.bmp", RGB(160, 0, 160));
    WriteSkinStrip("KEZBMP3.bmp", RGB(64, 64, 64));
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 9);
    ExpectColours(keza::kStandardBackground, keza::kStandardGrid, keza::kStandardHighlight);
    ExpectStrips(RGB(0, 160, 0), RGB(160, 0, 160), RGB(64, 64, 64));
    const device::Surface* clues = device::BitmapSurface(board.givenDigitsBitmap);
    ASSERT_NE(clues, nullptr);
    EXPECT_EQ(clues->height, 12) << "a skin may bring larger glyphs";
}

// The handheld finds files whatever the case of their names: a skin whose files are
// named in other cases than the game asks for is the skin.
TEST_F(ColourSchemeTest, SkinFilesAreFoundWhateverTheCaseOfTheirNames) {
    WriteSkinFile("kezcol1.ini", "0\n255\n128\n65280\n");
    WriteSkinStrip("kezbmp1.BMP", RGB(0, 160, 0));
    WriteSkinStrip("Kezbmp3.Bmp", RGB(64, 64, 64));
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 9);
    ExpectColours(255, 128, 65280);
    ExpectStrips(RGB(0, 160, 0), kStandardPlayerInk, RGB(64, 64, 64));
}

TEST_F(ColourSchemeTest, AStripThatDoesNotDecodeKeepsTheStandardOne) {
    WriteSkinFile("KEZBMP1.bmp", "BM not really a bitmap");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 9) << "a skin file exists, so the scheme is Custom";
    ExpectColours(keza::kStandardBackground, keza::kStandardGrid, keza::kStandardHighlight);
    ExpectStrips(kStandardClueInk, kStandardPlayerInk, kStandardPlayerInk);

    WriteSkinStrip("KEZBMP2.bmp", RGB(160, 0, 160));
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 9);
    ExpectStrips(kStandardClueInk, RGB(160, 0, 160), kStandardPlayerInk);
}

TEST_F(ColourSchemeTest, ModulePathsThatDoNotFitLeaveTheSkinUnread) {
    // "\Program Files\Keza\" + name + ".exe" is 63 characters with a 39-character
    // name: it fits the 64-character buffer with its terminator; one more does not.
    const struct {
        size_t nameLength;
        int colourScheme;
    } cases[] = {{39, 9}, {40, 0}, {200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "name of " << c.nameLength << " characters");
        Open(std::string(c.nameLength, 'k'));
        WriteSkinFile("KEZCOL1.ini", "4\n1\n2\n3\n");
        WriteSkinStrip("KEZBMP1.bmp", RGB(0, 160, 0));
        keza::ApplyColourScheme(9);
        EXPECT_EQ(board.colourScheme, c.colourScheme);
        if (c.colourScheme == 0) {
            EXPECT_EQ(board.customLayout, 0);
            ExpectStandard();
        } else {
            EXPECT_EQ(board.customLayout, 4);
            ExpectColours(1, 2, 3);
        }
    }
}

// Skin files are read only from inside the device root: a skin file, or the program's
// folder itself, that is a symlink to a host folder outside it counts as missing.
TEST_F(ColourSchemeTest, SkinFilesOutsideTheRootAreNotRead) {
    char pattern[] = "/tmp/keza-colours-outside-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path outside = pattern;
    std::ofstream(outside / "KEZCOL1.ini") << "4\n1\n2\n3\n";
    const std::filesystem::path program = std::filesystem::path(root) / "Program Files" / "Keza";
    WriteSkinStrip("strip.bmp", RGB(0, 160, 0));
    std::filesystem::copy_file(program / "strip.bmp", outside / "KEZBMP1.bmp");
    std::filesystem::remove(program / "strip.bmp");

    std::filesystem::create_symlink(outside / "KEZCOL1.ini", program / "KEZCOL1.ini");
    std::filesystem::create_symlink(outside / "KEZBMP1.bmp", program / "KEZBMP1.bmp");
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 0);
    EXPECT_EQ(board.customLayout, 0);
    ExpectStandard();

    std::filesystem::remove_all(program);
    std::filesystem::create_directory_symlink(outside, program);
    keza::ApplyColourScheme(9);
    EXPECT_EQ(board.colourScheme, 0);
    ExpectStandard();
    std::error_code error;
    std::filesystem::remove_all(outside, error);
}

TEST_F(ColourSchemeTest, ReplacedStripsAreDeleted) {
    WriteSkinStrip("KEZBMP1.bmp", RGB(0, 160, 0));
    WriteSkinStrip("KEZBMP2.bmp", RGB(160, 0, 160));
    WriteSkinStrip("KEZBMP3.bmp", RGB(64, 64, 64));
    keza::ApplyColourScheme(9);
    const HBITMAP skin[] = {board.givenDigitsBitmap, board.entryDigitsBitmap, board.noteDigitsBitmap};
    keza::ApplyColourScheme(2);
    ExpectStrips(0x800000, 0xFF0000, 0xFF0000);
    const std::set<HBITMAP> current = {board.givenDigitsBitmap, board.entryDigitsBitmap,
                                       board.noteDigitsBitmap};
    for (HBITMAP old : skin) {
        // A new strip may sit at a freed strip's address (its colour above shows it is
        // new); any other old handle must no longer be a live object.
        if (current.count(old) == 0) {
            EXPECT_FALSE(DeleteObject(old));
        }
    }

    // Switching back and forth many times holds no more memory than once does.
    for (int i = 0; i < 5; ++i) {
        keza::ApplyColourScheme(9);
        keza::ApplyColourScheme(3);
    }
    const size_t heldBefore = mallinfo2().uordblks;
    for (int i = 0; i < 100; ++i) {
        keza::ApplyColourScheme(9);
        keza::ApplyColourScheme(3);
    }
    const size_t heldAfter = mallinfo2().uordblks;
    // 600 strips of 60x6 pixels would hold more than 800 kilobytes.
    EXPECT_LT(heldAfter, heldBefore + 64 * 1024);
}

TEST(MenuItems, ANullMenuHasNoItems) {
    EXPECT_EQ(CheckMenuItem(nullptr, 32781, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(nullptr, 32781, MF_BYCOMMAND | MF_GRAYED), FALSE);
    EXPECT_EQ(DeleteMenu(nullptr, 32781, MF_BYCOMMAND), FALSE);
}

}  // namespace
