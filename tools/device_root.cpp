// The temporary root is made by mkdtemp under the system's temporary folder; the
// device clock starts at the host's, so that a seed taken from it varies between runs.
#include "tools/device_root.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "board/board_state.h"
#include "platform/base_control.h"
#include "platform/system/system.h"

namespace keza_tool {

namespace {

constexpr int kFailed = 1;

}  // namespace

TemporaryDevice::TemporaryDevice() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "keza-puzzles-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return;
    root_ = buffer.data();
    device::Profile profile;
    profile.root = root_;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    profile.ticks =
        static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    device::ResetSystem(profile);
    keza::ResetBoardState();
}

TemporaryDevice::~TemporaryDevice() {
    if (root_.empty()) return;
    device::Profile profile;
    profile.root = root_;
    device::ResetSystem(profile);  // lets go of the root before it goes
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

int DeviceNotStarted() {
    std::fputs("keza-puzzles: cannot make a temporary folder\n", stderr);
    return kFailed;
}

}  // namespace keza_tool
