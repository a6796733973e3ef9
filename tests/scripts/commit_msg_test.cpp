// The commit-msg hook (scripts/hooks/commit-msg) on message files: the subject's length
// in characters and its "component: What changed." form, with merges, reverts and
// fixups let through; and its installation (scripts/install_hooks.sh) from a worktree
// of a repository of the test's own, into the hooks folder every worktree shares.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/read_file.h"
#include "tests/support/temp_root_fixture.h"

namespace {

namespace fs = std::filesystem;

// Drives the hook and its installer as real shell commands and judges them by exit code and error
// text. Shell runs each command inside a folder and gives back a ShellRun, which the tests check.
// The parameterised cases write a message file and call the hook script directly, without a
// repository. The installation tests first need a commit holding the scripts and a worktree made
// from it, then run the installer in that worktree and try commits or compare the hook file.
const fs::path kSource = KEZA_SOURCE_DIR;

using test_support::ReadFile;

// Single quotes keep spaces and $ literal for the shell; a path must not itself contain a single
// quote, which would end the quoting.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct ShellRun {
    // Stays -1 when the shell did not exit normally, so it matches neither acceptance (0) nor
    // refusal (1).
    int status = -1;
    std::string errors;
};

// Runs the shell command in the folder, git reading no configuration of the user's.
ShellRun Shell(const fs::path& folder, const std::string& command) {
    const std::string line = "cd " + Quoted(folder) +
                             " && GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t "
                             "GIT_AUTHOR_EMAIL=t@example.org GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.org " +
                             command + " > /dev/null 2> " + Quoted(folder / "errors.txt");
    ShellRun run;
    const int status = std::system(line.c_str());
    // std::system returns a wait status, not the exit code: an exit with 1 typically arrives as
    // 256 and must be unpacked before it is compared.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = ReadFile(folder / "errors.txt");
    return run;
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits.
struct MessageCase {
    const char* name;
    std::string message;
    bool accepted;
    const char* why;  // in the refusal
};

class CommitMessages : public test_support::TempFolderTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(CommitMessages, AreTakenOrRefusedByTheirSubject) {
    const MessageCase& c = GetParam();
    // The temporary stream closes at the end of this statement, so the whole message is on disk
    // before the hook reads it.
    std::ofstream(folder / "message") << c.message;
    const ShellRun run = Shell(folder, Quoted(kSource / "scripts/hooks/commit-msg") + " message");
    // A refusal must be exactly 1: a script that cannot be started gives 126 or 127 and must not
    // pass for one.
    EXPECT_EQ(run.status, c.accepted ? 0 : 1) << run.errors;
    if (!c.accepted) {
        EXPECT_NE(run.errors.find(c.why), std::string::npos) << run.errors;
    }
}

// 8 for "solver: ", 63 x's and the full stop; one more x gives the 73 of the refused case.
const std::string k72 = "solver: " + std::string(63, 'x') + ".";  // 72 characters
// 72 characters, 138 bytes: every 'é' is two bytes of UTF-8.
std::string Accented() {
    // 7 characters here and 65 accented ones make 72, but 7 + 130 = 137 bytes, so a hook counting
    // bytes would refuse it.
    std::string subject = "files: ";
    for (int i = 0; i < 65; ++i) subject += "\xC3\xA9";
    return subject;
}

// Merges are excused the form but not the length: "Merge " and 70 letters make 76.
INSTANTIATE_TEST_SUITE_P(
    Subjects, CommitMessages,
    ::testing::Values(
        MessageCase{"ComponentAndChange", "solver: Skip boxes without two shared digits.\n", true, ""},
        MessageCase{"LowerCaseAfterTheColon", "tools: keza-puzzles in pieces.\n", true, ""},
        MessageCase{"SeventyTwoCharacters", k72 + "\n", true, ""},
        MessageCase{"SeventyThreeCharacters", k72 + "x\n", false, "the subject has 73 characters; at most 72"},
        MessageCase{"CharactersNotBytes", Accented() + "\n", true, ""},
        MessageCase{"ALongBodyLine", "host: Short.\n\n" + std::string(200, 'b') + "\n", true, ""},
        MessageCase{"CommentsBeforeTheSubject", "# Please enter the commit message\n\nui: Fine.\n", true, ""},
        MessageCase{"UpperCaseComponent", "Solver: Skip boxes.\n", false, "the component in lower case"},
        MessageCase{"NoComponent", "Skip boxes without two shared digits.\n", false, "component: What changed."},
        MessageCase{"NoBlankAfterTheColon", "host:Short.\n", false, "component: What changed."},
        MessageCase{"AMerge", "Merge main: the names, on the split tool\n", true, ""},
        MessageCase{"ALongMerge", "Merge " + std::string(70, 'm') + "\n", false, "has 76 characters"},
        MessageCase{"ARevert", "Revert \"host: Short.\"\n", true, ""},
        MessageCase{"AFixup", "fixup! host: Short.\n", true, ""}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// A repository of the test's own holding the two scripts, with a worktree beside it.
class HookInstallation : public test_support::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        repository = folder / "repository";
        worktree = folder / "worktree";
        fs::create_directories(repository / "scripts/hooks");
        fs::copy_file(kSource / "scripts/install_hooks.sh", repository / "scripts/install_hooks.sh");
        fs::copy_file(kSource / "scripts/hooks/commit-msg", repository / "scripts/hooks/commit-msg");
        // The commit must come before the worktree, whose checkout takes its copy of the installer
        // from it.
        ASSERT_EQ(Shell(repository, "git init -q -b main . && git add -A && git commit -q -m 'scripts: The hooks.'").status, 0);
        ASSERT_EQ(Shell(repository, "git worktree add -q -b side " + Quoted(worktree)).status, 0);
    }

    fs::path repository;
    fs::path worktree;
};

TEST_F(HookInstallation, FromAWorktreeGoesWhereEveryWorktreeFindsIt) {
    ASSERT_EQ(Shell(worktree, "scripts/install_hooks.sh").status, 0);
    EXPECT_EQ(ReadFile(repository / ".git/hooks/commit-msg"), ReadFile(kSource / "scripts/hooks/commit-msg"));
    // --allow-empty leaves the message as the reason to fail: 6 + 70 = 76 characters. The short
    // subject below passes with the same command.
    const ShellRun refused = Shell(worktree, "git commit -q --allow-empty -m 'host: " + std::string(70, 'x') + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("at most 72"), std::string::npos) << refused.errors;
    EXPECT_EQ(Shell(worktree, "git commit -q --allow-empty -m 'host: Short.'").status, 0);
    EXPECT_EQ(Shell(repository, "git commit -q --allow-empty -m 'Not the form.'").status, 1)
        << "the repository's own checkout has it too";
}

TEST_F(HookInstallation, LeavesAHookOfSomeoneElsesAlone) {
    const fs::path hook = repository / ".git/hooks/commit-msg";
    std::ofstream(hook) << "#!/bin/sh\nexit 0\n";
    // Git runs only executable hooks, and a stream creates the file without that permission.
    fs::permissions(hook, fs::perms::owner_all);
    const ShellRun run = Shell(worktree, "scripts/install_hooks.sh");
    // Leaving a foreign hook in place counts as success; only the error text tells of it.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("is not Keza's; left as it is"), std::string::npos) << run.errors;
    EXPECT_EQ(ReadFile(hook), "#!/bin/sh\nexit 0\n");
}

}  // namespace
