/*
 * Checks the static state in Flag: spending a move, looking up sprites and storing the resume
 * mark. The members are shared by the whole process, so the FreshMoves fixture resets the requests
 * and the swap counter, and each of its tests sets the mode and the moves left. Where log lines
 * matter, the capture is created before the call it listens to.
 */
#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "state/flag.h"

namespace {

constexpr const char* kMoveLogLine = "shuaxin ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";

class FreshMoves : public ::testing::Test {
protected:
    void SetUp() override {
        Flag::flag_update_everymove = false;
        Flag::flag_update_movetime = false;
        // Starts at 4 so that one counted move is seen as 5, in either mode.
        Flag::flag_boom_swaptimes = 4;
    }
};

TEST_F(FreshMoves, OnAMoveLevelSpendsOneMoveAndAsksForRedraws) {
    Flag::flag_mode_move = true;
    Flag::num_usr_movetime = 3;
    const engine::LogCapture log;
    Flag::freshMoves();
    EXPECT_EQ(Flag::num_usr_movetime, 2);
    EXPECT_EQ(Flag::flag_boom_swaptimes, 5);
    EXPECT_TRUE(Flag::flag_update_everymove);
    EXPECT_TRUE(Flag::flag_update_movetime);
    EXPECT_EQ(log.lines(), std::vector<std::string>{kMoveLogLine});
}

TEST_F(FreshMoves, NeverTakesTheMovesBelowZero) {
    Flag::flag_mode_move = true;
    // At 0 a plain decrement would give -1; the redraw is still requested.
    Flag::num_usr_movetime = 0;
    Flag::freshMoves();
    EXPECT_EQ(Flag::num_usr_movetime, 0);
    EXPECT_TRUE(Flag::flag_update_movetime);
}

TEST_F(FreshMoves, OnATimedLevelCountsTheMoveButLeavesTheClockAlone) {
    Flag::flag_mode_move = false;
    Flag::num_usr_movetime = 60;
    const engine::LogCapture log;
    Flag::freshMoves();
    EXPECT_EQ(Flag::num_usr_movetime, 60);
    EXPECT_EQ(Flag::flag_boom_swaptimes, 5);
    EXPECT_TRUE(Flag::flag_update_everymove);
    EXPECT_FALSE(Flag::flag_update_movetime);
    EXPECT_FALSE(log.contains("shuaxin"));
    // The mode is static and SetUp leaves it alone, so it is put back for later tests.
    Flag::flag_mode_move = true;
}

TEST(FlagSprites, AMissingFrameGivesNullAndAWarning) {
    const engine::LogCapture log;
    EXPECT_EQ(Flag::getSprite("no_such_frame.png"), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"my-warning : no_such_frame.png is not exist."});
}

TEST(FlagSprites, AMissingPictureFileGivesNull) { EXPECT_EQ(Flag::getSpriteByTex("no_such_picture.png"), nullptr); }

TEST(ResumeFlag, IsTheStoredKeyOk) {
    engine::Settings& settings = engine::Settings::instance();
    ASSERT_TRUE(settings.openInMemory());
    EXPECT_FALSE(Flag::getResumeFlag());
    Flag::setResumeFlag(true);
    EXPECT_TRUE(settings.getBool("ok", false));
    EXPECT_TRUE(Flag::getResumeFlag());
    // Written past Flag, which shows that the getter reads the store and not a remembered value.
    settings.setBool("ok", false);
    EXPECT_FALSE(Flag::getResumeFlag());
    settings.close();
}

}  // namespace
