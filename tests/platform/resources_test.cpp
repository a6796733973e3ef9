// The resource table and LoadStringW: lookups by type and identifier or name, the
// soft-key labels in both languages, cutting to the caller's buffer, line feeds
// written as \n in the list, and identifiers that name nothing.
#include <gtest/gtest.h>

#include <cwchar>

#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

namespace {

// Checks single table entries first and then LoadStringW, which reads the same strings by
// identifier. The table tests compare an entry's bytes, its size and, for names, the very pointer
// returned. The LoadStringW tests fill the buffer with this marker before each call, so a position
// that still holds it was not written; none of the expected texts contains the character.
constexpr wchar_t kUntouched = L'#';

TEST(Resources, EntriesAreFoundByTypeAndIdentifier) {
    const device::ResourceEntry* note = device::FindResourceEntry("STRING", 40005);
    ASSERT_NE(note, nullptr);
    // The entry holds narrow bytes with a length and no promise of a terminator, so the string is
    // built from pointer and size; a counted null would make this comparison fail.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(note->data), note->size), "Note/C");
    EXPECT_EQ(device::FindResourceEntry("BITMAP", 40005), nullptr);
    EXPECT_EQ(device::FindResourceEntry("STRING", 1), nullptr);
    EXPECT_EQ(device::FindResourceEntry(nullptr, 40005), nullptr);

    const device::ResourceEntry* aware = device::FindNamedResourceEntry("CEUX", "HI_RES_AWARE");
    ASSERT_NE(aware, nullptr);
    ASSERT_EQ(aware->size, 2u);
    EXPECT_EQ(aware->data[0], 0x01);
    EXPECT_EQ(aware->data[1], 0x00);
    // Names match without regard to case, and comparing the pointers shows that it is the same
    // entry and not a second one with equal content.
    EXPECT_EQ(device::FindNamedResourceEntry("CEUX", "hi_res_aware"), aware);
    EXPECT_EQ(device::FindNamedResourceEntry("RCDATA", "HI_RES_AWARE"), nullptr);
    EXPECT_EQ(device::FindNamedResourceEntry("CEUX", nullptr), nullptr);
}

TEST(Resources, LoadStringCopiesAndCuts) {
    struct Case {
        UINT id;
        int size;
        const wchar_t* text;
    } cases[] = {
        {40003, 100, L"メモ・C"},
        {40005, 100, L"Note/C"},
        {40005, 7, L"Note/C"},
        {40005, 6, L"Note/"},
        {40005, 3, L"No"},
        {40005, 1, L""},
        {40065, 100, L"Keza%02d%02d%02d_%02d%02d%02d"},
        {9000, 100, L"first line\nsecond line"},
        {9000, 12, L"first line\n"},
        {1, 100, L""},
        {40007, 100, L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[120];
        std::wmemset(buffer, kUntouched, 120);
        // The size counts the terminator and the result does not: for 40005 with size 6, five
        // characters fit, so "Note/" comes back with 5, while size 7 just holds all of "Note/C".
        EXPECT_EQ(LoadStringW(nullptr, c.id, buffer, c.size), static_cast<int>(wcslen(c.text))) << c.id;
        EXPECT_STREQ(buffer, c.text) << c.id << " size " << c.size;
        for (int i = c.size; i < 120; ++i) ASSERT_EQ(buffer[i], kUntouched) << c.id << " size " << c.size;
    }
}

TEST(Resources, LoadStringWithoutRoomWritesNothing) {
    wchar_t buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(LoadStringW(nullptr, 40003, buffer, 0), 0);
    EXPECT_EQ(LoadStringW(nullptr, 40003, buffer, -5), 0);
    for (wchar_t c : buffer) EXPECT_EQ(c, kUntouched);
    // The size claims room here, so the null buffer alone has to stop the copy.
    EXPECT_EQ(LoadStringW(nullptr, 40003, nullptr, 100), 0);
}

}  // namespace
