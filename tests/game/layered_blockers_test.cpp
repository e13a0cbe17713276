// Bricks, locks, ice and cream: how the level places them, how each hit takes
// off one layer and puts the next in its place, the goals they count toward,
// and what a player sees of them in play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/cube.h"
#include "board/lock.h"
#include "common/board_grid.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/widgets/particle_system.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using gametest::kDown;
using gametest::kRight;
using gametest::LevelText;

// Blocker codes of the level's barrier line.
constexpr int kBrick1 = 0;
constexpr int kBrick2 = 1;
constexpr int kLock = 2;
constexpr int kIce2Layers = 4;
constexpr int kIce1Layer = 5;
constexpr int kCream1 = 6;
constexpr int kCream3 = 8;
constexpr int kCream4 = 9;
constexpr int kCream5 = 10;

constexpr float kBlockerFrameWidth = 70;

constexpr const char* kNotSwapped = "music/msc_notswap.mp3";

int indexOf(int row, int col) { return 9 * (8 - col) + row; }

std::string nameOf(const engine::Sprite* blocker) { return blocker ? blocker->getName() : ""; }

engine::Sprite* barrierAt(int row, int col) { return GameScene::array_barrier[row][col]; }
engine::Sprite* bottomAt(int row, int col) { return GameScene::array_bottom[row][col]; }

// Nodes named like a layered blocker standing on `layer` at the cell.
int blockerNodesAt(const engine::Node* layer, const Cube* cube) {
    int count = 0;
    for (engine::Node* child : layer->getChildren()) {
        const bool blocker = child->getName().rfind("b_", 0) == 0;
        if (blocker && GameScene::getCube(child->getPosition()) == cube) ++count;
    }
    return count;
}

// A board fixture from its bottom lines (the last line is col 0).
std::string bottomLines(const std::vector<std::string>& lines) {
    std::string grid;
    for (std::size_t i = lines.size(); i < 9; ++i) grid += ". . . . . . . . .\n";
    for (const std::string& line : lines) grid += line + "\n";
    return grid;
}

// Every board below keeps P B P along the bottom of lines 6 to 8 with a P over
// the B: a move the player always has, where nothing falls or slides, so no
// turn ends on a dead board.

// A level in play with a fixture's candies and no cell spawning, so what a
// crush empties stays empty unless candies fall into it. Blockers are placed
// by the set-up's own placement, on the fixture's candies.
class LayeredBlockers : public gametest::TurnStage {
protected:
    struct Blocker {
        int row;
        int col;
        int code;
    };

    void startBoard(const std::string& grid, const std::vector<Blocker>& blockers) {
        ASSERT_TRUE(start(2, 1, LevelText().target(target("M", 30)), grid.c_str()));
        for (Cube* cube : GameScene::list_Cube) cube->spawnEnabled = false;
        registerBlockerFrames();
        writePiecePictures();
        Flag::flag_en_sound = true;
        for (const Blocker& b : blockers) GameScene::setBarrier_single(indexOf(b.row, b.col), b.code);
        Flag::num_usr_brick = 0;
        Flag::num_usr_cream = 0;
        Flag::num_usr_score = 0;
        Flag::num_usr_candy0 = 0;
        movesAtStart_ = Flag::num_usr_movetime;
    }

    int movesSpent() const { return movesAtStart_ - Flag::num_usr_movetime; }

    bool swipeAndSettle(int row, int col, int direction) {
        const bool settled = player_.swipe(row, col, direction) && player_.settle();
        if (!settled) ADD_FAILURE() << "the turn did not settle; the board:\n" << host::boardGrid();
        return settled;
    }

