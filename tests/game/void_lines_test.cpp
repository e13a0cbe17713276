#include <gtest/gtest.h>

#include <vector>

#include "board/cube.h"
#include "pieces/candy.h"
#include "pieces/match.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using gametest::LevelText;

// Chapter 4 level 44 empties its three bottom lines at set-up. Above them,
// diagonal stripes of four colours where no swap makes a line: every move the
// board had was in the lines that were emptied.
constexpr const char* kDeadAboveTheVoid =
    "G R Y P G R Y P G\n"
    "P G R Y P G R Y P\n"
    "Y P G R Y P G R Y\n"
    "R Y P G R Y P G R\n"
    "G R Y P G R Y P G\n"
    "P G R Y P G R Y P\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n";

class VoidLines : public gametest::TurnStage {};

TEST_F(VoidLines, TheEmptiedLinesFillBeforeThePlayerGetsTheBoard) {
    ASSERT_TRUE(start(4, 44, LevelText().target(target("M", 10)), kDeadAboveTheVoid));
    ASSERT_FALSE(Match::hasMatch()) << "the fixture should leave no move above the emptied lines";
    EXPECT_FALSE(host::LevelPlayer::isTouchable()) << "the board is handed over while it still has to fall";

    ASSERT_TRUE(stepUntil([] { return host::LevelPlayer::isTouchable(); }, 1200)) << "play never came back";
    std::vector<int> emptyCells;
    for (int k = 54; k <= 80; ++k) {
        const Cube* cube = GameScene::getCube(k);
        if (!GameScene::array_candy[cube->row][cube->col]) emptyCells.push_back(k);
    }
    EXPECT_EQ(emptyCells, std::vector<int>{});
    EXPECT_TRUE(Match::hasMatch());
    EXPECT_EQ(Flag::num_usr_movetime, 10) << "filling the board costs no move";
}

// A swipe that makes a line on the board as it stands; false when there is none.
bool swipeAMove(host::LevelPlayer& player) {
    for (const Cube* cube : GameScene::list_Cube) {
        const Candy* partner = cube->hasMatch();
        const Cube* to = partner ? partner->getCube() : nullptr;
        if (!to) continue;
        const int direction = to->row > cube->row   ? gametest::kRight
                              : to->col > cube->col ? gametest::kUp
                              : to->row < cube->row ? gametest::kLeft
                                                    : gametest::kDown;
        return player.swipe(cube->row, cube->col, direction);
    }
    return false;
}

// The opening fill is no player turn: the cat (one that only a blast can hit)
// stays put until the first move ends.
TEST_F(VoidLines, TheCatsWaitForThePlayersFirstMove) {
    const LevelText level = LevelText()
                                .target(target("M", 10))
                                .barrier(
                                    "brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()(10)__wx:()()");
    ASSERT_TRUE(start(4, 44, level, kDeadAboveTheVoid));
    ASSERT_TRUE(GameScene::getCube(10)->hasMoveable());

    ASSERT_TRUE(stepUntil([] { return host::LevelPlayer::isTouchable(); }, 1200)) << "play never came back";
    EXPECT_EQ(logCount("moveable jump!!"), 0u);
    EXPECT_TRUE(GameScene::getCube(10)->hasMoveable()) << "the cat is where the level put it";

    ASSERT_TRUE(swipeAMove(player_));
    ASSERT_TRUE(player_.settle());
    EXPECT_EQ(logCount("moveable jump!!"), 1u) << "the cat's turn comes with the first move";
}

}  // namespace
