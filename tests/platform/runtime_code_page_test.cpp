// Files read through _wfopen in the code page of the device's locale: on the English
// device (1252) each of the 256 bytes is one character, the five it leaves undefined
// U+FFFD; on the Japanese device (932) a lead and trail byte are one character, and
// a lead byte without a fitting trail byte is U+FFFD before the byte after it. Reading
// never stops before the end, and the host process's own locale changes nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <fstream>
#include <string>

#include "platform/runtime/runtime.h"
#include "tests/platform/system_test_root.h"
#include "tests/support/encodings.h"

namespace {

constexpr wchar_t kUnconverted = 0xFFFD;
constexpr const wchar_t* kPath = L"\\My Documents\\bytes.txt";

class CodePages : public device_test::DeviceRootTest {
protected:
    void UseLocale(device::Locale locale) {
        profile.locale = locale;
        ResetWith(profile);
    }

    // Every character of the file as the program's wide reads give it, to the end.
    std::wstring ReadAll(const std::string& bytes) {
        std::ofstream(root + "/My Documents/bytes.txt", std::ios::binary) << bytes;
        FILE* file = _wfopen(kPath, L"r");
        EXPECT_NE(file, nullptr);
        if (file == nullptr) return L"";
        std::wstring text;
        for (wint_t c; (c = fgetwc(file)) != WEOF;) text += static_cast<wchar_t>(c);
        EXPECT_FALSE(ferror(file)) << "the read ended at the end, not at a failure";
        fclose(file);
        return text;
    }
};

TEST_F(CodePages, EveryByteIsOneCharacterOnTheEnglishDevice) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r') bytes += static_cast<char>(b);  // a CR before the LF would be dropped
    }
    UseLocale(device::Locale::English);
    const std::wstring text = ReadAll(bytes);
    ASSERT_EQ(text.size(), 255u);
    auto at = [&](int byte) { return text.at(static_cast<size_t>(byte < '\r' ? byte : byte - 1)); };
    const struct {
        int byte;
        wchar_t character;
    } cases[] = {{0x00, L'\0'}, {'\n', L'\n'}, {'0', L'0'}, {'\\', L'\\'}, {0x7F, 0x7F},
                 {0x80, 0x20AC}, {0x81, kUnconverted}, {0x8D, kUnconverted}, {0x8F, kUnconverted},
                 {0x90, kUnconverted}, {0x9D, kUnconverted}, {0x9F, 0x0178}, {0xA0, 0x00A0},
                 {0xE9, 0x00E9}, {0xFF, 0x00FF}};
    for (const auto& c : cases) EXPECT_EQ(at(c.byte), c.character) << std::hex << c.byte;
    size_t unconverted = 0;
    for (wchar_t c : text) unconverted += c == kUnconverted;
    EXPECT_EQ(unconverted, 5u) << "only the five bytes 1252 leaves undefined";
}

TEST_F(CodePages, DoubleByteCharactersOnTheJapaneseDevice) {
    const struct {
        const char* what;
        std::string bytes;
        std::wstring characters;
    } cases[] = {
        {"hiragana a", "1\x82\xA0" "2", L"1\u3042" L"2"},
        {"the yen sign's byte is the backslash", "\\\x81\x5C", L"\\\u2015"},
        {"half-width katakana", "\xB1\xDF", L"\uFF71\uFF9F"},
        {"a lead byte before a digit", "\x82" "5", std::wstring{kUnconverted} + L"5"},
        {"a lead byte before the line end", "7\x88\n8", L"7" + std::wstring{kUnconverted} + L"\n8"},
        {"a lead byte at the end", "9\xE9", L"9" + std::wstring{kUnconverted}},
        {"a pair that names no character", "\x82\x40" "3", std::wstring{kUnconverted} + L"3"},
        {"bytes 932 leaves undefined", "\x80\xA0\xFD\xFF", std::wstring(4, kUnconverted)},
    };
    UseLocale(device::Locale::Japanese);
    for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.characters) << c.what;
}

TEST_F(CodePages, OtherEncodingsReadAsTheirBytes) {
    const std::wstring utf16 = std::wstring{0xFF, 0xFE, L'1', L'\0', L'\n', L'\0', L'2', L'\0'};
    const struct {
        const char* what;
        device::Locale locale;
        std::string bytes;
        std::wstring characters;
    } cases[] = {
        {"UTF-8 mark, 1252", device::Locale::English, test_support::WithUtf8Mark("4"), L"\u00EF\u00BB\u00BF" L"4"},
        // 0xEF 0xBB is a lead and trail byte that name no character; 0xBF is katakana so.
        {"UTF-8 mark, 932", device::Locale::Japanese, test_support::WithUtf8Mark("4"),
         std::wstring{kUnconverted} + L"\uFF7F" L"4"},
        {"UTF-16, 1252", device::Locale::English, test_support::Utf16Le("1\n2"), utf16},
        {"UTF-8 e acute, 1252", device::Locale::English, "77\xC3\xA9", L"77\u00C3\u00A9"},
    };
    for (const auto& c : cases) {
        UseLocale(c.locale);
        EXPECT_EQ(ReadAll(c.bytes), c.characters) << c.what;
    }
}

TEST_F(CodePages, TheHostsLocaleChangesNothingAndLinesStayWhole) {
    const std::string bytes = "0640789\xE9" "0\n77\xE9\n";
    const std::string previous = setlocale(LC_CTYPE, nullptr);
    for (const char* host : {"C", "C.UTF-8"}) {
        ASSERT_NE(setlocale(LC_CTYPE, host), nullptr) << host;
        UseLocale(device::Locale::English);
        std::ofstream(root + "/My Documents/bytes.txt", std::ios::binary) << bytes;
        FILE* file = _wfopen(kPath, L"r");
        ASSERT_NE(file, nullptr) << host;
        wchar_t line[32];
        ASSERT_NE(fgetws(line, 32, file), nullptr) << host;
        EXPECT_STREQ(line, L"0640789\u00E9" L"0\n") << host;
        ASSERT_NE(fgetws(line, 32, file), nullptr) << host;
        EXPECT_STREQ(line, L"77\u00E9\n") << host;
        EXPECT_EQ(fgetws(line, 32, file), nullptr) << host;
        EXPECT_TRUE(feof(file)) << host;
        fclose(file);
    }
    setlocale(LC_CTYPE, previous.c_str());
}

}  // namespace