    // The burst particles on the animation layer at the cell, as the pictures they show.
    static std::vector<std::string> burstsAt(const Cube* cube) {
        std::vector<std::string> pictures;
        for (engine::Node* child : GameScene::layerAnimation->getChildren()) {
            auto* burst = dynamic_cast<engine::ParticleSystem*>(child);
            if (!burst || GameScene::getCube(burst->getPosition()) != cube) continue;
            EXPECT_EQ(burst->getLocalZOrder(), 2);
            EXPECT_FLOAT_EQ(burst->getScale(), 0.5f);
            pictures.push_back(burst->getTexture() ? burst->getTexture()->getPath() : "(none)");
        }
        return pictures;
    }

private:
    static void registerBlockerFrames() {
        engine::Texture* sheet = engine::Texture::create("blockers-test.png", "", 512, 512);
        for (const char* frame : {"brick1.png", "brick2.png", "lock.png", "ice_shang.png", "ice_xia.png", "cream1.png",
                                  "cream2.png", "cream3.png", "cream4.png", "cream5.png"}) {
            engine::SpriteFrameCache::instance().addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, kBlockerFrameWidth, kBlockerFrameWidth)), frame);
        }
    }

    // The pictures the bursts' pieces show; only their sizes are read.
    static void writePiecePictures() {
        const std::filesystem::path folder = std::filesystem::path(engine::Files::instance().searchPaths().at(0)) /
                                             "csb_effect1";
        std::filesystem::create_directories(folder);
        const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x08", 24);
        for (const char* piece :
             {"piece_ice", "piece_lock", "piece_cream1", "piece_cream2", "piece_cream3", "piece_cream4", "piece_cream5"}) {
            std::ofstream(folder / (std::string(piece) + ".png"), std::ios::binary) << png;
        }
    }

    int movesAtStart_ = 0;
};

// --- One blast at a time: every layer, in order ---

struct AfterHit {
    const char* blocker;  // what the cell's table entry names after the hit, "" for nothing
    int bricks;           // Flag::num_usr_brick after the hit
    int creams;           // Flag::num_usr_cream after the hit
};

struct LayerCase {
    const char* name;
    int code;
    bool onCandy;  // the blocker is placed on a candy
    std::vector<AfterHit> hits;
};

// Blasts reach the cell one after another; each takes one layer (a blast over a
// candy on a brick also hits the brick once more, through the emptied cell).
TEST_F(LayeredBlockers, EachBlastTakesOneLayerAndTheLastCountsTowardItsGoal) {
    const std::vector<LayerCase> cases = {
        {"two-layer ice", kIce2Layers, true, {{"b_ice_xia", 0, 0}, {"", 0, 0}}},
        {"one-layer ice", kIce1Layer, true, {{"", 0, 0}}},
        {"one-layer ice over an empty cell", kIce1Layer, false, {{"", 0, 0}}},
        {"lock", kLock, true, {{"", 0, 0}}},
        {"cream 1",
         kCream1,
         false,
         {{"b_cream2", 0, 0}, {"b_cream3", 0, 0}, {"b_cream4", 0, 0}, {"b_cream5", 0, 0}, {"", 0, 1}}},
        {"cream 3", kCream3, false, {{"b_cream4", 0, 0}, {"b_cream5", 0, 0}, {"", 0, 1}}},
        {"cream 5", kCream5, false, {{"", 0, 1}}},
        {"two-layer brick under an empty cell", kBrick1, false, {{"b_brick2", 0, 0}, {"", 1, 0}}},
        {"one-layer brick under an empty cell", kBrick2, false, {{"", 1, 0}}},
        {"two-layer brick under a candy", kBrick1, true, {{"", 1, 0}}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool brick = c.code == kBrick1 || c.code == kBrick2;
        startBoard(bottomLines({". . . . . . . P .", std::string(". . . . ") + (c.onCandy ? "G" : ".") + " . P B P"}),
                   {{4, 0, c.code}});
        Cube* cube = GameScene::getCube(4, 0);
        Candy* candy = GameScene::array_candy[4][0];
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            SCOPED_TRACE("hit " + std::to_string(i + 1));
            cube->setCrush();
            const AfterHit& after = c.hits[i];
            EXPECT_EQ(nameOf(brick ? bottomAt(4, 0) : barrierAt(4, 0)), after.blocker);
            EXPECT_EQ(blockerNodesAt(brick ? GameScene::layerBottom : GameScene::layerBarrier, cube),
                      *after.blocker ? 1 : 0)
                << "the broken layer's node left at once";
            EXPECT_EQ(Flag::num_usr_brick, after.bricks);
            EXPECT_EQ(Flag::num_usr_cream, after.creams);
        }
        if (!c.onCandy && !brick) {
            // Gone cream, or ice with nothing under it, leaves a hole for gravity to fill.
            EXPECT_EQ(cube->hasWhat, Cube::kNothing);
            EXPECT_TRUE(cube->isEmpty);
            EXPECT_FALSE(cube->covered);
            EXPECT_TRUE(cube->isAvailable());
        } else if (!brick) {
            // Ice and locks let go of their candy: it is there, free, and scored nothing.
            EXPECT_EQ(GameScene::array_candy[4][0], candy);
            EXPECT_EQ(cube->getCandy(), candy);
            EXPECT_EQ(cube->hasWhat, Cube::kCandy);
            EXPECT_FALSE(cube->covered);
            EXPECT_FALSE(candy->isLocked);
            EXPECT_EQ(Flag::num_usr_score, 0);
        }
    }
}

