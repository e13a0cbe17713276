#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/fall.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "play/check_marks.h"
#include "play/flag.h"
#include "play/game_scene.h"
#include "play/game_state.h"
#include "play/swap_outcome.h"

namespace falltest {

// A board text in which only the given vertical lines exist. Each line is
// written top (col 8) to bottom (col 0), nine tokens.
inline std::string linesBoard(const std::vector<std::pair<int, std::string>>& lines) {
    std::vector<std::vector<std::string>> grid(9, std::vector<std::string>(9, "#"));
    for (const auto& [row, text] : lines) {
        std::istringstream in(text);
        std::string token;
        for (int i = 0; i < 9 && in >> token; ++i) grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(row)] = token;
    }
    std::string board;
    for (const auto& line : grid) {
        for (const std::string& token : line) board += token + " ";
        board += "\n";
    }
    return board;
}

inline constexpr double kFrame = 1.0 / 60;

// Frames from a move's start to its arrival: an action gets its first time on
// the frame after it starts and ends on the frame its duration is reached.
inline int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-6)); }

// The fall part of the turn cycle, as the play layer's state machine runs it:
// a request for a check opens a fall phase, a fall step runs when gravity asks
// for one and no special is busy, and the phase ends when gravity says so. The
// end of the turn then refreshes the door and straight-fall marks. Every frame
// it also checks that the board tables agree with the list of candies.
class FallDriver : public engine::Node {
public:
    static FallDriver* create() { return engine::createWith<FallDriver>(); }

    bool init() override {
        scheduleUpdate();
        return true;
    }

    void update(float) override {
        checkTables();
        openPhaseOnRequest();
        if (Flag::Flag_En_Check_Fall != FallCheck::kFalling) return;
        ++GameScene::fallflag;
        if (Flag::flag_en_makefall && !Flag::flag_sp_boomming && !Flag::flag_sp_making) {
            GameScene::makeAllFall();
            Flag::flag_en_makefall = false;
        }
        if (Fall::hasFallPossible()) return;
        Flag::Flag_En_Check_Fall = FallCheck::kNothing;
        GameScene::fallflag = 0;
        ++settles;
        settledAtFrame = engine::Director::instance().getTotalFrames();
        GameScene::setDoorFlag();
        GameScene::setTopStraightFlag();
    }

    int opened = 0;   // fall phases opened by a request for a check
    int settles = 0;  // fall phases ended
    std::uint64_t settledAtFrame = 0;
    std::vector<std::string> faults;  // table disagreements seen, with their frame

private:
    void openPhaseOnRequest() {
        if (Flag::Flag_En_Check_Crush != CrushCheck::kExamine) return;
        if (!Flag::FLAG_OTHERS && !Flag::FLAG_KING_CRUSH_EN && Flag::FLAG_SWAPCRSUH_OCCUR != SwapOutcome::kCrushed) return;
        Flag::FLAG_OTHERS = false;
        Flag::FLAG_KING_CRUSH_EN = false;
        Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kNone;
        Flag::Flag_En_Check_Crush = CrushCheck::kNothing;
        Flag::Flag_En_Check_Fall = FallCheck::kFalling;
        ++opened;
    }

    void fault(const std::string& what) {
        std::ostringstream line;
        line << "frame " << engine::Director::instance().getTotalFrames() << ": " << what;
        faults.push_back(line.str());
    }

    // No candy in two cells; every candy in a cell is listed and not on its way;
    // every listed candy at rest stands in the cell under it.
    void checkTables() {
        std::set<const Candy*> seen;
        for (int row = 0; row < GameScene::kLines; ++row) {
            for (int col = 0; col < GameScene::kLines; ++col) {
                const Candy* candy = GameScene::array_candy[row][col];
                const Cube* cube = GameScene::array_cube[row][col];
                if (cube && cube->hasWhat == Cube::kCandy && !candy) fault("a cell says it holds a candy but has none");
                if (!candy) continue;
                if (!seen.insert(candy).second) fault("a candy stands in two cells");
                if (!GameScene::list_Candy.contains(candy)) fault("a cell holds a candy that is not listed");
                if (candy->moveState == 1) fault("a cell still holds a candy that is on its way");
            }
        }
        for (const Candy* candy : GameScene::list_Candy) {
            if (candy->moveState == 1 || candy->isBomming) continue;
            const Cube* cube = candy->getCube();
            if (!cube || GameScene::array_candy[cube->row][cube->col] != candy) {
                fault("a candy at rest is not in the cell under it");
            }
        }
    }
};

