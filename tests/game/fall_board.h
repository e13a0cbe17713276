#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/board_edit.h"
#include "board/cream.h"
#include "board/cube.h"
#include "board/fall.h"
#include "common/board_fixture.h"
#include "common/level_player.h"
#include "engine/backend/headless/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/check_marks.h"
#include "state/flag.h"

namespace falltest {

// A board text in which only the given vertical lines exist. Each line is
// written top (col 8) to bottom (col 0), nine tokens.
inline std::string linesBoard(const std::vector<std::pair<int, std::string>>& lines) {
    std::vector<std::vector<std::string>> grid(9, std::vector<std::string>(9, "#"));
    for (const auto& [row, text] : lines) {
        std::istringstream in(text);
        std::string token;
        for (int i = 0; i < 9 && in >> token; ++i)
            grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(row)] = token;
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

// Checks every frame that the board tables agree with the list of candies, and
// keeps what it finds with the frame it found it in.
class TableWatch : public engine::Node {
public:
    static TableWatch* create() { return engine::createWith<TableWatch>(); }

    bool init() override {
        scheduleUpdate();
        return true;
    }

    void update(float) override { checkTables(); }

    std::vector<std::string> faults;  // table disagreements seen, with their frame

private:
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

// The falls run in the real turn cycle: a level is opened as the game opens it
// and played from its goal dialog on, then its board is replaced by the board
// of a test. The play layer's per-frame update examines the requests for a
// check, runs the fall steps and ends the turn; the tests watch it through the
// game's log lines and the board.
//
// Cell tokens of a board text: nine lines, the top line is col 8, the first
// token of a line row 0.
//   #  a hidden slot        X  a covering blocker over an empty cell
//   and the pieces of a board fixture (common/board_fixture.h): . no candy,
//   G R Y P B a common candy of colour 0..4, F0 F1 the two fruits, ...
// The last line (row 8) is the turn cycle's own: every board keeps a move there
// (see kMoveLine), so each turn ends with play going on rather than a reshuffle.
class FallBoardTest : public gametest::PlayStage {
protected:
    static constexpr int kChapter = 2;
    static constexpr int kLevel = 3;
    static constexpr int kMoveLineRow = 8;
    // Top to bottom; swapping the R with the G under it lines up three greens.
    static constexpr const char* kMoveLine = "G G R G P B P B P";
    static constexpr std::size_t kMoveLineCandies = 9;

    void SetUp() override {
        PlayStage::SetUp();
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio_ = audio.get();
        engine::Audio::instance().setBackend(std::move(audio));
        writeLevel(kChapter, kLevel, levelText());
        GameScene* layer = open(kChapter, kLevel);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(player_.closeGoalDialog()) << "play did not start";
        layerCube_ = layer->layerCube;
        removeLevelBoard();
        startMidTurn(layer);
        watch_ = TableWatch::create();
        layer->addChild(watch_);
    }

    void TearDown() override {
        engine::Audio::instance().setBackend(nullptr);
        PlayStage::TearDown();
    }

    // The level opened before the board is replaced: goals, budget and colours.
    virtual gametest::LevelText levelText() const { return {}; }

    // Lays out the board of `text`. Doors, sticks, spawn stops and fruit exits
    // are added afterwards with the calls below, then `finish()` runs the marks.
    void build(const std::string& text) {
        audio_->clear();
        std::vector<std::string> tokens = tokensOf(text);
        ASSERT_EQ(tokens.size(), 81u) << "a board has 81 tokens";
        addMoveLine(tokens);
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

    // Turns the play layer ended, and fall phases it opened on a request for a
    // check, since the test began: the log lines its turn cycle writes for them.
    int settles() const { return logged("Crush finally over!"); }
    int checksOpened() const { return logged("Resume!! Fall  Start!"); }

    // Steps until the play layer has ended `count` turns or `limit` frames passed;
    // answers the frames run.
    int settle(int limit = 2000, int count = 1) {
        int frames = 0;
        while (settles() < count && frames < limit) {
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

    // Files of the effects played since the board was laid, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const engine::AudioEvent& event : audio_->events()) {
            if (event.kind == engine::AudioEvent::Kind::PlayEffect) files.push_back(event.file);
        }
        return files;
    }

    // Table disagreements seen so far, each with its frame.
    const std::vector<std::string>& faults() const { return watch_->faults; }

private:
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(log().lines().begin(), log().lines().end(), line));
    }

    // The level's own cells and candies go; the play layer, its layers, its
    // state and its turn cycle stay.
    static void removeLevelBoard() {
        for (Cube* cube : GameScene::list_Cube) cube->removeFromParent();
        for (Candy* candy : GameScene::list_Candy) candy->removeFromParent();
        GameScene::clearBoard();
        Flag::vec_delta = engine::Vec2(0, 0);
    }

    // The boards of these tests are in the middle of a turn, after the swap that
    // took the touch away and after the blockers' turn; fruit flies to fixed
    // places on the goal panel.
    static void startMidTurn(GameScene* layer) {
        Flag::FLAG_TOUCH_SWAP_EN = false;
        layer->blockerTurnDue = false;
        Flag::p_Target_f0 = engine::Vec2(100, 750);
        Flag::p_Target_f1 = engine::Vec2(160, 750);
    }

    static void addMoveLine(std::vector<std::string>& tokens) {
        std::istringstream line(kMoveLine);
        std::string token;
        for (int col = GameScene::kLines - 1; col >= 0 && line >> token; --col) {
            std::string& slot = tokens[static_cast<std::size_t>(cellIndex(kMoveLineRow, col))];
            ASSERT_EQ(slot, "#") << "row " << kMoveLineRow << " is the turn cycle's own";
            slot = token;
        }
    }

    static std::vector<std::string> tokensOf(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> tokens;
        for (std::string token; in >> token;) tokens.push_back(token);
        return tokens;
    }

    void place(Cube* cube, const std::string& token) {
        if (token == "#") {
            cube->setVisible(false);
        } else if (token == "X") {
            cover(cube);
        } else {
            const std::optional<host::FixturePiece> piece = host::pieceOfToken(token);
            ASSERT_TRUE(piece) << "unknown token " << token;
            host::placePiece(*piece, *cube);
        }
    }

    // One layer of cream: a blocker of the barrier layer standing alone on its cell.
    static void cover(Cube* cube) {
        BoardEdit::setBarrier(cube->row, cube->col, Cream::make(1, GameScene::layerBarrier, cube->getPosition()));
        cube->covered = true;
        BoardEdit::setContent(cube, Cube::kCream);
        BoardEdit::setEmpty(cube, false);
    }

    host::LevelPlayer player_;
    engine::RecordingAudio* audio_ = nullptr;
    engine::Layer* layerCube_ = nullptr;
    TableWatch* watch_ = nullptr;
};

}  // namespace falltest
