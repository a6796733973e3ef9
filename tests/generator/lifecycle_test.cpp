// Starting a game with no screen: what NewGame asks of the front end. NewGame and
// ResetPlay on a device with a window are in lifecycle_screen_test.cpp.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/lifecycle.h"
#include "tests/solver/solver_support.h"
#include "tests/support/recording_front_end.h"

namespace {

using keza::board;

class LifecycleFrontEndTest : public solver_test::BoardTest {};

// One redraw, once play has started: only the new puzzle's clues stand in the cells.
TEST_F(LifecycleFrontEndTest, NewGameRedrawsTheBoardOnceWhenPlayHasStarted) {
    for (int level = 0; level <= 1; ++level) {
        SCOPED_TRACE(level);
        keza::srand(77 + level);
        test_support::RecordingFrontEnd frontEnd;
        keza::NewGame(level);
        ASSERT_EQ(frontEnd.Names(), std::vector<std::wstring>{L"redraw"});
        EXPECT_EQ(frontEnd.Made()[0].cells, keza::GridText(board.givens));
        EXPECT_EQ(keza::GridText(board.answer).find('0'), std::string::npos);
    }
}

}  // namespace
