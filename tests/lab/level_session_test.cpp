/*
 * Checks that a board written as text takes over the candies of an opened level. The open session
 * comes first, because applyToBoard changes the static GameScene state that the tests then read
 * back. Text passes through fixtureWith and parsed to applyToBoard, which returns false and fills
 * its error string when a piece cannot be placed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "board/cube.h"
#include "board/lock.h"
#include "common/board_fixture.h"
#include "lab/level_session.h"
#include "labels/label_timer_candy.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

namespace {

// Level 1-1's board: col 6 is visible at rows 3..5 only; row 0 of col 8 is hidden.
std::string fixtureWith(const std::string& col6, const std::string& col8 = ". . . . . . . . .") {
    // The text runs from col 8 down to col 0, one col to a line, and the words of a line are rows
    // 0 to 8. So col 6 is the third line, and six blank lines follow for cols 5 to 0.
    std::string text = col8 + "\n. . . . . . . . .\n" + col6 + "\n";
    for (int i = 0; i < 6; ++i) text += ". . . . . . . . .\n";
    return text;
}

host::BoardFixture parsed(const std::string& text) {
    std::string error;
    auto fixture = host::BoardFixture::parse(text, error);
    EXPECT_TRUE(fixture) << error;
    return *fixture;
}

class LevelSessionTest : public ::testing::Test {
protected:
    std::ostringstream log_;
    lab::LevelSession session_{lab::LevelRequest{GLIMMORA_ASSETS, 1, 1, 7}, log_};

    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test touches a board
        // that did not open.
        ASSERT_TRUE(session_.open(error)) << error;
    }
};

TEST_F(LevelSessionTest, FixtureReplacesEveryCandyOfTheBoard) {
    std::string error;
    ASSERT_TRUE(parsed(fixtureWith(". . . Gh K Pt5 . . .")).applyToBoard(error)) << error;

    // The arrays are indexed [row][col]: word 3 of the col 6 line, Gh, lands in [3][6].
    const Candy* striped = GameScene::array_candy[3][6];
    const Candy* king = GameScene::array_candy[4][6];
    const Candy* timer = GameScene::array_candy[5][6];
    ASSERT_TRUE(striped && king && timer);
    EXPECT_EQ(striped->type, Candy::kStripedHeng);
    EXPECT_EQ(striped->color, Candy::kGreen);
    EXPECT_EQ(king->type, Candy::kKing);
    EXPECT_EQ(timer->type, Candy::kTimerBomb);
    ASSERT_NE(timer->timerLabel, nullptr);
    EXPECT_EQ(timer->timerLabel->getCountdown(), 5);
    // Three pieces in the text, three in the list: candies the level opened with must leave the
    // list as well as the array.
    EXPECT_EQ(GameScene::list_Candy.size(), 3u);
    EXPECT_EQ(GameScene::array_candy[3][2], nullptr);
    EXPECT_TRUE(GameScene::getCube(3, 2)->isEmpty);
}

TEST_F(LevelSessionTest, PieceOnAHiddenCellIsRefusedAndTheBoardKept) {
    const std::size_t before = GameScene::list_Candy.size();
    std::string error;
    EXPECT_FALSE(parsed(fixtureWith(". . . . . . . . .", "G . . . . . . . .")).applyToBoard(error));
    // A cell number is row + (8 - col) * 9, so row 0 of col 8 is cell 0.
    EXPECT_NE(error.find("cell 0 (row 0, col 8) cannot hold a candy"), std::string::npos) << error;
    EXPECT_EQ(GameScene::list_Candy.size(), before);
}

TEST(LevelSession, AFixtureCandyUnderALockIsHeldByIt) {
    std::ostringstream log;
    lab::LevelSession session(lab::LevelRequest{GLIMMORA_FIXTURES "/levels/session", 1, 1, 7}, log);
    std::string error;
    ASSERT_TRUE(session.open(error)) << error;
    ASSERT_TRUE(parsed(fixtureWith(". . . . Y . . . .")).applyToBoard(error)) << error;

    auto* lock = dynamic_cast<Lock*>(GameScene::array_barrier[4][6]);
    ASSERT_NE(lock, nullptr);
    Candy* candy = GameScene::array_candy[4][6];
    ASSERT_NE(candy, nullptr);
    // The link has two sides, the lock's pointer and the candy's flag, and placing a candy must
    // set both.
    EXPECT_EQ(lock->candy.get(), candy);
    EXPECT_TRUE(candy->isLocked);
}

}  // namespace
