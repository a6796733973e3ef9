// Temporary folders for the tests and the benchmarks, and the device's roots in them:
// a new empty folder, its removal with everything in it, and a root the device lets
// go of before it is removed. Device-level and free of GoogleTest, so that the
// device's own tests and the benchmarks use it too (the fixtures are in
// tests/support/temp_root_fixture.h; the game's start in tests/support/clean_start.h).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/control.h"

namespace test_support {

// A new empty folder /tmp/<prefix>-XXXXXX; empty when none could be made.
inline std::string MakeTempFolder(const std::string& prefix = "keza-test") {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Removes the folder and everything in it; an empty path or a missing folder is left be.
inline void RemoveFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

// The device lets go of profile.root (its program ended, its windows closed and its
// files let go of, by a reset on the same profile), and the root is removed. Nothing
// is done when profile.root is empty: that would be the user's own device root.
inline void CloseDeviceRoot(const device::Profile& profile) {
    if (profile.root.empty()) return;
    device::Reset(profile);
    RemoveFolder(profile.root);
}

}  // namespace test_support