// --- What a hit shows and sounds like ---

struct EffectCase {
    const char* name;
    int code;
    bool onCandy;
    const char* sound;
    const char* pieces;  // the burst's picture
};

TEST_F(LayeredBlockers, IceLocksAndCreamBurstWithTheirSoundAndPieces) {
    const std::vector<EffectCase> cases = {
        {"upper ice", kIce2Layers, true, "music/msc_iceboom.mp3", "csb_effect1/piece_ice.png"},
        {"lower ice", kIce1Layer, true, "music/msc_iceboom.mp3", "csb_effect1/piece_ice.png"},
        {"lock", kLock, true, "music/msc_lockboom.mp3", "csb_effect1/piece_lock.png"},
        {"cream 1", kCream1, false, "music/msc_stonebreak.mp3", "csb_effect1/piece_cream1.png"},
        {"cream 4", kCream4, false, "music/msc_stonebreak.mp3", "csb_effect1/piece_cream4.png"},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        startBoard(bottomLines({". . . . . . . P .", std::string(". . . . ") + (c.onCandy ? "G" : ".") + " . P B P"}),
                   {{4, 0, c.code}});
        const Cube* cube = GameScene::getCube(4, 0);
        const engine::Sprite* blocker = barrierAt(4, 0);
        ASSERT_NE(blocker, nullptr);
        EXPECT_FLOAT_EQ(blocker->getScale(), Flag::Len / kBlockerFrameWidth) << "one cell wide";
        forgetSounds();

        GameScene::getCube(4, 0)->setCrush();

        EXPECT_EQ(effects(), std::vector<std::string>{c.sound});
        EXPECT_EQ(burstsAt(cube), std::vector<std::string>{c.pieces});
    }
}

// A broken brick layer flies off toward the nearer side of the screen, spinning
// that way, and is gone after one second.
TEST_F(LayeredBlockers, ABrokenBrickLayerSpinsAwayTowardTheNearerSide) {
    struct Side {
        int row;
        float direction;  // -1 left, +1 right
    };
    for (const Side side : {Side{1, -1}, Side{7, 1}}) {
        SCOPED_TRACE("row " + std::to_string(side.row));
        startBoard(bottomLines({". . . . . . . P .", ". . . . . . P B P"}), {{side.row, 3, kBrick1}});
        const engine::Vec2 start = GameScene::getCube(side.row, 3)->getPosition();
        forgetSounds();
        const std::size_t before = GameScene::layerAnimation_2->getChildrenCount();
        const std::size_t ended = logCount("brick , This is end.");

        GameScene::getCube(side.row, 3)->setCrush();

        EXPECT_EQ(effects(), std::vector<std::string>{"music/msc_boxmove.mp3"});
        ASSERT_EQ(GameScene::layerAnimation_2->getChildrenCount(), before + 1);
        engine::Node* piece = GameScene::layerAnimation_2->getChildren().back();
        EXPECT_EQ(piece->getPosition(), start);
        EXPECT_FLOAT_EQ(piece->getScale(), Flag::Len / kBlockerFrameWidth);
        for (int frame = 0; frame < 45; ++frame) player_.step();
        EXPECT_GT((piece->getPosition().x - start.x) * side.direction, 0.0f) << "out toward its side";
        EXPECT_LT(piece->getPosition().y, start.y) << "and down";
        EXPECT_GT(piece->getRotation() * side.direction, 0.0f) << "spinning toward its side";
        EXPECT_EQ(logCount("brick , This is end."), ended);
        for (int frame = 0; frame < 16; ++frame) player_.step();
        EXPECT_EQ(logCount("brick , This is end."), ended + 1);
        EXPECT_EQ(GameScene::layerAnimation_2->getChildrenCount(), before);
    }
}

