// The settings file beside the executable: the three lines read by their first
// character, the screen-shape rule on every screen of its table, what a save writes,
// a first and a second start on a tall screen, saves that fail without harming the
// old file, and files in other encodings read in the device's code page. A start here is what the program does with the file: a fresh board
// state, StartUp (which names the file) and LoadSettings; an exit is SaveSettings.
// menuHandle is null in these tests, so the number-pad item's check mark and its
// deletion are not seen; the values and the files are.
#include <string>

#include "app/startup.h"
#include "files/settings.h"
#include "tests/files/files_fixture.h"
#include "tests/support/encodings.h"
#include "ui/colours.h"

namespace {

using keza::board;

constexpr const char* kSevenEmptyLines = "\n\n\n\n\n\n\n";

class SettingsTest : public files_test::FilesTest {
protected:
    void SetScreen(int width, int height) {
        profile.width = width;
        profile.height = height;
        MakeDevice();
    }
    // A program start as far as the settings go, on the device as it stands.
    void StartProgram() {
        keza::ResetBoardState();
        ASSERT_EQ(keza::StartUp(), keza::kStartedUp);
        ASSERT_EQ(std::wstring(board.settingsPath), L"\\Program Files\\Keza\\keza.txt");
        keza::LoadSettings();
    }
    void WriteSettings(const std::string& bytes) { files_test::WriteBytes(ProgramFile("keza.txt"), bytes); }
    std::string SettingsBytes() const { return files_test::ReadFile(ProgramFile("keza.txt")); }
};

TEST_F(SettingsTest, TheScreenShapeRuleOnEveryScreenOfItsTable) {
    struct Case {
        int width;
        int height;
        int keypadRead0;  // keypadShown after reading a line 1 of 0
        int keypadRead1;  // and of 1
    } cases[] = {
        {240, 320, 0, 1}, {480, 640, 0, 1},  // 3:4: as read
        {320, 240, 0, 1}, {640, 480, 0, 1},  // 4:3: as read
        {240, 240, 0, 0}, {480, 480, 0, 0},  // square: hidden
        {480, 800, 1, 1}, {240, 400, 1, 1},  // taller than 3:4: shown
        {800, 480, 1, 1},                    // wider than 4:3: shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SetScreen(c.width, c.height);
        WriteSettings(std::string("0\n1\n3\n") + kSevenEmptyLines);
        StartProgram();
        EXPECT_EQ(board.keypadShown, c.keypadRead0);
        EXPECT_EQ(board.keepAwake, 1);
        EXPECT_EQ(board.colourScheme, 3);
        WriteSettings(std::string("1\n1\n3\n") + kSevenEmptyLines);
        StartProgram();
        EXPECT_EQ(board.keypadShown, c.keypadRead1);
    }
}

TEST_F(SettingsTest, OnlyTheFirstCharacterOfALineCounts) {
    struct Case {
        const char* bytes;
        int keypadShown;
        int keepAwake;
        int colourScheme;
    } cases[] = {
        {"10\n00\n12\n", 1, 0, 1},
        {"1 and more\n0x\n4 grey\n", 1, 0, 4},
        {"2\n1\n9\n", 0, 1, 9},
        {"01\n10\nx3\n", 0, 1, 0},   // 0 is not 1, 1 is not 0, x is no digit
        {" 1\n 0\n 3\n", 0, 1, 0},   // white space is a first character too
        {"1\r\n0\r\n2\r\n", 1, 0, 2},
        {"1\n", 1, 1, 0},             // one line: the rest stays as it was
        {"1", 1, 1, 0},               // without its line end
        {"", 0, 1, 0},
        {"\n\n5\n", 0, 1, 5},
    };
    SetScreen(240, 320);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteSettings(c.bytes);
        StartProgram();
        EXPECT_EQ(board.keypadShown, c.keypadShown);
        EXPECT_EQ(board.keepAwake, c.keepAwake);
        EXPECT_EQ(board.colourScheme, c.colourScheme);
    }
}

// A file another program wrote, read in the device's code page on either device:
// whatever a line holds beyond its first character never stops the reading, and a
// byte order mark or UTF-16 makes first characters that change nothing.
TEST_F(SettingsTest, LinesReadInTheDevicesCodePage) {
    struct Case {
        const char* what;
        std::string bytes;
        int keypadShown;
        int keepAwake;
        int colourScheme;
    } cases[] = {
        {"e acute after a value", "1\xE9\n0\n2\n", 1, 0, 2},
        {"e acute before a value", "\xE9" "1\n0\n2\n", 0, 0, 2},
        {"a lead byte of 932 alone", "1\x82\n0\x82\n3\x82", 1, 0, 3},
        {"UTF-8 mark", test_support::WithUtf8Mark("1\n0\n2\n"), 0, 0, 2},
        {"UTF-16 little-endian", test_support::Utf16Le("1\n0\n2\n"), 0, 1, 0},
        {"UTF-16 big-endian", test_support::Utf16Be("1\n0\n2\n"), 0, 1, 0},
    };
    for (const device::Locale locale : {device::Locale::English, device::Locale::Japanese}) {
        profile.locale = locale;
        SetScreen(240, 320);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (locale == device::Locale::Japanese ? ", 932" : ", 1252"));
            WriteSettings(c.bytes);
            StartProgram();
            EXPECT_EQ(board.keypadShown, c.keypadShown);
            EXPECT_EQ(board.keepAwake, c.keepAwake);
            EXPECT_EQ(board.colourScheme, c.colourScheme);
        }
    }
}

