// The GoogleTest fixtures of tests/support/temp_root.h: a temporary folder of its own
// for every test, and a device root of its own, which the device lets go of before
// it is removed. Device-level: the game's start is in clean_start_fixture.h.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/control.h"
#include "tests/support/temp_root.h"

namespace test_support {

// A folder of its own for every test, removed with everything in it afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder();
        ASSERT_FALSE(folder.empty()) << "no temporary folder";
    }
    void TearDown() override { RemoveFolder(folder); }

    std::filesystem::path folder;
};

// A device root of its own for every test; profile.root is root. Nothing starts the
// device on it until the test does.
class TempRootTest : public ::testing::Test {
protected:
    void SetUp() override { NewRoot(); }
    void TearDown() override { CloseRoot(); }

    // A new empty root in place of the current one.
    void NewRoot() {
        CloseRoot();
        root = MakeTempFolder();
        profile.root = root;
        ASSERT_FALSE(root.empty()) << "no temporary folder";
    }
    // The device lets go of the root, which is removed.
    void CloseRoot() {
        profile.root = root;
        CloseDeviceRoot(profile);
        root.clear();
    }
    // The device made anew from next, on this root.
    void ResetWith(const device::Profile& next) {
        profile = next;
        profile.root = root;
        ASSERT_FALSE(root.empty()) << "no root: the device would take the user's own";
        device::Reset(profile);
    }

    std::string root;
    device::Profile profile;
};

}  // namespace test_support
