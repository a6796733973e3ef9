// File names found whatever their case, as on the handheld: a name missing as written
// reaches the entry that matches it with ASCII letters folded (and full-width letters
// on the Japanese device only), folders included; of several matches the exact name,
// else the first in byte order; writing, renaming onto and deleting a name that
// matches an entry in another case reach that entry and make no second one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

class SystemNames : public device_test::DeviceRootTest {
protected:
    void Write(const std::string& relative, const std::string& bytes) {
        const fs::path path = fs::path(root) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const { return test_support::ReadFile(fs::path(root) / relative); }
    // The first line of the device file, or "missing".
    static std::string DeviceLine(const std::wstring& path) {
        FILE* file = _wfopen(path.c_str(), L"r");
        if (file == nullptr) return "missing";
        wchar_t line[64] = {};
        if (fgetws(line, 64, file) == nullptr) line[0] = L'\0';
        fclose(file);
        std::wstring text(line);
        if (!text.empty() && text.back() == L'\n') text.pop_back();
        return std::string(text.begin(), text.end());
    }
    std::set<std::string> Names(const std::string& relative) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(root) / relative)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(SystemNames, AMissingNameFindsTheEntryThatMatchesIgnoringCase) {
    Write("Program Files/Keza/kezcol1.ini", "colours");
    Write("Program Files/Keza/kezbmp1.BMP", "strip");
    Write("KEZAEN.TXT", "marker");
    Write("My Documents/Games/Old.KEZ", "game");
    struct Case {
        const wchar_t* path;
        std::string line;
    } cases[] = {
        {L"\\Program Files\\Keza\\KEZCOL1.ini", "colours"},
        {L"\\Program Files\\Keza\\KEZBMP1.bmp", "strip"},
        {L"\\kezaen.txt", "marker"},
        {L"\\my documents\\GAMES\\old.kez", "game"},  // folders too
        {L"\\PROGRAM FILES\\KEZA\\kezcol1.INI", "colours"},
        {L"\\Program Files\\Keza\\KEZCOL1.in", "missing"},  // folding never changes the length
        {L"\\Program Files\\Keza\\KEZCOL1.ini_", "missing"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceLine(c.path), c.line) << c.path;
    EXPECT_EQ(GetFileAttributesW(L"\\kezaen.txt"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesW(L"\\MY DOCUMENTS\\games"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(SystemNames, OfSeveralMatchesTheExactNameThenTheFirstInByteOrder) {
    Write("My Documents/game.kez", "small");
    Write("My Documents/GAME.kez", "capitals");
    Write("My Documents/Game.kez", "mixed");
    EXPECT_EQ(DeviceLine(L"\\My Documents\\game.kez"), "small");
    EXPECT_EQ(DeviceLine(L"\\My Documents\\Game.kez"), "mixed");
    // "GAME.kez" < "Game.kez" < "game.kez" in byte order.
    EXPECT_EQ(DeviceLine(L"\\My Documents\\gAME.kez"), "capitals");
    EXPECT_EQ(DeviceLine(L"\\My Documents\\GAME.KEZ"), "capitals");
}

TEST_F(SystemNames, WritingRenamingAndDeletingReachTheExistingEntry) {
    Write("My Documents/game.kez", "old");
    FILE* file = _wfopen(L"\\My Documents\\GAME.KEZ", L"w");
    ASSERT_NE(file, nullptr);
    fputws(L"new\n", file);
    fclose(file);
    EXPECT_EQ(Names("My Documents"), std::set<std::string>{"game.kez"});
    EXPECT_EQ(Read("My Documents/game.kez"), "new\n");

    Write("My Documents/kez0001.tmp", "renamed");
    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\KEZ0001.TMP", L"\\My Documents\\Game.Kez", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Names("My Documents"), std::set<std::string>{"game.kez"});
    EXPECT_EQ(Read("My Documents/game.kez"), "renamed");

    Write("My Documents/other.kez", "x");
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\other.kez", L"\\My Documents\\GAME.kez", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "the name is taken in another case";

    EXPECT_TRUE(DeleteFileW(L"\\MY DOCUMENTS\\OTHER.KEZ"));
    EXPECT_EQ(Names("My Documents"), std::set<std::string>{"game.kez"});
}

TEST_F(SystemNames, FullWidthLettersFoldOnTheJapaneseDeviceOnly) {
    // "ＫＥＺＡ.txt" on disk (full-width capitals), asked for in full-width small letters.
    Write("\xEF\xBC\xAB\xEF\xBC\xA5\xEF\xBC\xBA\xEF\xBC\xA1.txt", "wide");
    const std::wstring small = L"\\\xFF4B\xFF45\xFF5A\xFF41.TXT";
    EXPECT_EQ(DeviceLine(small), "missing") << "the English device folds ASCII alone";
    device::Profile japanese;
    japanese.locale = device::Locale::Japanese;
    ResetWith(japanese);
    EXPECT_EQ(DeviceLine(small), "wide");
    EXPECT_EQ(DeviceLine(L"\\KEZA.txt"), "missing") << "full-width letters are not ASCII ones";
}

}  // namespace
