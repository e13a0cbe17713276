// A colour bomb set off in play, by a player's swipe.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/cube.h"
#include "engine/base/ref.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using Cell = std::pair<int, int>;  // (row, col)

// G Y P without a line of three, with `pieces` put in.
std::string board(const std::vector<std::pair<Cell, std::string>>& pieces) {
    std::vector<std::vector<std::string>> tokens(GameScene::kLines, std::vector<std::string>(GameScene::kLines));
    for (int col = 0; col < GameScene::kLines; ++col) {
        for (int row = 0; row < GameScene::kLines; ++row) {
            const char filler = "GYP"[(row + 2 * col) % 3];
            tokens[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = std::string(1, filler);
        }
    }
    for (const auto& [cell, token] : pieces) {
        tokens[static_cast<std::size_t>(cell.second)][static_cast<std::size_t>(cell.first)] = token;
    }
    std::string grid;
    for (int col = GameScene::kLines - 1; col >= 0; --col) {
        for (const std::string& token : tokens[static_cast<std::size_t>(col)]) grid += token + " ";
        grid += "\n";
    }
    return grid;
}

class KingInPlay : public gametest::TurnStage {};

// Swiping a red down completes R Rh R on the bottom line; the striped candy's
// line reaches the king, which clears every red left, is counted once, and the
// board comes back to the player after the one move.
TEST_F(KingInPlay, AStripedLineThatMeetsAKingClearsItsColourInOneMove) {
    const std::string grid = board(
        {{{0, 0}, "R"}, {{1, 0}, "Rh"}, {{2, 1}, "R"}, {{4, 0}, "K"}, {{6, 3}, "R"}, {{0, 4}, "R"}, {{8, 6}, "R"}});
    ASSERT_TRUE(start(2, 1, gametest::LevelText().target(target("M", 30)), grid.c_str()));
    for (Cube* cube : GameScene::list_Cube) cube->spawnEnabled = false;
    Flag::num_target_score = 100'000'000;
    const int moves = Flag::num_usr_movetime;
    std::vector<engine::RefPtr<Candy>> reds;
    for (Candy* candy : GameScene::list_Candy) {
        if (candy->color == Candy::kRed) reds.emplace_back(candy);
    }
    ASSERT_EQ(reds.size(), 6u);
    const engine::RefPtr<Candy> king(GameScene::array_candy[4][0]);

    ASSERT_TRUE(player_.swipe(2, 1, gametest::kDown));
    ASSERT_TRUE(player_.settle());
    for (const auto& candy : reds) EXPECT_FALSE(GameScene::list_Candy.contains(candy.get()));
    EXPECT_FALSE(GameScene::list_Candy.contains(king.get()));
    EXPECT_EQ(Flag::num_usr_king, 1);
    EXPECT_EQ(moves - Flag::num_usr_movetime, 1);
    EXPECT_EQ(logCount("onStartActionOver!"), 1u);
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
}

}  // namespace
