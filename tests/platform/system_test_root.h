// Test support for the device's system part: a fresh device root in a temporary
// folder per test (removed afterwards) with only the system part reset on it, and
// running a piece of a test in a forked child process that reports one number back,
// as a second program on the device.
#pragma once

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/internal.h"
#include "tests/support/temp_root.h"

namespace device_test {

using test_support::MakeTempFolder;

// A device of its own for every test.
class DeviceRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder();
        ASSERT_FALSE(root.empty());
        profile.root = root;
        device::ResetSystem(profile);
    }
    void TearDown() override {
        // Releases this test's locks and window files before the folder goes.
        device::ResetSystem(profile);
        test_support::RemoveFolder(root);
    }
    void ResetWith(const device::Profile& next) {
        profile = next;
        profile.root = root;
        device::ResetSystem(profile);
    }

    std::string root;
    device::Profile profile;
};

// Runs body in a forked child and returns the number it produced, or -1 when the
// child did not end normally. The child leaves by _exit, so nothing of the test
// framework runs twice.
inline long RunInChild(const std::function<long()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        long result = body();
        ssize_t written = write(channel[1], &result, sizeof result);
        _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    close(channel[1]);
    long result = -1;
    if (child < 0 || read(channel[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) {
        result = -1;
    }
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : -1;
}

}  // namespace device_test
