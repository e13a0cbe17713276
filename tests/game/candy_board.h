#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "common/board_fixture.h"
#include "engine/core/director.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace gametest {

// A plain level opened by the real play layer whose candies are then replaced
// by a board fixture (nine lines of tokens, top line col 8, see host::BoardFixture),
// in play, with no cell spawning new candies. Chapter 2 keeps the tutorial
// colours and the fixed score goal away.
class CandyBoard : public PlayStage {
protected:
    static constexpr int kChapter = 2;
    static constexpr int kLevel = 1;

    void SetUp() override {
        PlayStage::SetUp();
        writeLevel(kChapter, kLevel, LevelText{});
    }

    void TearDown() override {
        Candy::list_CommonCrush.clear();
        MoveBonus::list_target.clear();
        Flag::FLAG_KING_CRUSH_EN = false;  // a king cut short leaves it
        PlayStage::TearDown();
    }

    void setBoard(const std::string& grid) {
        open(kChapter, kLevel);
        std::string error;
        const std::optional<host::BoardFixture> fixture = host::BoardFixture::parse(grid, error);
        ASSERT_TRUE(fixture) << error;
        takeCandiesOff();
        for (int row = 0; row < GameScene::kLines; ++row) {
            for (int col = 0; col < GameScene::kLines; ++col) place(row, col, fixture->at(row, col));
        }
        GameScene::STATE_OF_GAME = GameState::kPlaying;
        Flag::num_usr_score = 0;
        Flag::userprog = 0;
    }

    static Candy* at(int row, int col) { return GameScene::array_candy[row][col]; }
    static Cube* cubeAt(int row, int col) { return GameScene::getCube(row, col); }
    static void step(int frames) { engine::Director::instance().step(frames); }
    static int frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

    // What the swap leaves on the two candies it exchanged.
    static void markSwapped(Candy* candy) {
        candy->swapped = true;
        candy->moveState = 2;
    }

    // A fixture from its bottom lines (the last line is col 0); the lines above are empty.
    static std::string bottom(const std::vector<std::string>& lines) {
        std::string grid;
        for (std::size_t i = lines.size(); i < GameScene::kLines; ++i) grid += ". . . . . . . . .\n";
        for (const std::string& line : lines) grid += line + "\n";
        return grid;
    }

    // Candies in the board table, counted.
    static int candiesOnBoard() {
        int count = 0;
        for (const auto& line : GameScene::array_candy) {
            for (const Candy* candy : line) count += candy ? 1 : 0;
        }
        return count;
    }

private:
    static void takeCandiesOff() {
        for (Candy* candy : GameScene::list_Candy.snapshot()) candy->removeFromParent();
        BoardEdit::clearCandies();
        for (Cube* cube : GameScene::list_Cube) {
            if (cube->hasWhat == Cube::kCandy) BoardEdit::setContent(cube, Cube::kNothing);
            cube->spawnEnabled = false;  // nothing new drops in to disturb the fixture
            cube->hasWx = false;
            BoardEdit::setEmpty(cube, true);
        }
    }

    static void place(int row, int col, const host::FixturePiece& piece) {
        if (!piece.hasCandy) return;
        Cube* cube = cubeAt(row, col);
        ASSERT_TRUE(cube && cube->isExist()) << "no cell at " << row << "," << col;
        const engine::Vec2 centre = cube->getPosition();
        Candy* candy = nullptr;
        if (piece.type == Candy::kWx) {
            candy = Candy::makeWX(GameScene::layerCandy, centre);
        } else if (piece.type == Candy::kTimerBomb) {
            candy = Candy::make(GameScene::layerCandy, centre, piece.color, Candy::kCommon);
            candy->setToTimerBomb(piece.timerMoves);
        } else {
            candy = Candy::make(GameScene::layerCandy, centre, piece.color, piece.type);
        }
        BoardEdit::list(candy);
        BoardEdit::put(cube, candy);
    }
};

}  // namespace gametest
