// The web page's fonts (host/web/font/): in the Japanese face a glyph with an outline
// for every character that its script derives from the game's and the device's texts,
// which do include the menus, the file dialog's, the boxes' and "Good job!"; in the
// English device's Latin face printable ASCII and Latin-1, its backslash no yen sign;
// each cut down to those characters and renamed, as their licences ask of a derived
// font.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base_control.h"
#include "stb_truetype.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFontFolder = fs::path(KEZA_SOURCE_DIR) / "host" / "web" / "font";

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What make_font.py prints with --characters (the Japanese face's) or
// --latin-characters: the characters it derives from the sources.
std::wstring DerivedCharacters(const char* option = "--characters") {
    const std::string command = "python3 '" + (kFontFolder / "make_font.py").string() + "' " + option;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return L"";
    std::string text;
    char chunk[4096];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, got);
    return pclose(pipe) == 0 ? device::FromUtf8(text) : L"";
}

class WebFont : public ::testing::Test {
protected:
    void SetUp() override { Load("keza-gothic.ttf"); }

    void Load(const char* file) {
        bytes = ReadBytes(kFontFolder / file);
        ASSERT_FALSE(bytes.empty()) << file;
        ASSERT_NE(stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)), 0) << file;
    }

    // The English name record (family, full name, PostScript name) in ASCII.
    std::string Name(int id) {
        const int kWindows = 3, kUnicodeBmp = 1, kEnglish = 0x409;
        int length = 0;
        const char* text = stbtt_GetFontNameString(&font, &length, kWindows, kUnicodeBmp, kEnglish, id);
        std::string ascii;  // big-endian UTF-16
        for (int i = 1; text != nullptr && i < length; i += 2) ascii += text[i];
        return ascii;
    }

    bool HasOutline(wchar_t character) {
        const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(character));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        return glyph != 0 && stbtt_GetGlyphBox(&font, glyph, &x0, &y0, &x1, &y1) != 0 && x1 > x0 && y1 > y0;
    }

    std::vector<unsigned char> bytes;
    stbtt_fontinfo font{};
};

TEST_F(WebFont, EveryCharacterOfTheTextsHasAGlyph) {
    const std::wstring characters = DerivedCharacters();
    // From the menus, the file dialog, a message, the box's button, the clock label.
    for (wchar_t expected : std::wstring(L"\u96E3\u30AD\u30E3\u30F3\u30BB\u30EBGj!?:0123456789\uFF08\u30FC")) {
        EXPECT_NE(characters.find(expected), std::wstring::npos) << std::hex << static_cast<int>(expected);
    }
    ASSERT_GT(characters.size(), 200u);
    for (wchar_t character : characters) {
        if (character == L' ') {
            EXPECT_NE(stbtt_FindGlyphIndex(&font, ' '), 0);
            continue;
        }
        EXPECT_TRUE(HasOutline(character)) << "no glyph for U+" << std::hex << static_cast<int>(character)
                                           << ": run host/web/font/make_font.py";
    }
}

TEST_F(WebFont, OnlyThoseCharactersAreInIt) {
    EXPECT_FALSE(HasOutline(L'\u9B31'));  // a kanji no text uses
    EXPECT_FALSE(HasOutline(L'\u00E9'));
    EXPECT_LT(bytes.size(), 200u * 1024);
}

TEST_F(WebFont, EachIsNamedAfterTheGameNotTheOriginal) {
    const int kFamily = 1, kFullName = 4, kPostScript = 6;
    const struct {
        const char* file;
        std::vector<std::string> forbidden;
        const char* licence;
    } fonts[] = {{"keza-gothic.ttf", {"IPA"}, "IPA_Font_License_Agreement_v1.0.txt"},
                 {"keza-sans.ttf", {"Bitstream", "Vera", "DejaVu"}, "DejaVu_Fonts_License.txt"}};
    for (const auto& f : fonts) {
        Load(f.file);
        for (int id : {kFamily, kFullName, kPostScript}) {
            const std::string name = Name(id);
            for (const std::string& word : f.forbidden) EXPECT_EQ(name.find(word), std::string::npos) << name;
            EXPECT_EQ(name.rfind("Keza", 0), 0u) << f.file << ": " << name;
        }
        EXPECT_TRUE(fs::exists(kFontFolder / f.licence)) << f.licence;
    }
}

TEST_F(WebFont, TheLatinFaceHoldsAsciiAndLatin1AndDrawsABackslash) {
    Load("keza-sans.ttf");
    const std::wstring characters = DerivedCharacters("--latin-characters");
    for (int c = 0x21; c <= 0x7E; ++c) EXPECT_NE(characters.find(static_cast<wchar_t>(c)), std::wstring::npos) << std::hex << c;
    for (int c = 0xA1; c <= 0xFF; ++c) EXPECT_NE(characters.find(static_cast<wchar_t>(c)), std::wstring::npos) << std::hex << c;
    for (wchar_t character : characters) {
        if (character == L' ' || character == 0xA0 || character == 0xAD) continue;  // spaces and the soft hyphen
        EXPECT_TRUE(HasOutline(character)) << "no glyph for U+" << std::hex << static_cast<int>(character)
                                           << ": run host/web/font/make_font.py";
    }
    EXPECT_FALSE(HasOutline(L'\u65B0')) << "Japanese comes from the face behind it";
    // The backslash is its own glyph, not the yen sign's as in the Japanese face.
    EXPECT_NE(stbtt_FindGlyphIndex(&font, '\\'), stbtt_FindGlyphIndex(&font, 0xA5));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_NE(stbtt_GetGlyphBox(&font, stbtt_FindGlyphIndex(&font, '\\'), &x0, &y0, &x1, &y1), 0);
    EXPECT_LT(bytes.size(), 64u * 1024);
}

}  // namespace