// --- In play ---

// The locked green at (4, 1) stands over an empty cell. It takes no swap and
// does not fall while locked; a line through it breaks only the lock, and the
// candy, free, falls.
TEST_F(LayeredBlockers, ALockHoldsItsCandyUntilALineThroughItBreaksTheLock) {
    startBoard(bottomLines({
                   ". . . . G . . . .",
                   ". . . . Y . . . .",
                   ". . . . G . . . .",
                   ". . R . G . . P .",
                   "R R Y . . . P B P",
               }),
               {{4, 1, kLock}});
    Candy* locked = GameScene::array_candy[4][1];
    ASSERT_NE(Lock::get(GameScene::getCube(4, 1)->getPosition()), nullptr);
    EXPECT_EQ(Lock::get(GameScene::getCube(4, 1)->getPosition())->candy.get(), locked);
    EXPECT_TRUE(locked->isLocked);
    EXPECT_EQ(Lock::get(GameScene::getCube(4, 2)->getPosition()), nullptr) << "no lock there";
    EXPECT_EQ(Lock::get(engine::Vec2(-500, -500)), nullptr) << "off the board";

    // Neither a swipe of the locked candy nor one onto it swaps anything.
    ASSERT_TRUE(player_.swipe(4, 1, gametest::kUp));
    ASSERT_TRUE(player_.swipe(4, 2, kDown));
    for (int frame = 0; frame < 30; ++frame) player_.step();
    EXPECT_FALSE(GameSwap::flag_swap);
    EXPECT_FALSE(played(kNotSwapped)) << "no swap to play back";
    EXPECT_EQ(movesSpent(), 0);
    EXPECT_EQ(GameScene::array_candy[4][1], locked);

    // A turn elsewhere runs a fall phase; the locked candy stays over its hole.
    ASSERT_TRUE(swipeAndSettle(2, 1, kDown));
    EXPECT_EQ(movesSpent(), 1);
    EXPECT_EQ(GameScene::array_candy[4][1], locked);
    EXPECT_EQ(GameScene::array_candy[4][0], nullptr);

    // G G G up line 4: the lock takes the locked candy's hit.
    Flag::num_usr_score = 0;
    Flag::num_usr_candy0 = 0;
    ASSERT_TRUE(swipeAndSettle(4, 4, kDown));
    EXPECT_EQ(movesSpent(), 2);
    EXPECT_EQ(barrierAt(4, 1), nullptr);
    EXPECT_EQ(blockerNodesAt(GameScene::layerBarrier, GameScene::getCube(4, 1)), 0);
    EXPECT_TRUE(played("music/msc_lockboom.mp3"));
    EXPECT_EQ(Flag::num_usr_score, 2 * 80) << "the locked candy scores nothing";
    EXPECT_EQ(Flag::num_usr_candy0, 2) << "nor counts toward its colour";
    EXPECT_EQ(GameScene::array_candy[4][0], locked) << "free, it fell";
    EXPECT_FALSE(locked->isLocked);
    EXPECT_TRUE(GameScene::list_Candy.contains(locked));
}

struct IceCase {
    const char* name;
    int code;
    const char* left;  // the ice layer the cell keeps, "" for none
    int greens;        // greens crushed in the turn
};

