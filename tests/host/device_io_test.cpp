// What the hosts send the device and read back: key messages with the handheld's
// bits (the scan code of KeyData, bit 30 for a held key's repeats, bits 30 and 31 on
// release), and the text of the box that waits for an answer.
#include <string>

#include <gtest/gtest.h>

#include "host/device_io.h"
#include "platform/device.h"
#include "tests/support/temp_root_fixture.h"

namespace {

// One call of KeyEvent and the message it must give. The name becomes the test's suffix, so it
// must be unique and hold no spaces or punctuation.
struct KeyCase {
    const char* name;
    UINT vk;
    bool down;
    bool repeat;
    device::InputEvent::Kind kind;
    DWORD data;
};

class KeyEvents : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyEvents, CarryTheHandheldsBits) {
    const KeyCase& key = GetParam();
    const device::InputEvent event = host::KeyEvent(key.vk, key.down, key.repeat);
    EXPECT_EQ(event.kind, key.kind);
    EXPECT_EQ(event.code, key.vk);
    // The data follows the Windows key message layout: repeat count in the low 16 bits, scan code
    // in bits 16 to 23. For '5' that is count 1 and scan code 6, so 0x00060001; bit 30 makes a
    // repeat 0x40060001, and bits 30 and 31 make a release 0xC0060001.
    EXPECT_EQ(static_cast<DWORD>(event.data), key.data);
}

// The two releases of '5' expect the same data: bit 30 is set on a release whether or not the key
// had repeated.
INSTANTIATE_TEST_SUITE_P(Keys, KeyEvents,
                         ::testing::Values(KeyCase{"FirstPress", '5', true, false, device::InputEvent::KeyDown, 0x00060001},
                                           KeyCase{"HeldRepeat", '5', true, true, device::InputEvent::KeyDown, 0x40060001},
                                           KeyCase{"Release", '5', false, false, device::InputEvent::KeyUp, 0xC0060001},
                                           KeyCase{"ReleaseAfterRepeats", '5', false, true, device::InputEvent::KeyUp,
                                                   0xC0060001},
                                           KeyCase{"EnterReleased", VK_RETURN, false, false, device::InputEvent::KeyUp,
                                                   0xC01C0001}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

class OpenBox : public test_support::TempRootTest {};

TEST_F(OpenBox, IsTheBoxStillWaitingForItsAnswer) {
    ResetWith(device::Profile{});
    EXPECT_EQ(host::OpenBoxText(), L"") << "no box yet";
    // One answer for two boxes: the first box takes it and returns, the second finds none and
    // stays open when Start comes back.
    device::QueueAnswer(IDOK);
    device::Start([](HINSTANCE) {
        MessageBoxW(nullptr, L"answered", L"Keza", MB_OK);
        MessageBoxW(nullptr, L"waiting", L"Keza", MB_OK);
        return 0;
    });
    ASSERT_TRUE(device::BoxWaiting());
    EXPECT_EQ(host::OpenBoxText(), L"waiting");
    device::QueueAnswer(IDOK);
    ASSERT_TRUE(device::Exited());
    EXPECT_EQ(host::OpenBoxText(), L"") << "every box answered";
}

}  // namespace
