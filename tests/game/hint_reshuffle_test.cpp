// The idle board's hint, and the reshuffle of a board left without a move,
// played as a player plays them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/cube.h"
#include "common/level_player.h"
#include "engine/base/ref.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "pieces/candy.h"
#include "pieces/match.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "turn_stage.h"

namespace {

using gametest::kDown;
using gametest::LevelText;
using Ended = host::LevelPlayer::Ended;
using Cell = std::pair<int, int>;  // (row, col)

constexpr int kHintTag = 9999;
constexpr const char* kBanner = "nomorematch.png";
constexpr const char* kNoMatchSound = "music/msc_nomatch.mp3";
constexpr int kLock = 2;
constexpr int kIce2Layers = 4;
constexpr int kIce1Layer = 5;

int indexOf(const Cell cell) { return 9 * (8 - cell.second) + cell.first; }

// A grid with `pieces` and every other cell empty.
std::string grid(const std::map<Cell, std::string>& pieces) {
    std::string text;
    for (int col = 8; col >= 0; --col) {
        for (int row = 0; row < GameScene::kLines; ++row) {
            const auto found = pieces.find({row, col});
            text += (found != pieces.end() ? found->second : ".") + " ";
        }
        text += "\n";
    }
    return text;
}

// B G B on the bottom of lines 6 to 8 with a B above the G: the board's one move.
const std::map<Cell, std::string> kOneMove = {{{6, 0}, "B"}, {{7, 0}, "G"}, {{8, 0}, "B"}, {{7, 1}, "B"}};

class IdleBoard : public gametest::TurnStage {
protected:
    void startBoard(const std::map<Cell, std::string>& pieces) {
        ASSERT_TRUE(start(2, 1, LevelText().target(target("M", 30)), grid(pieces).c_str()));
        for (Cube* cube : GameScene::list_Cube) cube->spawnEnabled = false;
        Flag::num_target_score = 1 << 30;
        Flag::flag_en_sound = true;
    }

    static Candy* at(const Cell cell) { return GameScene::array_candy[cell.first][cell.second]; }

    static std::set<Candy*> hinted() {
        std::set<Candy*> candies;
        for (Candy* candy : GameScene::list_Candy) {
            if (candy->getActionByTag(kHintTag)) candies.insert(candy);
        }
        return candies;
    }

    static bool atCellCentre(const Candy* candy, const Cell cell) {
        return candy->getPosition() == GameScene::getCube(cell.first, cell.second)->getPosition();
    }
};

// --- The hint ---

TEST_F(IdleBoard, AfterExactly500IdleFramesTheOneMoveNudgesUntilATouchSnapsItBack) {
    startBoard(kOneMove);
    const Cell upper{7, 1};
    const Cell lower{7, 0};
    ASSERT_TRUE(stepUntil([] { return GameScene::stepCount == GameScene::kHintIdleFrames - 1; }));
    EXPECT_TRUE(hinted().empty());
    EXPECT_FALSE(Match::flag_match);

    player_.step();
    EXPECT_TRUE(Match::flag_match);
    EXPECT_EQ(hinted(), (std::set<Candy*>{at(upper), at(lower)}));

    for (int frame = 0; frame < 4; ++frame) player_.step();
    ASSERT_FALSE(atCellCentre(at(upper), upper)) << "the nudge has moved it";
    ASSERT_FALSE(atCellCentre(at(lower), lower));

    ASSERT_TRUE(player_.tap(3, 4));  // anywhere on the board
    EXPECT_FALSE(Match::flag_match);
    EXPECT_TRUE(hinted().empty());
    EXPECT_TRUE(atCellCentre(at(upper), upper));
    EXPECT_TRUE(atCellCentre(at(lower), lower));
    EXPECT_LT(GameScene::stepCount, 3);
}

// --- The reshuffle ---

class Reshuffle : public IdleBoard {
protected:
    // The play scene's own sheets are loaded by then; the blockers' and the banner's join them.
    void startBoard(const std::map<Cell, std::string>& pieces) {
        IdleBoard::startBoard(pieces);
        engine::Texture* sheet = engine::Texture::create("reshuffle-test.png", "", 256, 256);
        for (const char* frame : {"lock.png", "ice_shang.png", "ice_xia.png", "nomorematch.png"}) {
            engine::SpriteFrameCache::instance().addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 70, 70)), frame);
        }
    }

    // The banner's sprites on the animation layer above the board.
    static std::vector<engine::RefPtr<engine::Node>> banners() {
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(kBanner);
        std::vector<engine::RefPtr<engine::Node>> found;
        for (engine::Node* child : GameScene::layerAnimation_2->getChildren()) {
            const auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (frame && sprite && sprite->getSpriteFrame() == frame) found.emplace_back(child);
        }
        return found;
    }

    int nomatchSounds() const {
        int count = 0;
        for (const std::string& file : effects()) count += file == kNoMatchSound ? 1 : 0;
        return count;
    }
};

