// The first settings file the web page's host leaves beside the program: the very bytes
// the game's Exit writes from its starting values, at the path the game reads, so that
// a tall screen's number pad shows from the first start; a file of that name in any
// case, or anything else of that name, kept as it was; nothing written out of the root
// or on a root the device does not hold.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "board/board_state.h"
#include "files/settings.h"
#include "host/default_settings.h"
#include "platform/system/root.h"
#include "tests/host/host_fixture.h"
#include "tests/support/temp_root_fixture.h"

namespace {

using host_test::ReadFile;
using keza::board;
namespace fs = std::filesystem;

class DefaultSettings : public test_support::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        outside = test_support::MakeTempFolder();
        ASSERT_FALSE(outside.empty());
    }
    void TearDown() override {
        test_support::RemoveFolder(outside);
        TempRootTest::TearDown();
    }
    fs::path ProgramFolder() const { return fs::path(root) / "Program Files" / "Keza"; }
    void Start(int width, int height, const std::string& exeName = "keza") {
        device::Profile next;
        next.width = width;
        next.height = height;
        next.exeName = exeName;
        ResetWith(next);
    }
    // The game's start as far as its settings go: the path it names, then the file read.
    void GameReadsSettings() {
        keza::ResetBoardState();
        ASSERT_EQ(keza::StartUp(), keza::kStartedUp);
        keza::LoadSettings();
    }
    std::set<std::string> ProgramFolderNames() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(ProgramFolder())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path outside;  // a host folder off the device
};

TEST_F(DefaultSettings, AreWhatTheGamesExitWritesFromItsStartingValues) {
    Start(480, 800);
    keza::ResetBoardState();
    ASSERT_EQ(keza::StartUp(), keza::kStartedUp);
    keza::SaveSettings();  // no file read: the values the game starts with
    const std::string saved = ReadFile(ProgramFolder() / "keza.txt");
    ASSERT_FALSE(saved.empty());
    fs::remove(ProgramFolder() / "keza.txt");

    EXPECT_TRUE(host::InstallDefaultSettings());
    EXPECT_EQ(ReadFile(ProgramFolder() / "keza.txt"), saved);
    EXPECT_EQ(saved, host::kDefaultSettings);
}

TEST_F(DefaultSettings, LieWhereTheGameReadsThemAndTheScreenShapeRuleApplies) {
    struct Case {
        int width;
        int height;
        const char* exeName;
        int keypadShown;
    } cases[] = {
        {480, 800, "keza", 1},   // taller than 3:4: the pad shows from the first start
        {240, 400, "Keza", 1},
        {800, 480, "kezaA", 1},  // the diagnostic program's own file
        {480, 480, "keza", 0},   // square: hidden
        {240, 320, "keza", 0},   // 3:4: as the file says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.exeName);
        NewRoot();
        Start(c.width, c.height, c.exeName);
        ASSERT_TRUE(host::InstallDefaultSettings());
        EXPECT_TRUE(fs::is_regular_file(ProgramFolder() / (std::string(c.exeName) + ".txt")));
        GameReadsSettings();
        EXPECT_EQ(board.keypadShown, c.keypadShown);
        EXPECT_EQ(board.keepAwake, 1);
        EXPECT_EQ(board.colourScheme, 0);
    }
}

TEST_F(DefaultSettings, AnythingOfTheSettingsNameIsKeptAsItWas) {
    const std::string red = "0\n1\n1\n\n\n\n\n\n\n\n";
    struct Case {
        const char* name;
        const char* what;  // file, folder or symlink
    } cases[] = {
        {"keza.txt", "file"}, {"KEZA.TXT", "file"}, {"Keza.Txt", "folder"}, {"keza.txt", "symlink"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.name);
        NewRoot();
        Start(480, 800);
        const fs::path entry = ProgramFolder() / c.name;
        const fs::path target = outside / c.name;
        if (std::string(c.what) == "file") std::ofstream(entry, std::ios::binary) << red;
        if (std::string(c.what) == "folder") fs::create_directory(entry);
        if (std::string(c.what) == "symlink") {
            std::ofstream(target, std::ios::binary) << red;
            fs::create_symlink(target, entry);
        }
        const std::set<std::string> names = ProgramFolderNames();

        EXPECT_TRUE(host::InstallDefaultSettings());
        EXPECT_EQ(ProgramFolderNames(), names) << "no file added beside it";
        if (std::string(c.what) == "file") {
            EXPECT_EQ(ReadFile(entry), red);
            GameReadsSettings();
            EXPECT_EQ(board.colourScheme, 1) << "the game reads the player's file";
        }
        if (std::string(c.what) == "folder") {
            EXPECT_TRUE(fs::is_directory(entry));
        }
        if (std::string(c.what) == "symlink") {
            EXPECT_TRUE(fs::is_symlink(entry));
            EXPECT_EQ(ReadFile(target), red);
        }
    }
}

TEST_F(DefaultSettings, ProgramFolderLeadingOutOfTheRootIsRefused) {
    Start(480, 800);
    fs::remove_all(ProgramFolder());
    fs::create_directory_symlink(outside, ProgramFolder());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::InstallDefaultSettings());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the settings file was not put in"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(DefaultSettings, NothingIsWrittenOnARootTheDeviceDoesNotHold) {
    Start(480, 800);
    fs::remove(fs::path(root) / ".device" / "root.lock");
    fs::create_directory(fs::path(root) / ".device" / "root.lock");
    Start(480, 800);
    ASSERT_FALSE(device::RootHeld());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::InstallDefaultSettings());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the host says why the root is not held";
    EXPECT_FALSE(fs::exists(ProgramFolder() / "keza.txt"));
}

}  // namespace