// Cell tokens of a board text: nine lines, the top line is col 8, the first
// token of a line row 0.
//   .  an empty cell        #  a hidden slot           X  a covering blocker over an empty cell
//   G R Y P B  a common candy of colour 0..4           F0 F1  the two fruits
class FallBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        baseline_ = engine::Ref::liveCount();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        setMetrics();
        resetTurnState();
        driver_ = FallDriver::create();
        scene_->addChild(driver_);
        makeLayers();
    }

    void TearDown() override {
        GameScene::clearBoard();
        GameScene::layerCandy = GameScene::layerBarrier = GameScene::layerStick = nullptr;
        GameScene::layerAnimation = GameScene::layerAnimation_2 = nullptr;
        engine::Director::instance().reset();
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "the board outlived the scene";
    }

    // Lays out the board of `text`. Doors, sticks, spawn stops and fruit exits
    // are added afterwards with the calls below, then `finish()` runs the marks.
    void build(const std::string& text) {
        const std::vector<std::string> tokens = tokensOf(text);
        ASSERT_EQ(tokens.size(), 81u) << "a board has 81 tokens";
        const std::vector<GameScene::CubePoint> points = GameScene::makeCubePoints();
        for (std::size_t k = 0; k < points.size(); ++k) {
            Cube* cube = Cube::make(layerCube_, points[k].at("xy"), k % 2 == 0);
            cube->row = static_cast<int>(points[k].at("rc").x);
            cube->col = static_cast<int>(points[k].at("rc").y);
            GameScene::list_Cube.pushBack(cube);
            GameScene::array_cube[cube->row][cube->col] = cube;
        }
        GameScene::P_Zero = GameScene::array_cube[0][0]->getPosition() - engine::Vec2(Flag::Len / 2, Flag::Len / 2);
        for (std::size_t k = 0; k < tokens.size(); ++k) place(GameScene::getCube(static_cast<int>(k)), tokens[k]);
        GameScene::makeLineLists();
    }

    void stick(int k, int kind) { GameScene::getCube(k)->setBorder(kind); }
    void door(int entry, int exit) {
        GameScene::getCube(entry)->doorPair = static_cast<float>(entry == exit ? -1 : exit);
        GameScene::getCube(entry)->setDoor(Cube::kDoorEntry);
        GameScene::getCube(exit)->setDoor(Cube::kDoorExit);
    }
    void stopSpawning(int row) { GameScene::list_TopCube[static_cast<std::size_t>(row)]->spawnEnabled = false; }
    void fruitExit(int k) { GameScene::getCube(k)->isFruitExit = true; }
    void finish() {
        GameScene::setDoorFlag();
        GameScene::setTopStraightFlag();
    }

    // Takes a candy off the board the way a crush leaves its cell: empty and
    // waiting for what falls into it.
    static void takeOff(int k) {
        Cube* cube = GameScene::getCube(k);
        Candy* candy = GameScene::array_candy[cube->row][cube->col];
        ASSERT_NE(candy, nullptr) << "cell " << k << " holds no candy";
        candy->removeFromParent();
        BoardEdit::unlist(candy);
        BoardEdit::setCandy(cube->row, cube->col, nullptr);
        BoardEdit::setContent(cube, Cube::kNothing);
        BoardEdit::setEmpty(cube, true);
        cube->setStraightOnly();
    }

    // Starts a fall phase as a cell does when its crush animation ends.
    static void startFalling() { Flag::Flag_En_Check_Fall = FallCheck::kFalling; }

    // Steps until the fall phase has ended `count` times or `limit` frames passed;
    // answers the frames run.
    int settle(int limit = 2000, int count = 1) {
        int frames = 0;
        while (driver_->settles < count && frames < limit) {
            engine::Director::instance().step(1);
            ++frames;
        }
        return frames;
    }

    static Cube* cell(int k) { return GameScene::getCube(k); }
    static Candy* candyAt(int k) {
        const Cube* cube = cell(k);
        return cube ? GameScene::array_candy[cube->row][cube->col] : nullptr;
    }
    static int cellIndex(int row, int col) { return GameScene::kLines * (GameScene::kLines - 1 - col) + row; }

    // Cells of the board that hold no candy, among those a candy can stand in.
    static std::vector<int> emptyCells() {
        std::vector<int> empty;
        for (int k = 0; k < 81; ++k) {
            const Cube* cube = cell(k);
            if (cube->isExist() && !cube->covered && !candyAt(k)) empty.push_back(k);
        }
        return empty;
    }

    FallDriver* driver() const { return driver_; }
    const engine::LogCapture& log() const { return log_; }