// Twelve free candies on lines 0 to 5 with no move among them (each colour
// recurs only every fourth cell of a line); beside them a locked candy, two
// iced ones, a fruit and the wx piece. The board's one move crushes B B B and
// leaves the board dead.
TEST_F(Reshuffle, KeepsBlockedPiecesInPlaceAndEndsWithAPossibleMove) {
    std::map<Cell, std::string> pieces = kOneMove;
    const char* const bottom[] = {"G", "R", "Y", "P", "G", "R"};
    const char* const above[] = {"Y", "P", "G", "R", "Y", "P"};
    for (int row = 0; row <= 5; ++row) {
        pieces[{row, 0}] = bottom[row];
        pieces[{row, 1}] = above[row];
    }
    const Cell locked{0, 2};
    const Cell iced{1, 2};
    const Cell iced2{2, 2};
    const Cell fruit{3, 2};
    const Cell wx{4, 2};
    pieces[locked] = "B";
    pieces[iced] = "G";
    pieces[iced2] = "R";
    pieces[fruit] = "F0";
    pieces[wx] = "W";
    startBoard(pieces);
    GameScene::setBarrier_single(indexOf(locked), kLock);
    GameScene::setBarrier_single(indexOf(iced), kIce1Layer);
    GameScene::setBarrier_single(indexOf(iced2), kIce2Layers);
    ASSERT_TRUE(at(locked)->isLocked);
    ASSERT_TRUE(GameScene::getCube(iced.first, iced.second)->covered);

    std::map<Cell, engine::RefPtr<Candy>> kept;
    for (const Cell& cell : {locked, iced, iced2, fruit, wx}) kept[cell] = at(cell);
    std::map<Candy*, Cell> freeStart;  // the reserve's G, left over by the move, is free too
    for (int row = 0; row < GameScene::kLines; ++row) {
        for (int col = 0; col <= 1; ++col) {
            if (Candy* candy = at({row, col})) freeStart[candy] = {row, col};
        }
    }

    ASSERT_TRUE(player_.swipe(7, 1, kDown));
    ASSERT_TRUE(stepUntil([this] { return nomatchSounds() > 0; }));
    const std::vector<engine::RefPtr<engine::Node>> shown = banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN);
    for (int frame = 0; frame < 140; ++frame) player_.step();
    EXPECT_NE(shown.front()->getParent(), nullptr) << "it stays 2.5 s";
    for (int frame = 0; frame < 20; ++frame) player_.step();
    EXPECT_EQ(shown.front()->getParent(), nullptr);
    ASSERT_TRUE(player_.settle());

    EXPECT_EQ(player_.ended(), Ended::No);
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
    EXPECT_TRUE(Match::hasMatch());
    for (const auto& [cell, candy] : kept) {
        EXPECT_EQ(at(cell), candy.get()) << "cell " << cell.first << "," << cell.second;
        EXPECT_TRUE(atCellCentre(candy.get(), cell));
    }
    EXPECT_TRUE(at(locked)->isLocked);
    // The free candies changed places among themselves, each exactly on a cell.
    int moved = 0;
    for (Candy* candy : GameScene::list_Candy) {
        const Cube* cube = candy->getCube();
        ASSERT_NE(cube, nullptr);
        const Cell cell{cube->row, cube->col};
        if (kept.count(cell)) continue;
        const auto found = freeStart.find(candy);
        ASSERT_NE(found, freeStart.end()) << "a piece from elsewhere at " << cell.first << "," << cell.second;
        EXPECT_EQ(at(cell), candy);
        EXPECT_TRUE(atCellCentre(candy, cell));
        moved += found->second != cell ? 1 : 0;
    }
    EXPECT_GE(moved, 2);
    EXPECT_EQ(Flag::num_usr_movetime, 29) << "only the player's swap counted";
}

// Once the move is made, a single free candy is left beside a fruit and the
// wx piece: nothing to reshuffle, so the level is lost instead of waiting for
// a move that cannot come.
TEST_F(Reshuffle, ADeadBoardWithFewerThanTwoFreeCandiesLosesTheLevel) {
    std::map<Cell, std::string> pieces = kOneMove;
    pieces[{1, 0}] = "F0";
    pieces[{2, 0}] = "W";
    startBoard(pieces);
    ASSERT_TRUE(player_.swipe(7, 1, kDown));
    ASSERT_TRUE(player_.settle());

    EXPECT_TRUE(log().contains("no more match: fewer than two free candies to reshuffle; the level is lost"));
    EXPECT_EQ(player_.ended(), Ended::Lost);
    EXPECT_TRUE(log().contains("Game failed"));
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
    EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN);
    EXPECT_EQ(nomatchSounds(), 0);
}

// Three candies of three colours can be exchanged forever without making a
// move; after a bounded run of reshuffles the level is lost.
TEST_F(Reshuffle, ABoardThatStaysDeadAfterEveryReshuffleLosesTheLevel) {
    std::map<Cell, std::string> pieces = kOneMove;
    pieces[{0, 0}] = "R";
    pieces[{1, 0}] = "Y";
    startBoard(pieces);
    ASSERT_TRUE(player_.swipe(7, 1, kDown));
    ASSERT_TRUE(player_.settle());

    EXPECT_EQ(nomatchSounds(), GameScene::kMaxFruitlessReshuffles);
    EXPECT_TRUE(log().contains("no more match: still no move after 20 reshuffles; the level is lost"));
    EXPECT_EQ(player_.ended(), Ended::Lost);
}

}  // namespace