// A line of reds beside the iced green takes one ice layer. Where it was the
// last, the freed green, already in a line with two greens, crushes with them
// in that same turn, at no extra move.
TEST_F(LayeredBlockers, ALineBesideIceTakesOneLayerAndAFreedCandyInALineCrushesAtOnce) {
    const std::vector<IceCase> cases = {
        {"two layers", kIce2Layers, "b_ice_xia", 0},
        {"one layer", kIce1Layer, "", 3},
    };
    for (const IceCase& c : cases) {
        SCOPED_TRACE(c.name);
        startBoard(bottomLines({
                       "R Y . . . . . . .",
                       "Y R . . . . . P .",
                       "P R G G G . P B P",
                   }),
                   {{2, 0, c.code}});
        Candy* frozen = GameScene::array_candy[2][0];
        EXPECT_EQ(GameScene::getCube(2, 0)->getCandy(), nullptr) << "a covered cell reports no candy";

        ASSERT_TRUE(swipeAndSettle(0, 2, kRight));
        EXPECT_EQ(nameOf(barrierAt(2, 0)), c.left);
        EXPECT_EQ(GameScene::getCube(2, 0)->covered, *c.left != 0);
        EXPECT_EQ(GameScene::list_Candy.contains(frozen), *c.left != 0);
        EXPECT_EQ(Flag::num_usr_candy0, c.greens);
        EXPECT_EQ(movesSpent(), 1);
        if (*c.left) {
            EXPECT_EQ(GameScene::array_candy[2][0], frozen) << "still under the ice";
        } else {
            for (int row = 2; row <= 4; ++row) EXPECT_EQ(GameScene::array_candy[row][0], nullptr) << row;
        }
    }
}

// One swap lines up reds down line 2 and blues along col 1; both lines touch the
// cream at (3, 0), which loses two layers in that turn. Its last layer gone, the
// yellow above falls into the cell.
TEST_F(LayeredBlockers, TwoLinesBesideCreamInOneTurnTakeTwoLayersAndTheEmptiedCellFills) {
    startBoard(bottomLines({
                   ". . R Y . . . . .",
                   ". . B R B B . P .",
                   ". . R . Y P P B P",
               }),
               {{3, 0, kCream4}});
    Candy* yellow = GameScene::array_candy[3][2];
    EXPECT_EQ(GameScene::getCube(3, 0)->hasWhat, Cube::kCream);

    ASSERT_TRUE(swipeAndSettle(2, 1, kRight));
    EXPECT_EQ(barrierAt(3, 0), nullptr);
    EXPECT_EQ(Flag::num_usr_cream, 1);
    EXPECT_TRUE(played("music/msc_stonebreak.mp3"));
    EXPECT_EQ(GameScene::array_candy[3][0], yellow) << "the yellow fell into the emptied cell";
    EXPECT_EQ(GameScene::getCube(3, 0)->hasWhat, Cube::kCandy);
    EXPECT_EQ(movesSpent(), 1);
}

// A match crush hits the brick under each crushed candy once.
TEST_F(LayeredBlockers, AMatchBreaksOneLayerOfEachBrickUnderIt) {
    startBoard(bottomLines({
                   ". . R Y . . . . .",
                   ". . B R B B . P .",
                   ". . R G Y P P B P",
               }),
               {{2, 0, kBrick1}, {5, 1, kBrick2}});

    ASSERT_TRUE(swipeAndSettle(2, 1, kRight));
    EXPECT_EQ(nameOf(bottomAt(2, 0)), "b_brick2") << "a two-layer brick under a crushed candy";
    EXPECT_EQ(blockerNodesAt(GameScene::layerBottom, GameScene::getCube(2, 0)), 1);
    EXPECT_EQ(bottomAt(5, 1), nullptr);
    EXPECT_EQ(Flag::num_usr_brick, 1) << "only the one-layer brick went";
}

// --- Placed by the level ---

class LayeredBlockersSetUp : public gametest::PlayStage {
protected:
    static engine::Sprite* barrierAtCell(int k) {
        const Cube* cube = cell(k);
        return GameScene::array_barrier[cube->row][cube->col];
    }
    static engine::Sprite* bottomAtCell(int k) {
        const Cube* cube = cell(k);
        return GameScene::array_bottom[cube->row][cube->col];
    }
};

