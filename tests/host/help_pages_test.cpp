// The help pages the host puts on the device when a game starts: both written beside
// the program, byte for byte the pages in resources/help/; a changed page written
// again and an unchanged one left alone; a page symlinked out of the root replaced,
// never written through; a program folder that leads out of the root refused.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/host/host_fixture.h"

namespace {

using host_test::HostTest;
using host_test::ReadFile;
namespace fs = std::filesystem;

const char* const kPages[] = {"Keza.htm", "KezaEn.htm"};

std::string SourcePage(const std::string& name) {
    return ReadFile(fs::path(KEZA_SOURCE_DIR) / "resources" / "help" / name);
}

class HelpPages : public HostTest {
protected:
    fs::path ProgramFolder() const { return fs::path(root) / "Program Files" / "Keza"; }
    host_test::RunResult StartGame() { return RunScript(Script("start.txt", {"start"})); }
};

TEST_F(HelpPages, StartPutsBothPagesBesideTheProgram) {
    const host_test::RunResult run = StartGame();
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    for (const char* page : kPages) {
        ASSERT_TRUE(fs::is_regular_file(ProgramFolder() / page)) << page;
        EXPECT_EQ(ReadFile(ProgramFolder() / page), SourcePage(page)) << page;
    }
    // No temporary file stays behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(ProgramFolder())) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
}

TEST_F(HelpPages, ChangedPageIsWrittenAgainAndAnUnchangedOneIsLeftAlone) {
    ASSERT_EQ(StartGame().status, 0);
    std::ofstream(ProgramFolder() / "Keza.htm", std::ios::binary) << "an old manual";
    // An unchanged page keeps its file: its time stamp does not move.
    const fs::file_time_type past = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(ProgramFolder() / "KezaEn.htm", past);

    const host_test::RunResult run = StartGame();
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(ReadFile(ProgramFolder() / "Keza.htm"), SourcePage("Keza.htm"));
    EXPECT_EQ(ReadFile(ProgramFolder() / "KezaEn.htm"), SourcePage("KezaEn.htm"));
    EXPECT_EQ(fs::last_write_time(ProgramFolder() / "KezaEn.htm"), past);
}

TEST_F(HelpPages, PageSymlinkedOutOfTheRootIsReplacedNotWrittenThrough) {
    fs::create_directories(ProgramFolder());
    const fs::path outside = folder / "outside.htm";
    std::ofstream(outside, std::ios::binary) << "not the device's";
    fs::create_symlink(outside, ProgramFolder() / "KezaEn.htm");

    const host_test::RunResult run = StartGame();
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(ReadFile(outside), "not the device's");
    EXPECT_FALSE(fs::is_symlink(ProgramFolder() / "KezaEn.htm"));
    EXPECT_EQ(ReadFile(ProgramFolder() / "KezaEn.htm"), SourcePage("KezaEn.htm"));
}

TEST_F(HelpPages, ProgramFolderLeadingOutOfTheRootIsRefused) {
    const fs::path outside = folder / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(fs::path(root) / "Program Files");
    fs::create_directory_symlink(outside, ProgramFolder());

    const host_test::RunResult run = StartGame();
    EXPECT_EQ(run.status, 0) << "the game runs without its pages";
    EXPECT_NE(run.errors.find("help pages"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
