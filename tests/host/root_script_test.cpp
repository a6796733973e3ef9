// The keza executable and its device root: a root whose lock cannot be taken (its
// lock file not a file, or .device a link out of the root) is refused with status 4
// and one line naming the root, the game never run and nothing made outside; a save
// onto a full or read-only file system (mounted for the run where this process may
// mount, as root) says so in a message box and keeps the old file whole; and runs
// killed at random moments while saving never leave a torn file, nor temporaries once
// the next save has run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "tests/host/host_fixture.h"

namespace {

using host_test::HostTest;
using host_test::ReadFile;
namespace fs = std::filesystem;

constexpr int kStatusRootNotHeld = 4;
constexpr int kKills = 15;

// The lines of a saved game: nine clue lines, the marker, and 92 more.
bool WholeGame(const std::string& text) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines == 102 && text.size() > 10 && text.find("<PlayData>\n") == 90 && text.back() == '\n';
}

class RootScripts : public HostTest {
protected:
    fs::path Documents() const { return fs::path(root) / "My Documents"; }
    // Runs the shell commands in a mount namespace of their own, so that what they mount
    // goes with them: false (nothing run) where this process cannot make one.
    static bool InOwnMounts(const std::string& commands) {
        if (geteuid() != 0 || std::system("unshare -m true >/dev/null 2>&1") != 0) return false;
        const std::string command = "unshare -m sh -c " + Quote("mount --make-rprivate / && " + commands);
        return std::system((command + " >/dev/null 2>&1").c_str()) != -1;
    }
    // The shell command that runs the script on the root, its status into the file status.
    std::string KezaCommand(const std::string& script, const std::string& status) const {
        return Quote(host_test::KezaBinary()) + " --headless --script " + Quote(script) + " --root " + Quote(root) +
               " 2>>" + Quote(File("stderr.txt")) + "; echo $? > " + Quote(File(status));
    }
    std::set<std::string> DocumentNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Documents())) names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(RootScripts, ARootWhoseLockCannotBeTakenIsRefused) {
    const std::string outside = (folder / "outside").string();
    fs::create_directories(outside);
    struct Case {
        const char* what;
        bool deviceLinkedOut;
        const char* reason;
    } cases[] = {
        {"the lock file is a folder", false, "cannot open its lock .device/root.lock: Is a directory"},
        {".device leads out of the root", true, "cannot open its folder .device: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(root);
        if (c.deviceLinkedOut) {
            fs::create_directory_symlink(outside, fs::path(root) / ".device");
        } else {
            fs::create_directories(fs::path(root) / ".device" / "root.lock");
        }
        const host_test::RunResult run = RunScript(Script("s.txt", {"start", "dump " + File("d.json")}));
        EXPECT_EQ(run.status, kStatusRootNotHeld);
        EXPECT_EQ(run.errors, "keza: line 1: the device root " + root + " cannot be used: " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(File("d.json"))) << "the game did not run";
        EXPECT_FALSE(fs::exists(fs::path(root) / "Program Files" / "Keza" / "Keza.htm"));
        EXPECT_TRUE(fs::is_empty(outside));
    }
}

TEST_F(RootScripts, ASaveOntoAFullOrReadOnlyFileSystemIsSaidAndKeepsTheOldFile) {
    fs::create_directories(root);
    const std::string first = Script("first.txt", {"start", "choose \\My Documents\\game.kez", "menu 32777"});
    const std::string second =
        Script("second.txt", {"start", "answer ok", "choose \\My Documents\\game.kez", "menu 32777",
                              "screenshot " + File("box.png"), "dump " + File("second.json")});
    struct Case {
        const char* what;
        std::string prepare;  // after the first run's save, before the second run
    } cases[] = {
        // The rest of the space is filled; the first run's files stay.
        {"full", "dd if=/dev/zero of=" + Quote(root + "/fill") + " bs=4k 2>/dev/null; true"},
        {"read-only", "mount -o remount,ro " + Quote(root)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(File("second.json"));
        // The root is a small file system of the run's own: one run saves, the file
        // system fills or turns read-only, a second run saves again; what is left is
        // copied out before the file system goes.
        const std::string commands = "mount -t tmpfs -o size=1m tmpfs " + Quote(root) + " && " +
                                     KezaCommand(first, "first.status") + "; " + c.prepare + "; " +
                                     KezaCommand(second, "second.status") + "; cp " +
                                     Quote(root + "/My Documents/game.kez") + " " + Quote(File("kept.kez")) +
                                     "; ls -A " + Quote(root + "/My Documents") + " > " + Quote(File("names.txt"));
        if (!InOwnMounts(commands)) GTEST_SKIP() << "no mount namespace here: the seams of tests/files cover these";
        ASSERT_EQ(ReadFile(File("first.status")), "0\n") << ReadFile(File("stderr.txt"));
        EXPECT_EQ(ReadFile(File("second.status")), "0\n") << ReadFile(File("stderr.txt"));
        const auto dump = Json("second.json");
        ASSERT_TRUE(dump.is_object()) << ReadFile(File("stderr.txt"));
        const auto& boxes = dump.at("device").at("boxes");
        ASSERT_EQ(boxes.size(), 1u) << boxes.dump();
        EXPECT_EQ(boxes[0].at("text"), "Cannot save the file...");
        EXPECT_EQ(dump.at("board").at("currentFilePath"), "") << "the failed name is not the game's file";
        EXPECT_TRUE(WholeGame(ReadFile(File("kept.kez"))));
        EXPECT_EQ(ReadFile(File("names.txt")), "game.kez\n") << "no temporary left";
    }
}

TEST_F(RootScripts, RunsKilledWhileSavingLeaveNoTornFileAndNoTemporary) {
    // Save As once, then Save over and over until killed.
    std::vector<std::string> lines = {"start", "choose \\My Documents\\game.kez", "menu 32777"};
    for (int i = 0; i < 400; ++i) lines.push_back("menu 32792");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const std::string script = ScriptText("saves.txt", text);
    std::mt19937 random(7);
    int torn = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
            execl(host_test::KezaBinary().c_str(), "keza", "--headless", "--script", script.c_str(), "--root",
                  root.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + random() % 200));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const fs::path game = Documents() / "game.kez";
        if (fs::exists(game) && !WholeGame(ReadFile(game))) ++torn;
    }
    EXPECT_EQ(torn, 0);
    // The next run's first save removes what the killed ones left.
    const host_test::RunResult last = RunScript(Script("last.txt", {"start", "choose \\My Documents\\game.kez",
                                                                    "menu 32777"}));
    EXPECT_EQ(last.status, 0) << last.errors;
    EXPECT_EQ(DocumentNames(), std::set<std::string>{"game.kez"});
}

}  // namespace
