// The device root held by one program: its lock (a second program on the root finds
// every file missing but still finds the first one's window; the lock goes with its
// holder), a root whose lock cannot be taken, and the device's own folder .device,
// whose symlinks lead nowhere: no lock, mutex or window file is made or written
// outside the root. Window files of ended processes go; FIFOs never block a read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/shell/shell.h"
#include "platform/system/root.h"
#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"

namespace {

namespace fs = std::filesystem;

class SystemRoot : public device_test::DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        outside = device_test::MakeTempFolder();
        ASSERT_FALSE(outside.empty());
    }
    void TearDown() override {
        DeviceRootTest::TearDown();
        test_support::RemoveFolder(outside);
    }
    // The device made again on this root, its .device prepared by prepare first.
    template <typename Prepare>
    void Restart(Prepare prepare) {
        device::Profile elsewhere;
        elsewhere.root = root + "-elsewhere";
        device::ResetSystem(elsewhere);  // lets go of this root
        fs::remove_all(elsewhere.root);
        prepare();
        device::ResetSystem(profile);
    }
    bool OutsideIsEmpty() const { return fs::is_empty(outside); }

    std::string outside;
};

// What a second program on the root sees: the root's status and whether the files of
// the first are there for it.
long SecondProgramView(const std::string& root) {
    return device_test::RunInChild([&]() -> long {
        device::Profile second;
        second.root = root;
        device::ResetSystem(second);
        const long status = static_cast<long>(device::CurrentRootStatus());
        const bool seesFile = GetFileAttributesW(L"\\My Documents\\a.kez") != INVALID_FILE_ATTRIBUTES;
        return status * 10 + (seesFile ? 1 : 0);
    });
}

constexpr long kHeld = static_cast<long>(device::RootStatus::Held);
constexpr long kInUse = static_cast<long>(device::RootStatus::InUse);

TEST_F(SystemRoot, ASecondProgramOnTheRootFindsNoFileUntilTheFirstLetsGo) {
    std::ofstream(root + "/My Documents/a.kez") << "1\n";
    ASSERT_EQ(device::CurrentRootStatus(), device::RootStatus::Held);
    EXPECT_EQ(GetFileAttributesW(L"\\My Documents\\a.kez"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(SecondProgramView(root), kInUse * 10 + 0);

    device::Profile elsewhere;
    elsewhere.root = outside;
    device::ResetSystem(elsewhere);
    EXPECT_EQ(SecondProgramView(root), kHeld * 10 + 1) << "the lock went with the reset";
    device::ResetSystem(profile);
    EXPECT_EQ(device::CurrentRootStatus(), device::RootStatus::Held);
}

TEST_F(SystemRoot, ARootWhoseLockCannotBeTakenIsNotHeld) {
    Restart([&] {
        fs::remove(root + "/.device/root.lock");
        fs::create_directory(root + "/.device/root.lock");
    });
    EXPECT_EQ(device::CurrentRootStatus(), device::RootStatus::Unusable);
    EXPECT_NE(device::RootProblem().find(".device/root.lock"), std::string::npos) << device::RootProblem();
    std::ofstream(root + "/My Documents/a.kez") << "1\n";
    EXPECT_EQ(GetFileAttributesW(L"\\My Documents\\a.kez"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(_wfopen(L"\\My Documents\\b.kez", L"w"), nullptr);
    EXPECT_FALSE(fs::exists(root + "/My Documents/b.kez"));
}

TEST_F(SystemRoot, DeviceFolderSymlinkedOutLeavesTheRootUnusableAndTouchesNothingOutside) {
    Restart([&] {
        fs::remove_all(root + "/.device");
        fs::create_directory_symlink(outside, root + "/.device");
    });
    EXPECT_EQ(device::CurrentRootStatus(), device::RootStatus::Unusable);
    CreateMutexW(nullptr, TRUE, L"Keza");
    device::PublishTopLevelWindow(L"Keza");
    long processId = 0;
    EXPECT_FALSE(device::FindForeignWindow(L"Keza", processId));
    EXPECT_TRUE(OutsideIsEmpty()) << "no lock, mutex or window file outside the root";
}

TEST_F(SystemRoot, SymlinksInTheDeviceFolderAreNeverWrittenThrough) {
    const std::string victim = outside + "/victim";
    std::ofstream(victim) << "outside\n";
    const std::string self = std::to_string(getpid());
    // This process's own window file and its mutex's lock file planted as links out.
    fs::create_symlink(victim, root + "/.device/windows/" + self);
    fs::create_symlink(victim, root + "/.device/mutex-Keza.lock");
    device::PublishTopLevelWindow(L"Keza");
    EXPECT_EQ(CreateMutexW(nullptr, TRUE, L"Keza"), nullptr) << "a lock file that is a link is no lock";
    std::ifstream in(victim);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "outside");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root + "/.device/windows/" + self)))
        << "the link was replaced by the window file";
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);

    // The windows folder itself a link out: nothing is published there.
    device::WithdrawTopLevelWindows();
    fs::remove_all(root + "/.device/windows");
    fs::create_directory_symlink(outside, root + "/.device/windows");
    device::PublishTopLevelWindow(L"Keza");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

TEST_F(SystemRoot, WindowFilesAndTemporariesOfEndedProcessesGo) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string windows = root + "/.device/windows/";
    const std::string gone = std::to_string(ended);
    const std::string alive = std::to_string(getppid());  // the test's parent still runs
    std::ofstream(windows + gone) << "Keza\n";
    std::ofstream(windows + "." + gone + "." + gone + "-abc123.tmp") << "Ke";
    std::ofstream(windows + alive) << "Other\n";
    std::ofstream(windows + "." + alive + "." + alive + "-abc123.tmp") << "Ot";
    device::ResetSystem(profile);
    EXPECT_FALSE(fs::exists(windows + gone));
    EXPECT_FALSE(fs::exists(windows + "." + gone + "." + gone + "-abc123.tmp"));
    EXPECT_TRUE(fs::exists(windows + alive));
    EXPECT_TRUE(fs::exists(windows + "." + alive + "." + alive + "-abc123.tmp"));
}

TEST_F(SystemRoot, AFifoIsNoFileAndNeverBlocks) {
    ASSERT_EQ(mkfifo((root + "/My Documents/pipe.kez").c_str(), 0644), 0);
    // Opening a FIFO for reading (or writing) without a writer (or reader) would wait.
    EXPECT_EQ(_wfopen(L"\\My Documents\\pipe.kez", L"r"), nullptr);
    EXPECT_EQ(_wfopen(L"\\My Documents\\pipe.kez", L"w"), nullptr);
    EXPECT_EQ(GetFileAttributesW(L"\\My Documents\\pipe.kez"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(SHLoadDIBitmap(L"\\My Documents\\pipe.kez"), nullptr);
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\pipe.kez", L"\\My Documents\\b.kez", 0));
}

}  // namespace
