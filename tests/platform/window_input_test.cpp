// Input as the windows receive it: taps in screen coordinates become stylus messages
// in client coordinates, keys become key-down and key-up messages with the key data,
// commands are posted to the main window, and the key data table itself.
#include <cstdio>
#include <string>

#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

// One screen size and one tap on it. The row is counted from the top of the client area, so the
// test adds the bar's height to get the screen row; x is the same in both systems.
struct TapCase {
    int width;
    int height;
    int x;
    int clientY;
};

class Taps : public WindowTest, public ::testing::WithParamInterface<TapCase> {};

// No program is started, so the window belongs to the test's own thread, and both messages are in
// the log by the time Tap returns.
TEST_P(Taps, ScreenPointsArriveInClientCoordinates) {
    const TapCase tap = GetParam();
    MakeDevice(tap.width, tap.height);
    HWND window = CreateTestWindow(nullptr);
    device::Tap(tap.x, Bar() + tap.clientY);
    const std::vector<Logged> downs = Messages(WM_LBUTTONDOWN);
    const std::vector<Logged> ups = Messages(WM_LBUTTONUP);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].window, window);
    EXPECT_EQ(LOWORD(downs[0].lParam), tap.x);
    EXPECT_EQ(HIWORD(downs[0].lParam), tap.clientY);
    EXPECT_EQ(ups[0].lParam, downs[0].lParam);
    // Down before up.
    size_t downAt = 0;
    // Starting both at 0 hides nothing: the counts asserted above ensure that each message is
    // found exactly once.
    size_t upAt = 0;
    for (size_t i = 0; i < Record().log.size(); ++i) {
        if (Record().log[i].message == WM_LBUTTONDOWN) downAt = i;
        if (Record().log[i].message == WM_LBUTTONUP) upAt = i;
    }
    EXPECT_LT(downAt, upAt);
}

// The points reach the edges of the visible client area. On 240x320 the two bars take 26 rows
// each, leaving 320 - 52 = 268, so 267 is the last row; on 480x640 they take 52 each, leaving 536
// and a last row of 535.
INSTANTIATE_TEST_SUITE_P(Screens, Taps,
                         ::testing::Values(TapCase{240, 320, 0, 0}, TapCase{240, 320, 120, 150},
                                           TapCase{240, 320, 239, 267}, TapCase{480, 640, 479, 0},
                                           TapCase{480, 640, 300, 535}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "At" +
               std::to_string(info.param.x) + "_" + std::to_string(info.param.clientY);
    });

class Input : public WindowTest {};

// Three misses: the bar's last row, a point above the screen, and an x beyond the 240 columns.
TEST_F(Input, ATapOnTheNavigationBarReachesNoWindow) {
    CreateTestWindow(nullptr);
    device::Tap(100, Bar() - 1);
    device::Tap(100, -5);
    device::Tap(500, 100);
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 0u);
}

TEST_F(Input, KeysComeDownAndUpWithTheirData) {
    HWND window = CreateTestWindow(nullptr);
    device::Key(VK_LEFT, device::KeyData(VK_LEFT));
    const std::vector<Logged> downs = Messages(WM_KEYDOWN);
    const std::vector<Logged> ups = Messages(WM_KEYUP);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].window, window);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_LEFT));
    // The low word is a repeat count of 1, bits 16 to 23 hold scan code 0x4B, and bit 24 marks an
    // extended key. Key-up adds bits 30 and 31: 0x014B0001 | 0xC0000000 = 0xC14B0001.
    EXPECT_EQ(downs[0].lParam, 0x014B0001);
    EXPECT_EQ(ups[0].wParam, static_cast<WPARAM>(VK_LEFT));
    EXPECT_EQ(ups[0].lParam, static_cast<LPARAM>(0xC14B0001));
}

TEST_F(Input, ACommandIsPostedToTheMainWindow) {
    HWND window = CreateTestWindow(nullptr);
    device::Command(32771);
    const std::vector<Logged> commands = Messages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, window);
    EXPECT_EQ(commands[0].wParam, 32771u);
    EXPECT_EQ(commands[0].lParam, 0);
}

TEST_F(Input, InputWithoutWindowsIsDropped) {
    device::Tap(10, 100);
    device::Key('5', device::KeyData('5'));
    device::Command(5);
    EXPECT_TRUE(Record().log.empty());
}

struct KeyCase {
    UINT vk;
    LPARAM data;
};

class KeyDataTable : public ::testing::TestWithParam<KeyCase> {};

// Digits and letters by their character, other keys by their code ("Vk0D" for Enter).
std::string KeyName(const ::testing::TestParamInfo<KeyCase>& info) {
    const UINT vk = info.param.vk;
    // Test names may hold only letters, digits and underscores and must be unique in the suite.
    // Digit and letter key codes equal their ASCII characters, so '5' gives Key5, while VK_OEM_7
    // (0xDE) gives VkDE.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return "Key" + std::string(1, static_cast<char>(vk));
    char code[8];
    std::snprintf(code, sizeof code, "Vk%02X", vk);
    return code;
}

TEST_P(KeyDataTable, ScanCodeRepeatAndExtendedBit) {
    EXPECT_EQ(device::KeyData(GetParam().vk), GetParam().data);
}

// Only the arrow keys here carry the extended bit. 'Q' expects a bare repeat count with scan code
// 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDataTable,
    ::testing::Values(KeyCase{'1', 0x00020001}, KeyCase{'5', 0x00060001}, KeyCase{'9', 0x000A0001},
                      KeyCase{'0', 0x000B0001}, KeyCase{VK_BACK, 0x000E0001}, KeyCase{VK_RETURN, 0x001C0001},
                      KeyCase{VK_ESCAPE, 0x00010001}, KeyCase{VK_F1, 0x003B0001}, KeyCase{VK_F2, 0x003C0001},
                      KeyCase{VK_F8, 0x00420001}, KeyCase{VK_OEM_7, 0x00280001}, KeyCase{VK_LEFT, 0x014B0001},
                      KeyCase{VK_UP, 0x01480001}, KeyCase{VK_RIGHT, 0x014D0001}, KeyCase{VK_DOWN, 0x01500001},
                      KeyCase{'Q', 0x00000001}),
    KeyName);

}  // namespace
}  // namespace window_test
