// The conversions between the device's wide text and the host's UTF-8.
#include <gtest/gtest.h>

#include "platform/internal.h"

namespace {

// The texts cover the empty string, ASCII with a line break, three-byte kana and a four-byte
// character outside the basic plane.
TEST(SystemText, Utf8RoundTrip) {
    const std::wstring texts[] = {L"", L"Keza", L"メモ・C", L"けざ20240307_090503.kez", L"\U0001F600 ok", L"a\nb"};
    for (const std::wstring& text : texts) EXPECT_EQ(device::FromUtf8(device::ToUtf8(text)), text);
    EXPECT_EQ(device::ToUtf8(L"メモ"), "\xE3\x83\xA1\xE3\x83\xA2");
    EXPECT_EQ(device::ToUtf8(L"\u00e9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
}

// Each byte that fits no valid sequence becomes one U+FFFD, and reading resumes right after it: a
// three-byte surrogate gives three, while the "A" behind a cut sequence survives.
TEST(SystemText, BadInputBecomesReplacementCharacters) {
    const std::wstring replacement(1, L'\uFFFD');
    struct Case {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"a\xFF" "b", L"a" + replacement + L"b"},
        {"\xE3\x83", replacement + replacement},      // cut short
        {"\xC0\xAF", replacement + replacement},      // overlong '/'
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
        {"\xE3\x83" "A", replacement + replacement + L"A"},
    };
    for (const Case& c : cases) EXPECT_EQ(device::FromUtf8(c.utf8), c.wide);
    // Neither a lone surrogate nor a value just above U+10FFFF can be encoded; each becomes
    // U+FFFD, in bytes EF BF BD.
    EXPECT_EQ(device::ToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(device::ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
