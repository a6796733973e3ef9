// The desktop window's settings file: where it lies by the XDG rules, a round trip,
// bad content ignored key by key, and writing by rename (no part-written file, no
// temporary left behind, a killed run's temporary removed, a clear failure when the
// folder cannot be made).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "host/desktop/desktop_settings.h"
#include "tests/support/temp_root_fixture.h"

namespace {

namespace fs = std::filesystem;

// Sets or removes an environment variable for the test's length.
class Environment {
public:
    Environment(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = getenv(name)) saved = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~Environment() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> saved;
};

class DesktopSettingsFile : public test_support::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        path = (folder / "keza" / "desktop.conf").string();
    }
    void WriteText(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string path;
};

TEST_F(DesktopSettingsFile, PathFollowsTheXdgRules) {
    {
        Environment config("XDG_CONFIG_HOME", "/somewhere/config");
        Environment home("HOME", "/home/player");
        EXPECT_EQ(host::DesktopSettingsPath(), "/somewhere/config/keza/desktop.conf");
    }
    {
        // A relative XDG_CONFIG_HOME is not taken.
        Environment config("XDG_CONFIG_HOME", "config");
        Environment home("HOME", "/home/player");
        EXPECT_EQ(host::DesktopSettingsPath(), "/home/player/.config/keza/desktop.conf");
    }
    {
        Environment config("XDG_CONFIG_HOME", std::nullopt);
        Environment home("HOME", std::nullopt);
        EXPECT_EQ(host::DesktopSettingsPath(), "");
    }
}

TEST_F(DesktopSettingsFile, WrittenSettingsReadBack) {
    std::string error;
    ASSERT_TRUE(host::WriteDesktopSettings(path, {480, 640, 2}, error)) << error;
    const host::DesktopSettings read = host::ReadDesktopSettings(path);
    EXPECT_EQ(read.width, 480);
    EXPECT_EQ(read.height, 640);
    EXPECT_EQ(read.zoom, 2);
    // Written again over the first: one file, no temporary beside it.
    ASSERT_TRUE(host::WriteDesktopSettings(path, {320, 240, 1}, error)) << error;
    EXPECT_EQ(host::ReadDesktopSettings(path).width, 320);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "desktop.conf");
    }
    EXPECT_EQ(files, 1);
}

// A temporary a killed run left (its process gone) never blocks a write and goes at the next.
TEST_F(DesktopSettingsFile, ATemporaryLeftByAKilledRunGoesAtTheNextWrite) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string left = ".desktop.conf." + std::to_string(ended) + "-x1y2z3.tmp";
    WriteText("screen=240x320\n");
    std::ofstream(fs::path(path).parent_path() / left) << "scr";
    std::string error;
    ASSERT_TRUE(host::WriteDesktopSettings(path, {480, 640, 2}, error)) << error;
    EXPECT_EQ(host::ReadDesktopSettings(path).width, 480);
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path() / left));
}

TEST_F(DesktopSettingsFile, BadContentIsIgnoredKeyByKey) {
    struct Case {
        const char* text;
        int width;
        int height;
        int zoom;
    };
    const Case cases[] = {
        {"screen=480x640\nzoom=3\n", 480, 640, 3},
        {"screen = 480x640\r\nzoom = 3\r\n", 480, 640, 3},   // spaces and CRLF
        {"# screen=480x640\nzoom=3\n", 0, 0, 3},             // a comment
        {"screen=480x\nzoom=3\n", 0, 0, 3},                  // a bad screen, the zoom kept
        {"screen=10x10\nzoom=3\n", 0, 0, 3},                 // too small a screen
        {"screen=480x640\nzoom=0\n", 480, 640, 0},           // zoom out of range
        {"screen=480x640\nzoom=99999999999999999999\n", 480, 640, 0},
        {"screen=480x640\nzoom=2x\n", 480, 640, 0},
        {"colour=red\nscreen\n=\n\n", 0, 0, 0},              // unknown key, no value, empty lines
        {"\x01\xff\xfe garbage zoom=2", 0, 0, 0},              // no key of its own
    };
    for (const Case& c : cases) {
        WriteText(c.text);
        const host::DesktopSettings read = host::ReadDesktopSettings(path);
        EXPECT_EQ(read.width, c.width) << c.text;
        EXPECT_EQ(read.height, c.height) << c.text;
        EXPECT_EQ(read.zoom, c.zoom) << c.text;
    }
}

TEST_F(DesktopSettingsFile, MissingOversizedOrFolderFilesGiveDefaults) {
    EXPECT_EQ(host::ReadDesktopSettings(path).zoom, 0) << "missing";
    EXPECT_EQ(host::ReadDesktopSettings("").zoom, 0) << "no path";
    WriteText("zoom=2\n" + std::string(10000, '#'));
    EXPECT_EQ(host::ReadDesktopSettings(path).zoom, 0) << "larger than any the program writes";
    fs::remove(path);
    fs::create_directories(path);
    EXPECT_EQ(host::ReadDesktopSettings(path).zoom, 0) << "a folder by that name";
}

TEST_F(DesktopSettingsFile, AFolderThatCannotBeMadeIsReported) {
    std::ofstream(folder / "keza", std::ios::binary) << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(host::WriteDesktopSettings(path, {240, 320, 1}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(host::WriteDesktopSettings("", {240, 320, 1}, error));
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

}  // namespace
