// Every test that plays a level has the board checked at the end of each frame:
// the first broken rule stops the test binary with the level, frame and rule.
// A test may install its own handler; the next test starts with this one again.

#include <gtest/gtest.h>

#include "board/board_invariant.h"

namespace {

class WatchBoard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { BoardInvariant::watch(nullptr); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WatchBoard);
    return true;
}();

}  // namespace
