// The handheld runtime's generator: its known sequence, seeding, the state after a
// wrap of the 32-bit arithmetic, and the game's draw R(n) = rand() * n / 32768.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/runtime.h"

namespace {

TEST(RuntimeRand, SeedOneGivesTheRuntimesSequence) {
    device::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(device::rand(), value);
}

TEST(RuntimeRand, SrandStartsTheSequenceAgain) {
    device::srand(1999999999);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(device::rand());
    device::srand(1999999999);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(device::rand(), first[i]) << "draw " << i;
    device::srand(2);
    EXPECT_NE(device::rand(), first[0]);
}

TEST(RuntimeRand, StateWrapsAtThirtyTwoBits) {
    device::srand(0xFFFFFFFFu);
    EXPECT_EQ(device::rand(), 35);
    EXPECT_EQ(device::RandState(), 0x00235AC6u);
}

TEST(RuntimeRand, DrawsStayInTheirRanges) {
    device::srand(12345);
    for (int n : {1, 2, 9, 81, 32768}) {
        std::vector<bool> seen(n, false);
        for (int i = 0; i < 20000; ++i) {
            int value = device::rand();
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 32767);
            int draw = value * n / 32768;
            ASSERT_GE(draw, 0);
            ASSERT_LT(draw, n);
            seen[draw] = true;
        }
        // Small ranges are covered completely by this many draws.
        if (n <= 81) {
            for (int d = 0; d < n; ++d) EXPECT_TRUE(seen[d]) << "R(" << n << ") never gave " << d;
        }
    }
}

}  // namespace
