// What the device records of the program's calls: the keep-awake mouse events as
// the program sends them, and the input panel's state; a reset forgets them.
#include <gtest/gtest.h>

#include "platform/shell/shell.h"
#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"

namespace {

// Makes the calls as the program would and reads them back through the device's own query
// functions. The first two tests begin by checking that nothing is recorded yet, so they rely on
// the base fixture handing each test a fresh device.
class SystemRecords : public device_test::DeviceRootTest {};

TEST_F(SystemRecords, MouseEventsAreRecordedInOrder) {
    EXPECT_TRUE(device::MouseEvents().empty());
    mouse_event(MOUSEEVENTF_ABSOLUTE, 0, 0, 0, 0);
    // Two different numbers, so swapped coordinates would show.
    mouse_event(MOUSEEVENTF_MOVE, 480, 800, 0, 0);
    const auto events = device::MouseEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(device::MouseEventCount(), 2u);
    EXPECT_EQ(events[0].flags, static_cast<DWORD>(MOUSEEVENTF_ABSOLUTE));
    EXPECT_EQ(events[0].dx, 0u);
    EXPECT_EQ(events[1].flags, static_cast<DWORD>(MOUSEEVENTF_MOVE));
    EXPECT_EQ(events[1].dx, 480u);
    EXPECT_EQ(events[1].dy, 800u);
    EXPECT_EQ(events[1].data, 0u);
}

TEST_F(SystemRecords, InputPanelStateFollowsTheLastCall) {
    EXPECT_FALSE(device::SipShown());
    EXPECT_TRUE(SipShowIM(SIPF_ON));
    EXPECT_TRUE(device::SipShown());
    EXPECT_TRUE(SipShowIM(SIPF_OFF));
    EXPECT_FALSE(device::SipShown());
}

// Every kind of record is filled first; otherwise the empty results after the reset would prove
// nothing.
TEST_F(SystemRecords, ResetForgetsTheRecords) {
    mouse_event(MOUSEEVENTF_ABSOLUTE, 0, 0, 0, 0);
    SipShowIM(SIPF_ON);
    std::wstring page = L"\\Program Files\\Keza\\Keza.htm";
    PROCESS_INFORMATION info{};
    // No startup record is passed here, and the start is recorded all the same.
    CreateProcessW(L"iexplore.exe", page.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info);
    ASSERT_EQ(device::Processes().size(), 1u);
    // The same profile is used again, so the records go because of the reset and not because of a
    // changed setting.
    device::ResetSystem(profile);
    EXPECT_TRUE(device::MouseEvents().empty());
    EXPECT_EQ(device::MouseEventCount(), 0u);
    EXPECT_FALSE(device::SipShown());
    EXPECT_TRUE(device::Processes().empty());
    EXPECT_FALSE(CloseHandle(info.hProcess)) << "a reset discards the handles too";
}

}  // namespace
