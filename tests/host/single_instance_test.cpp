// One copy at a time on a device: a keza executable started while a game runs on the
// same device root brings the running window to the front, ends at once with the
// status of a root in use and a line naming the root (the lines after its start are
// not run) and leaves the running game untouched.
#include <cstring>

#include "board/board_state.h"
#include "host/start.h"
#include "host/values.h"
#include "platform/control.h"
#include "play/timer.h"
#include "tests/host/host_fixture.h"
#include "tests/support/clean_start.h"

namespace {

using host_test::HostTest;

TEST_F(HostTest, SecondCopyBringsTheFirstForwardAndEnds) {
    device::Profile first;
    first.root = root;
    first.ticks = 1000;
    ASSERT_TRUE(test_support::StartCleanDevice(first));
    device::Start(host::RunGame);
    ASSERT_FALSE(device::Exited());
    ASSERT_NE(device::MainWindow(), nullptr);
    EXPECT_EQ(device::ForegroundRequests(), 0);
    static unsigned char before[sizeof(keza::BoardState)];
    std::memcpy(before, &keza::board, sizeof before);

    const std::string script =
        Script("second.txt", {"device root=" + root, "start", "dump " + File("second.json")});
    const host_test::RunResult second = Run({"--headless", "--script", script});
    EXPECT_EQ(second.status, host::kStatusRootNotHeld) << second.errors;
    EXPECT_EQ(second.errors, "keza: line 2: the device root " + root +
                                 " cannot be used: it is in use by another program\n");
    EXPECT_FALSE(std::filesystem::exists(File("second.json"))) << "the second copy ended at its start";

    EXPECT_EQ(device::ForegroundRequests(), 1);
    EXPECT_FALSE(device::Exited());
    EXPECT_EQ(std::memcmp(before, &keza::board, sizeof before), 0) << "the running game is untouched";
    device::Advance(keza::kPlayTimerPeriod);
    EXPECT_EQ(keza::board.elapsedSeconds, 1) << "and still playing";
    device::Stop();
}

}  // namespace
