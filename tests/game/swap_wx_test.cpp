#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/cube.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using gametest::kRight;
using gametest::LevelText;

// The only wx piece, W at (4, 2), beside a yellow at (5, 2); swapping them puts the
// yellow at the corner of an L of five yellows, (2..4, 2) and (4, 0..2), which
// leaves a bomb in (4, 2), the cell the wx piece has just left. Nothing else
// lines up before or after.
constexpr const char* kWxBesideTheCorner =
    "G R P B G R P B G\n"
    "B G R P B G R P B\n"
    "P B G R P B G R P\n"
    "R P B G R P B G R\n"
    "G R P B G R P B G\n"
    "B G R P B G R P B\n"
    "P B Y Y W Y G R P\n"
    "R P B G Y P B G R\n"
    "G R P B Y R P B G\n";

class SwapWx : public gametest::TurnStage {
protected:
    static int wxPieces() {
        int count = 0;
        for (const Candy* candy : GameScene::list_Candy) count += candy->isWX ? 1 : 0;
        return count;
    }
    static std::vector<std::pair<int, int>> wxMarksWithoutPiece() {
        std::vector<std::pair<int, int>> cells;
        for (const Cube* cube : GameScene::list_Cube) {
            const Candy* candy = GameScene::array_candy[cube->row][cube->col];
            if (cube->hasWx && !(candy && candy->isWX)) cells.emplace_back(cube->row, cube->col);
        }
        return cells;
    }
};

// The crushed yellows hit their neighbours, (4, 2) among them: the mark the wx
// piece left there must not take the bomb growing in its place, or the board
// waits for that bomb to finish growing for ever.
TEST_F(SwapWx, TheMarkTravelsWithThePieceSoTheSpecialMadeWhereItStoodSurvives) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)), kWxBesideTheCorner));
    ASSERT_TRUE(GameScene::getCube(4, 2)->hasWx);
    ASSERT_TRUE(player_.swipe(4, 2, kRight));
    ASSERT_TRUE(stepUntil([] { return Flag::num_usr_score > 0; }, 60)) << "the swap made no line";

    const Candy* bomb = GameScene::array_candy[4][2];
    ASSERT_NE(bomb, nullptr) << "the bomb of the L was taken by the wx mark";
    EXPECT_EQ(bomb->type, Candy::kBomb);
    EXPECT_FALSE(GameScene::getCube(4, 2)->hasWx);
    // The yellow crushed in (4, 2) hits the wx piece where it went, in (5, 2).
    EXPECT_EQ(wxPieces(), 0);
    EXPECT_FALSE(GameScene::getCube(5, 2)->hasWx);

    EXPECT_TRUE(stepUntil([] { return host::LevelPlayer::isTouchable(); }, 900)) << "the turn never ended";
    EXPECT_FALSE(Flag::flag_sp_making);
    EXPECT_EQ(wxMarksWithoutPiece(), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(Flag::num_usr_movetime, 9);
}

// A swap of the wx piece that makes nothing is played back with its mark.
TEST_F(SwapWx, APlayedBackSwapLeavesTheMarkWithThePiece) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)), kWxBesideTheCorner));
    ASSERT_TRUE(player_.swipe(4, 2, gametest::kUp));  // the blue from (4, 3) lines up with nothing
    ASSERT_TRUE(stepUntil([] { return host::LevelPlayer::isTouchable(); }, 120));
    EXPECT_EQ(Flag::num_usr_movetime, 10) << "the swap made a line after all";
    ASSERT_TRUE(GameScene::array_candy[4][2] && GameScene::array_candy[4][2]->isWX);
    EXPECT_TRUE(GameScene::getCube(4, 2)->hasWx);
    EXPECT_EQ(wxMarksWithoutPiece(), (std::vector<std::pair<int, int>>{}));
}

// A cell whose mark has lost its piece gives up only the mark's piece: the
// ordinary candy standing there stays when a crush next to it hits the cell.
TEST_F(SwapWx, AHitOnACellMarkedWithoutItsPieceTakesNothingElse) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    Cube* cube = GameScene::getCube(6, 6);
    Candy* candy = GameScene::array_candy[6][6];
    ASSERT_NE(candy, nullptr);
    cube->hasWx = true;
    cube->setBarrierCrush();
    EXPECT_EQ(GameScene::array_candy[6][6], candy);
    EXPECT_TRUE(GameScene::list_Candy.contains(candy));
    EXPECT_FALSE(candy->isBomming);
}

}  // namespace
