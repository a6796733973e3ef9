// The keep-awake decision: held off from the first mouse event on, for as long as
// more keep coming, and given back a quiet period after the last one.
#include <gtest/gtest.h>

#include "host/desktop/keep_awake.h"

namespace {

TEST(KeepAwake, HeldOffWhileMouseEventsArriveAndOnlyThen) {
    host::KeepAwake keepAwake;
    struct Step {
        size_t count;
        uint32_t now;
        bool holding;
    };
    const uint32_t quiet = host::kKeepAwakeQuietPeriod;
    const Step steps[] = {
        {0, 100, false},                    // nothing yet: the desktop may blank
        {0, 100 + quiet * 3, false},        // a long game with the clock stopped
        {2, 20000, true},                   // the first tick's two events
        {2, 20000 + quiet - 1, true},       // quiet, but not for long enough
        {4, 20000 + quiet - 1, true},       // the next tick
        {4, 20000 + 2 * quiet - 2, true},
        {4, 20000 + 2 * quiet - 1, false},  // a quiet period after the last one
        {4, 20000 + 3 * quiet, false},
        {0, 20000 + 3 * quiet, false},      // a new device starts from none
        {1, 20000 + 3 * quiet, true},       // and its first event counts
    };
    for (const Step& step : steps) {
        EXPECT_EQ(keepAwake.Update(step.count, step.now), step.holding) << step.count << " at " << step.now;
        EXPECT_EQ(keepAwake.holding, step.holding);
    }
}

TEST(KeepAwake, SurvivesTheHostClockWrapping) {
    host::KeepAwake keepAwake;
    EXPECT_TRUE(keepAwake.Update(1, 0xFFFFFF00u));
    EXPECT_TRUE(keepAwake.Update(1, 0x100u));  // 512 ms later
    EXPECT_FALSE(keepAwake.Update(1, 0xFFFFFF00u + host::kKeepAwakeQuietPeriod));
}

}  // namespace