TEST_F(SettingsTest, ALongLineIsReadAsOneLine) {
    // A read takes up to 255 characters, so a line of 200 is one line and the next
    // line is line 2.
    SetScreen(240, 320);
    WriteSettings("1" + std::string(199, '9') + "\n0\n2\n");
    StartProgram();
    EXPECT_EQ(board.keypadShown, 1);
    EXPECT_EQ(board.keepAwake, 0);
    EXPECT_EQ(board.colourScheme, 2);
}

TEST_F(SettingsTest, WithoutAFileTheDefaultsStayAndTheRuleWaits) {
    SetScreen(480, 800);
    StartProgram();
    EXPECT_EQ(board.keypadShown, 0);
    EXPECT_EQ(board.keepAwake, 1);
    EXPECT_EQ(board.colourScheme, 0);
}

TEST_F(SettingsTest, SaveWritesThreeValuesAndSevenEmptyLines) {
    SetScreen(240, 320);
    StartProgram();
    board.keypadShown = 1;
    board.keepAwake = 1;
    board.colourScheme = 9;
    keza::SaveSettings();
    EXPECT_EQ(SettingsBytes(), std::string("1\n1\n9\n") + kSevenEmptyLines);
    EXPECT_EQ(files_test::FolderNames(ProgramFile("")).count("keza.txt.tmp"), 0u);
}

TEST_F(SettingsTest, FirstAndSecondStartOnATallScreen) {
    SetScreen(480, 800);
    StartProgram();
    EXPECT_EQ(board.keypadShown, 0) << "first start: no file, the pad hidden";
    keza::SaveSettings();
    EXPECT_EQ(SettingsBytes(), std::string("0\n1\n0\n") + kSevenEmptyLines);

    StartProgram();
    EXPECT_EQ(board.keypadShown, 1) << "second start: the rule shows the pad";
    keza::SaveSettings();
    EXPECT_EQ(SettingsBytes(), std::string("1\n1\n0\n") + kSevenEmptyLines);
}

TEST_F(SettingsTest, OnAThreeToFourScreenTheChoicePersists) {
    SetScreen(240, 320);
    for (const int shown : {1, 0, 1}) {
        StartProgram();
        board.keypadShown = shown;
        keza::SaveSettings();
        StartProgram();
        EXPECT_EQ(board.keypadShown, shown);
    }
}

TEST_F(SettingsTest, AnUnknownSchemeIsSavedAsStandard) {
    WriteSettings(std::string("0\n1\n7\n") + kSevenEmptyLines);
    StartGame();  // WinMain has named the file; the scheme is applied on the game's window
    keza::LoadSettings();
    EXPECT_EQ(board.colourScheme, 7);
    keza::ApplyColourScheme(board.colourScheme);
    EXPECT_EQ(board.colourScheme, 0);
    keza::SaveSettings();
    EXPECT_EQ(SettingsBytes(), std::string("0\n1\n0\n") + kSevenEmptyLines);
}

TEST_F(SettingsTest, ASaveThatFailsLeavesTheOldSettings) {
    SetScreen(240, 320);
    const std::string old = std::string("1\n0\n4\n") + kSevenEmptyLines;
    WriteSettings(old);
    StartProgram();
    board.colourScheme = 2;
    {
        // The file is 16 bytes; 4 of them may reach the store.
        files_test::FileSizeLimit limit(4);
        ASSERT_TRUE(limit.Active());
        keza::SaveSettings();
    }
    EXPECT_EQ(SettingsBytes(), old);
    EXPECT_EQ(files_test::FolderNames(ProgramFile("")).count("keza.txt.tmp"), 0u);
}

TEST_F(SettingsTest, ASaveIntoAReadOnlyFolderLeavesTheOldSettings) {
    SetScreen(240, 320);
    const std::string old = std::string("1\n0\n4\n") + kSevenEmptyLines;
    WriteSettings(old);
    StartProgram();
    board.colourScheme = 2;
    files_test::ReadOnlyFolder locked(ProgramFile(""));
    if (!locked.Effective()) GTEST_SKIP() << "this process may write into read-only folders (root)";
    keza::SaveSettings();
    EXPECT_EQ(SettingsBytes(), old);
    EXPECT_EQ(files_test::FolderNames(ProgramFile("")).count("keza.txt.tmp"), 0u);
}

}  // namespace
