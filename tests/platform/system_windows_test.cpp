// Top-level windows across processes on one device root: a window published here is
// found by another process (never by this one, never from another root, never once
// withdrawn or once its process is gone), and its foreground request arrives here.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/system_test_root.h"

namespace {

class SystemWindows : public device_test::DeviceRootTest {
protected:
    // The pid another process on childRoot finds for the title, or 0 for none.
    long FoundFromChild(const std::string& childRoot, const std::wstring& title, bool sendRequest) {
        // Results tell the outcomes apart: a pid for a window found, 0 for none, -3 for a refused
        // request, and -1 from RunInChild when the child failed.
        return device_test::RunInChild([&]() -> long {
            device::Profile second;
            second.root = childRoot;
            // The forked child starts as a copy of this process, so it first sets up a device of
            // its own on childRoot.
            device::ResetSystem(second);
            long processId = 0;
            if (!device::FindForeignWindow(title, processId)) return 0;
            if (sendRequest && !device::SendForegroundRequest(processId)) return -3;
            return processId;
        });
    }
};

TEST_F(SystemWindows, AnotherProcessFindsTheWindowAndBringsItForward) {
    device::PublishTopLevelWindow(L"Keza");
    EXPECT_EQ(device::TakeForegroundRequests(), 0);
    EXPECT_EQ(FoundFromChild(root, L"Keza", true), static_cast<long>(getpid()));
    EXPECT_EQ(device::TakeForegroundRequests(), 1);
    EXPECT_EQ(device::TakeForegroundRequests(), 0) << "requests are taken once";

    // Two requests sent before anything is taken must both be counted, not merged into one.
    EXPECT_EQ(FoundFromChild(root, L"Keza", true), static_cast<long>(getpid()));
    EXPECT_EQ(FoundFromChild(root, L"Keza", true), static_cast<long>(getpid()));
    EXPECT_EQ(device::TakeForegroundRequests(), 2);
}

TEST_F(SystemWindows, OnlyMatchingTitlesOfOtherLiveProcessesOnTheRoot) {
    device::PublishTopLevelWindow(L"Keza");
    device::PublishTopLevelWindow(L"けざ");
    long processId = 0;
    EXPECT_FALSE(device::FindForeignWindow(L"Keza", processId)) << "this process's own window";
    EXPECT_EQ(FoundFromChild(root, L"けざ", false), static_cast<long>(getpid()));
    // Titles must match exactly: neither other capitals nor a mere beginning of the title will do.
    EXPECT_EQ(FoundFromChild(root, L"KEZA", false), 0);
    EXPECT_EQ(FoundFromChild(root, L"Kez", false), 0);

    // The window is still published at this point, so only the different root can hide it.
    const std::string otherRoot = device_test::MakeTempFolder();
    EXPECT_EQ(FoundFromChild(otherRoot, L"Keza", false), 0);
    std::filesystem::remove_all(otherRoot);

    device::WithdrawTopLevelWindows();
    EXPECT_EQ(FoundFromChild(root, L"Keza", false), 0);
}

TEST_F(SystemWindows, WindowsOfEndedProcessesAreIgnored) {
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Reaps the child; until then its pid would still exist as a zombie.
    waitpid(ended, nullptr, 0);
    // Written after SetUp has reset the device, so no cleanup at reset has seen this file and the
    // lookup itself must pass over it.
    std::ofstream(root + "/.device/windows/" + std::to_string(ended)) << "Keza\n";
    long processId = 0;
    EXPECT_FALSE(device::FindForeignWindow(L"Keza", processId));
    EXPECT_FALSE(device::SendForegroundRequest(ended));
}

TEST_F(SystemWindows, ResetWithdrawsFromTheOldRoot) {
    device::PublishTopLevelWindow(L"Keza");
    const std::string file = root + "/.device/windows/" + std::to_string(getpid());
    EXPECT_TRUE(std::filesystem::exists(file));
    device::Profile elsewhere;
    // Lies inside the test's own root, so TearDown removes it along with that folder.
    elsewhere.root = root + "/elsewhere";
    device::ResetSystem(elsewhere);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The child looks at the old root, which this process has left but which still exists.
    EXPECT_EQ(FoundFromChild(root, L"Keza", false), 0);
}

}  // namespace
