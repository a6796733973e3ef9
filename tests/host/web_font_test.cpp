// The web page's font (host/web/font/): a glyph with an outline for every character
// that its script derives from the game's and the device's texts, which do include the
// menus, the file dialog's, the boxes' and "Good job!"; cut down to those characters;
// and renamed, as the licence asks of a derived font.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "stb_truetype.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFontFolder = fs::path(KEZA_SOURCE_DIR) / "host" / "web" / "font";

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What make_font.py --characters prints: the characters it derives from the sources.
std::wstring DerivedCharacters() {
    const std::string command = "python3 '" + (kFontFolder / "make_font.py").string() + "' --characters";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return L"";
    std::string text;
    char chunk[4096];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, got);
    return pclose(pipe) == 0 ? device::FromUtf8(text) : L"";
}

class WebFont : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = ReadBytes(kFontFolder / "keza-gothic.ttf");
        ASSERT_FALSE(bytes.empty());
        ASSERT_NE(stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)), 0);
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

TEST_F(WebFont, ItIsNamedAfterTheGameNotTheOriginal) {
    const int kWindows = 3, kUnicodeBmp = 1, kEnglish = 0x409, kFamily = 1, kFullName = 4, kPostScript = 6;
    for (int name : {kFamily, kFullName, kPostScript}) {
        int length = 0;
        const char* text = stbtt_GetFontNameString(&font, &length, kWindows, kUnicodeBmp, kEnglish, name);
        ASSERT_NE(text, nullptr) << name;
        std::string ascii;  // big-endian UTF-16
        for (int i = 1; i < length; i += 2) ascii += text[i];
        EXPECT_EQ(ascii.find("IPA"), std::string::npos) << ascii;
        EXPECT_EQ(ascii.rfind("Keza", 0), 0u) << ascii;
    }
    EXPECT_TRUE(fs::exists(kFontFolder / "IPA_Font_License_Agreement_v1.0.txt"));
}

}  // namespace