private:
    static void setMetrics() {
        Flag::WIN_W = 480;
        Flag::WIN_H = 800;
        Flag::scaleY = 1;
        Flag::beSmallPhone = false;
        Flag::Len = (Flag::WIN_W - 1) / 9.5f;
        Flag::vec_delta = engine::Vec2(0, 0);
    }

    static void resetTurnState() {
        GameScene::STATE_OF_GAME = GameState::kPlaying;
        GameScene::fallflag = 0;
        Flag::Flag_En_Check_Crush = CrushCheck::kNothing;
        Flag::Flag_En_Check_Fall = FallCheck::kNothing;
        Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kNone;
        Flag::FLAG_OTHERS = false;
        Flag::FLAG_KING_CRUSH_EN = false;
        Flag::FLAG_IS_CRUSHING = false;
        Flag::flag_en_makefall = false;
        Flag::flag_sp_boomming = false;
        Flag::flag_sp_making = false;
        Flag::XX_SIZE = 5;
        Flag::be_fruit_type = false;
        Flag::flag_boom_swaptimes = 0;
        Flag::num_target_fruit0 = Flag::num_target_fruit1 = 0;
        Flag::num_usr_fruit0 = Flag::num_usr_fruit1 = 0;
        Flag::num_usr_score = 0;
        Flag::flag_update_target = false;
        Flag::p_Target_f0 = engine::Vec2(100, 750);
        Flag::p_Target_f1 = engine::Vec2(160, 750);
        Candy::flag_fruit_flying = false;
        GameScene::clearBoard();
    }


    void makeLayers() {
        const auto layer = [this](int z) {
            engine::Layer* made = engine::Layer::create();
            scene_->addChild(made, z);
            return made;
        };
        layerCube_ = layer(3);
        GameScene::layerCandy = layer(7);
        GameScene::layerBarrier = layer(8);
        GameScene::layerStick = layer(10);
        GameScene::layerAnimation = layer(12);
        GameScene::layerAnimation_2 = layer(13);
    }

    static std::vector<std::string> tokensOf(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> tokens;
        for (std::string token; in >> token;) tokens.push_back(token);
        return tokens;
    }

    static int colourOf(char letter) { return static_cast<int>(std::string("GRYPB").find(letter)); }

    void place(Cube* cube, const std::string& token) {
        if (token == "#") {
            cube->setVisible(false);
        } else if (token == "X") {
            cover(cube);
        } else if (token == "F0" || token == "F1") {
            putCandy(cube, Candy::kFruitColor, token == "F0" ? Candy::kFruit0 : Candy::kFruit1);
        } else if (token != ".") {
            ASSERT_EQ(token.size(), 1u) << "unknown token " << token;
            ASSERT_NE(std::string("GRYPB").find(token[0]), std::string::npos) << "unknown token " << token;
            putCandy(cube, colourOf(token[0]), Candy::kCommon);
        }
    }

    static void putCandy(Cube* cube, int colour, int type) {
        Candy* candy = Candy::make(GameScene::layerCandy, cube->getPosition(), colour, type);
        BoardEdit::list(candy);
        BoardEdit::setCandy(cube->row, cube->col, candy);
    }

    // A blocker of the barrier layer standing alone on its cell, as cream does.
    static void cover(Cube* cube) {
        engine::Sprite* blocker = engine::Sprite::create();
        blocker->setName("b_cream1");
        blocker->setPosition(cube->getPosition());
        GameScene::layerBarrier->addChild(blocker);
        BoardEdit::setBarrier(cube->row, cube->col, blocker);
        cube->covered = true;
        BoardEdit::setContent(cube, Cube::kCream);
        BoardEdit::setEmpty(cube, false);
    }

    engine::LogCapture log_;
    std::size_t baseline_ = 0;
    engine::Scene* scene_ = nullptr;
    engine::Layer* layerCube_ = nullptr;
    FallDriver* driver_ = nullptr;
};

}  // namespace falltest
