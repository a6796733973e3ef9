// Number parsing and string formatting as the program uses them: skin and puzzle
// lines read with _wtol, and the formats of the settings, skin paths, version box
// and default file names written with wsprintfW, including its 1024-character cap.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>

#include "platform/runtime/runtime.h"

namespace {

// Runs tables of inputs through the runtime's number parser and its formatter and compares each
// result with a literal. The parser takes text straight from its table, while the format table is
// filled by calling Format, so the formatting is already done when the comparing loop starts. The
// cap test calls wsprintfW directly, as it has to see the buffer beyond the end of the text.
struct NumberCase {
    const wchar_t* text;
    long expected;
};

TEST(RuntimeText, WtolReadsLeadingNumbers) {
    const NumberCase cases[] = {
        {L"  42abc", 42},
        {L"-1", -1},
        {L"+7", 7},
        {L"0x80FFFF", 0},
        {L"", 0},
        {L"abc", 0},
        {L"8454143\n", 8454143},
        {L"\t\r\n 255red", 255},
        {L"12 34", 12},
        {L"- 5", 0},
        {L"+-5", 0},
        {L"00012", 12},
        {L"2147483647", 2147483647L},
        {L"-2147483648", -2147483647L - 1},
        {L"2147483648", 2147483647L},
        {L"99999999999", 2147483647L},
        {L"-99999999999", -2147483647L - 1},
        {L"123456789012345678901234567890", 2147483647L},
    };
    // Parsing skips leading white space, takes one sign that must touch the digits, and stops at
    // the first other character, so "0x80FFFF" gives 0 and "12 34" gives 12. Values beyond 32 bits
    // stick at the nearest limit: 2147483648 becomes 2147483647.
    for (const NumberCase& c : cases) EXPECT_EQ(_wtol(c.text), c.expected) << "\"" << c.text << "\"";
    EXPECT_EQ(_wtol(nullptr), 0);
}

// The result is copied into a string because the buffer ends with the call. The arguments must
// match the format's conversions in type and order, as nothing here checks them. The 1100
// characters leave room beyond the 1024 that one call may write.
template <typename... Args>
std::wstring Format(const wchar_t* format, Args... args) {
    wchar_t buffer[1100];
    int length = wsprintfW(buffer, format, args...);
    EXPECT_EQ(length, static_cast<int>(wcslen(buffer))) << "result of \"" << format << "\"";
    return buffer;
}

struct FormatCase {
    std::wstring produced;
    const wchar_t* expected;
};

TEST(RuntimeText, WsprintfFormatsTheProgramsPatterns) {
    const FormatCase cases[] = {
        {Format(L"%d", 7), L"7"},
        {Format(L"%d", -3), L"-3"},
        {Format(L"%d", 0), L"0"},
        {Format(L"%d", INT_MIN), L"-2147483648"},
        {Format(L"%02d", 7), L"07"},
        {Format(L"%02d", 2024), L"2024"},
        {Format(L"%02d", -3), L"-3"},
        {Format(L"%03d", -3), L"-03"},
        {Format(L"%4d", 42), L"  42"},
        {Format(L"%s\\KEZBMP1.bmp", L"\\Program Files\\Keza"), L"\\Program Files\\Keza\\KEZBMP1.bmp"},
        {Format(L"Ver.7.00\n\n%s", L"Exit?"), L"Ver.7.00\n\nExit?"},
        {Format(L"%%"), L"%"},
        {Format(L"100%% %d%%", 5), L"100% 5%"},
        {Format(L"fg=%d\nlp=%d\nly=%d\n", 1, 0, 4), L"fg=1\nlp=0\nly=4\n"},
        {Format(L"%d%d%d%d%d%d%d%d%d\n", 5, 3, 0, 0, 7, 0, 0, 0, 0), L"530070000\n"},
        {Format(L"けざ%02d%02d%02d_%02d%02d%02d", 2024, 3, 7, 9, 5, 3), L"けざ20240307_090503"},
        {Format(L"Keza%02d%02d%02d_%02d%02d%02d", 3, 7, 2024, 9, 5, 3), L"Keza03072024_090503"},
        {Format(L"%s", L""), L""},
        {Format(L"[%3s]", L"a"), L"[  a]"},
        // Conversions this runtime does not know stay as they are and take no argument.
        {Format(L"%x%d", 5), L"%x5"},
        {Format(L"end%"), L"end%"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(c.produced, c.expected);
}

TEST(RuntimeText, WsprintfWritesAtMost1024Characters) {
    const std::wstring longText(2000, L'x');
    const wchar_t kUntouched = L'#';
    wchar_t buffer[2100];
    // Three ways to exceed the cap: a long argument, a long format without any conversion, for
    // which the extra 1 goes unused, and zero padding to a width of 1500.
    for (const std::wstring& format : {std::wstring(L"%s"), longText, std::wstring(L"%01500d")}) {
        // The buffer is larger than the longest uncut output of 2000 characters, so an overrun
        // would land inside it and show up as a changed marker.
        std::wmemset(buffer, kUntouched, 2100);
        int length = format == L"%s" ? wsprintfW(buffer, format.c_str(), longText.c_str())
                                     : wsprintfW(buffer, format.c_str(), 1);
        // The 1024 characters include the terminator, which leaves 1023 of text at indices 0 to
        // 1022 and the null at 1023.
        EXPECT_EQ(length, 1023);
        EXPECT_EQ(buffer[1023], L'\0');
        // Padded to 1500, the number 1 is 1499 zeros and then the digit. The cut falls inside the
        // zeros, so the last character kept is 0.
        EXPECT_EQ(buffer[1022], format == L"%01500d" ? L'0' : L'x');
        for (int i = 1024; i < 2100; ++i) ASSERT_EQ(buffer[i], kUntouched) << "written at " << i;
    }
}

}  // namespace
