// The texts the game loads by number: each one, in both languages, fits the
// 100-character buffers that the commands, the hint and the guess search load them
// into, so none is ever cut; and LoadStringW at that limit copies a text of 99
// characters whole and cuts a longer one to 99, writing nothing past the buffer.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/internal.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"
#include "resources/resource.h"

namespace {

constexpr int kTextBuffer = 100;        // characters, terminator included
constexpr UINT kFirstGameText = 40000;  // the game's texts; lower numbers are the device's tests'
constexpr UINT kLastGameText = 40099;
constexpr wchar_t kUntouched = 0x2603;

TEST(GameTexts, EveryTextFitsItsHundredCharacterBuffer) {
    int texts = 0;
    for (size_t i = 0; i < device::kResourceCount; ++i) {
        const device::ResourceEntry& entry = device::kResources[i];
        if (std::string(entry.type) != "STRING" || entry.id < kFirstGameText || entry.id > kLastGameText) continue;
        ++texts;
        wchar_t buffer[2 * kTextBuffer];
        const int length = LoadStringW(nullptr, entry.id, buffer, 2 * kTextBuffer);
        EXPECT_LT(length, kTextBuffer) << entry.id;
    }
    EXPECT_GE(texts, 20) << "both languages of every numbered text";
}

TEST(GameTexts, LoadingAtTheLimitCopiesOrCutsWithoutPassingTheBuffer) {
    const std::wstring hundred = [] {
        std::wstring text;
        for (int i = 0; i < 100; ++i) text += static_cast<wchar_t>(L'0' + i % 10);
        return text;
    }();
    const struct {
        int size;
        size_t copied;
    } cases[] = {{101, 100}, {100, 99}, {99, 98}};
    for (const auto& c : cases) {
        wchar_t buffer[2 * kTextBuffer];
        std::wmemset(buffer, kUntouched, 2 * kTextBuffer);
        EXPECT_EQ(LoadStringW(nullptr, IDS_TEST_HUNDRED_CHARACTERS, buffer, c.size), static_cast<int>(c.copied));
        EXPECT_EQ(std::wstring(buffer), hundred.substr(0, c.copied)) << c.size;
        for (int i = c.size; i < 2 * kTextBuffer; ++i) ASSERT_EQ(buffer[i], kUntouched) << c.size << " at " << i;
    }
}

}  // namespace
