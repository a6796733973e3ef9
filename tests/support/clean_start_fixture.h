// The GoogleTest fixture of tests/support/clean_start.h: a device root of its own for
// every test, on which the test starts the device and the board record afresh.
#pragma once

#include <gtest/gtest.h>

#include "platform/control.h"
#include "tests/support/clean_start.h"
#include "tests/support/temp_root_fixture.h"

namespace test_support {

class CleanStartTest : public TempRootTest {
protected:
    // The device made anew from next on this root, and the board record afresh.
    void StartCleanDevice(const device::Profile& next) {
        profile = next;
        profile.root = root;
        ASSERT_TRUE(test_support::StartCleanDevice(profile)) << "no root: the device would take the user's own";
    }
};

}  // namespace test_support
