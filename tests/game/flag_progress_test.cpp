#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pieces/move_bonus.h"
#include "state/flag.h"

namespace {

class ScoreProgress : public ::testing::Test {
protected:
    void TearDown() override {
        Flag::userprog = 0;
        Flag::step_left = 0;
        Flag::num_usr_score = 0;
        Flag::num_target_score = 0;
        MoveBonus::flag_movebonus = false;
    }
};

struct ProgressCase {
    float previous;
    int score;
    int target;
    bool moveBonus;
    float expected;
};

// The band is chosen by the previous value of the bar.
TEST_F(ScoreProgress, EachBandHasItsOwnPace) {
    const std::vector<ProgressCase> cases = {
        {0.0f, 0, 1000, false, 0.0f},       // empty
        {0.0f, 1200, 1000, false, 0.3f},    // the first band fills at 1.2 T
        {0.29f, 600, 1000, false, 0.15f},   // still the first band
        {0.3f, 800, 1000, false, 0.4f},     // a bar at 0.3 has filled the first band
        {0.31f, 800, 1000, false, 0.4f},    // S / 8T + 0.3
        {0.59f, 1600, 1000, false, 0.5f},   // the second band
        {0.61f, 4800, 1000, false, 0.7f},   // S / 48 000 + 0.6
        {0.61f, 1200, 1000, true, 0.7f},    // during the bonus: S / 12 000 + 0.6
        {0.89f, 4800, 1000, false, 0.7f},   // the third band
        {0.95f, 3200, 1000, false, 0.95f},  // S / 64 000 + 0.9
        {0.95f, 1600, 1000, true, 1.0f},    // during the bonus: S / 16 000 + 0.9
        {0.0f, 100000, 1000, false, 1.0f},  // capped
        {0.95f, 1000000, 1000, true, 1.0f},
    };
    for (const ProgressCase& c : cases) {
        Flag::userprog = c.previous;
        Flag::num_usr_score = c.score;
        Flag::num_target_score = c.target;
        MoveBonus::flag_movebonus = c.moveBonus;
        const float result = Flag::getUserProg();
        EXPECT_NEAR(result, c.expected, 1e-5) << "previous " << c.previous << ", score " << c.score;
        EXPECT_EQ(Flag::userprog, result) << "the result is stored";
    }
}

TEST_F(ScoreProgress, TheBarAdvancesBandByBand) {
    Flag::num_target_score = 1000;
    Flag::num_usr_score = 1200;
    EXPECT_NEAR(Flag::getUserProg(), 0.3f, 1e-6);
    // The same score read again now falls in the second band.
    EXPECT_NEAR(Flag::getUserProg(), 1200.0f / 8000 + 0.3f, 1e-6);
    Flag::num_usr_score = 3000;
    EXPECT_NEAR(Flag::getUserProg(), 3000.0f / 8000 + 0.3f, 1e-6);
    EXPECT_NEAR(Flag::getUserProg(), 3000.0f / 48000 + 0.6f, 1e-6);
}

// A level whose score goal is 0 must not leave a non-number in the bar.
TEST_F(ScoreProgress, NoScoreGoalGivesAFullBarNotANonNumber) {
    Flag::num_target_score = 0;
    for (const int score : {0, 500}) {
        for (const float previous : {0.0f, 0.5f, 0.7f, 0.95f}) {
            Flag::userprog = previous;
            Flag::num_usr_score = score;
            const float result = Flag::getUserProg();
            EXPECT_FALSE(std::isnan(result));
            EXPECT_EQ(result, 1.0f) << "score " << score << ", previous " << previous;
        }
    }
}

struct StarCase {
    float progress;
    float movesLeft;
    int stars;
};

TEST_F(ScoreProgress, StarsComeFromTheBarAndTheMovesLeftAtTheBonus) {
    const std::vector<StarCase> cases = {
        {0.95f, 0.0f, 3},      {0.1f, 0.2f, 1},  // the documented pair
        {0.0f, 0.0f, 1},       {0.29f, 0.0f, 1},
        {0.31f, 0.0f, 1},      {0.59f, 0.0f, 1},  // never below one star
        {0.61f, 0.0f, 2},      {0.89f, 0.0f, 2},
        {0.91f, 0.0f, 3},      {1.0f, 0.0f, 3},  // bar thresholds
        {0.1f, 0.29f, 1},      {0.1f, 0.31f, 1},
        {0.31f, 0.31f, 2},     {0.31f, 0.29f, 1},  // a third of the moves: +1
        {0.0f, 0.59f, 1},      {0.0f, 0.61f, 2},
        {0.31f, 0.61f, 3},     {0.61f, 0.61f, 3},  // more than 0.6: +2, capped
        {0.91f, 1.0f, 3},      {0.31f, 5.0f / 20, 1},
        {0.31f, 7.0f / 20, 2}, {0.31f, 13.0f / 20, 3},  // 5, 7 and 13 of 20 moves left
    };
    for (const StarCase& c : cases) {
        Flag::userprog = c.progress;
        Flag::step_left = c.movesLeft;
        EXPECT_EQ(Flag::getStarRate(), c.stars) << "bar " << c.progress << ", moves left " << c.movesLeft;
    }
}

}  // namespace