TEST_F(LayeredBlockersSetUp, EachCodePlacesItsBlockerWithItsCellMarks) {
    writeLevel(
        2, 1,
        LevelText().barrier(
            "brick:(10)(11)__lock:(12)(13)__ice:(14)(15)__cream:(16)(17)(18)(19)(20)__virus:()()__cat:()()__wx:()()"));
    open(2, 1);

    struct Expected {
        int k;
        const char* name;  // "" for nothing placed
        bool bottom;
        int hasWhat;
        bool covered;
        bool keepsCandy;
    };
    const std::vector<Expected> cells = {
        {10, "b_brick1", true, Cube::kCandy, false, true},  {11, "b_brick2", true, Cube::kCandy, false, true},
        {12, "b_lock", false, Cube::kLock, false, true},    {13, "", false, Cube::kCandy, false, true},
        {14, "b_ice_shang", false, Cube::kIce, true, true}, {15, "b_ice_xia", false, Cube::kIce, true, true},
        {16, "b_cream1", false, Cube::kCream, true, false}, {17, "b_cream2", false, Cube::kCream, true, false},
        {18, "b_cream3", false, Cube::kCream, true, false}, {19, "b_cream4", false, Cube::kCream, true, false},
        {20, "b_cream5", false, Cube::kCream, true, false},
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE("cell " + std::to_string(e.k));
        const engine::Sprite* blocker = e.bottom ? bottomAtCell(e.k) : barrierAtCell(e.k);
        EXPECT_EQ(nameOf(blocker), e.name);
        if (blocker) {
            EXPECT_EQ(blocker->getParent(), e.bottom ? GameScene::layerBottom : GameScene::layerBarrier);
            EXPECT_EQ(GameScene::getCube(blocker->getPosition()), cell(e.k));
        }
        EXPECT_EQ(cell(e.k)->hasWhat, e.hasWhat);
        EXPECT_EQ(cell(e.k)->covered, e.covered);
        EXPECT_FALSE(cell(e.k)->isEmpty);
        EXPECT_EQ(candyAt(e.k) != nullptr, e.keepsCandy);
    }
    EXPECT_TRUE(candyAt(12)->isLocked);
    EXPECT_EQ(Lock::get(cell(12)->getPosition())->candy.get(), candyAt(12));
    EXPECT_FALSE(candyAt(13)->isLocked) << "the second lock list places nothing";
    EXPECT_EQ(Flag::num_target_brick, 2);
    EXPECT_EQ(GameScene::list_Candy.size(), 81u - 5u) << "cream took its cells' candies";
    EXPECT_EQ(Flag::num_target_score, 200 * (81 - 5));
}

// The first list to claim a cell keeps it.
TEST_F(LayeredBlockersSetUp, ACellListedTwiceKeepsTheFirstBlocker) {
    struct Case {
        const char* lists;
        const char* kept;
        bool keepsCandy;
    };
    const std::vector<Case> cases = {
        {"brick:()()__lock:()()__ice:(40)()__cream:(40)()()()()", "b_ice_shang", true},
        {"brick:()()__lock:(40)()__ice:(40)(40)__cream:()()()()()", "b_lock", true},
        {"brick:()()__lock:()()__ice:(40)(40)__cream:()()()()()", "b_ice_shang", true},
        {"brick:()()__lock:()()__ice:()()__cream:(40)()()()(40)", "b_cream1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lists);
        writeLevel(2, 1, LevelText().barrier(std::string(c.lists) + "__virus:()()__cat:()()__wx:()()"));
        open(2, 1);
        EXPECT_EQ(nameOf(barrierAtCell(40)), c.kept);
        EXPECT_EQ(blockerNodesAt(GameScene::layerBarrier, cell(40)), 1);
        EXPECT_EQ(candyAt(40) != nullptr, c.keepsCandy) << "a refused cream takes no candy";
    }
}

// Listed in both brick lists, a cell gets the two-layer brick only, and it
// counts once toward the brick goal however many layers it has.
TEST_F(LayeredBlockersSetUp, ACellInBothBrickListsGetsTheTwoLayerBrickCountedOnce) {
    writeLevel(
        2, 1, LevelText().barrier("brick:(30)(30)__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()"));
    open(2, 1);
    EXPECT_EQ(nameOf(bottomAtCell(30)), "b_brick1");
    EXPECT_EQ(blockerNodesAt(GameScene::layerBottom, cell(30)), 1);
    EXPECT_EQ(Flag::num_target_brick, 1);

    // A blast over its candy breaks both layers: the candy's crush one, the emptied cell the other.
    cell(30)->setCrush();
    EXPECT_EQ(bottomAtCell(30), nullptr);
    EXPECT_EQ(Flag::num_usr_brick, Flag::num_target_brick);
}

}  // namespace
