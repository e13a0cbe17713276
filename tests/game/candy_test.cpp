/*
 * Checks one candy at a time: its picture, its scale, the cell it claims, its state queries, its
 * scale animations and the way specials are made. The fixture builds a bare board in the game's
 * static lists, so Candy::make can find a cell from a position and a frame from a name. Tests then
 * read the results back from the candy, the cells, the log and the recorded sounds. Timed tests
 * step the director by frames, 60 to a second. As that state is static and outlives a test, SetUp
 * has to put it in place and TearDown has to empty it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "engine/backend/headless/recording_audio.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/engine_fixture.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

constexpr float kCell = 50;        // Flag::Len of the test board
constexpr float kCandyWidth = 60;  // every candy picture; the wx piece is narrower
constexpr float kWxWidth = 40;
// A candy fills nine tenths of its cell: 0.9 * 50 / 60 = 0.75. Tests expect scales as multiples of
// this value, so changing either size moves them together.
constexpr float kCandyScale = 0.9f * kCell / kCandyWidth;

// A full 9 x 9 board of bare cells with its bottom-left corner at the origin,
// the candy pictures in the frame cache and a recorder for the sounds.
class CandyTest : public enginetest::EngineTest {
protected:
    // The base fixture comes first, as the pictures, cells and nodes are made with the engine's
    // own objects. The game flags are set explicitly because they are static and an earlier test
    // may have changed them.
    void SetUp() override {
        EngineTest::SetUp();
        addPictures();
        makeBoard();
        auto recorder = std::make_unique<engine::RecordingAudio>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        audio_ = recorder.get();
        engine::Audio::instance().setBackend(std::move(recorder));
        Flag::flag_en_sound = true;
        Flag::flag_sp_making = false;
        MoveBonus::flag_movebonus = false;
        layer_ = addNode();
    }

    // Undoes SetUp in the static state, with the base fixture torn down last because the steps
    // before it still use engine services.
    void TearDown() override {
        BoardEdit::clearCandies();
        GameScene::list_Cube.clear();
        MoveBonus::list_target.clear();
        MoveBonus::flag_movebonus = false;
        Flag::flag_sp_making = false;
        // array_cube holds plain pointers beside list_Cube, so they are nulled too; otherwise they
        // would outlast the cubes they point to.
        for (auto& line : GameScene::array_cube) line.fill(nullptr);
        engine::Audio::instance().setBackend(nullptr);
        EngineTest::TearDown();
    }

    // Row runs along x and col along y, upwards from the bottom: centreOf(2, 3) is (125, 175).
    // Swapping the two still gives a valid point, but in another cell.
    static engine::Vec2 centreOf(const int row, const int col) {
        return engine::Vec2((row + 0.5f) * kCell, (col + 0.5f) * kCell);
    }
    static Cube* cell(const int row, const int col) { return GameScene::array_cube[row][col]; }

    // Counts over the whole recording since SetUp, so a later call in the same test includes the
    // earlier sounds. The file name has to match exactly.
    int effectsPlayed(const std::string& file) const {
        int count = 0;
        for (const engine::AudioEvent& event : audio_->events()) {
            if (event.kind == engine::AudioEvent::Kind::PlayEffect && event.file == file) ++count;
        }
        return count;
    }

    engine::Node* layer_ = nullptr;
    // Not owned: the recorder belongs to the Audio service once SetUp has handed it over, so this
    // pointer must not be used after TearDown.
    engine::RecordingAudio* audio_ = nullptr;

private:
    // The candy frames share one rectangle, since the tests look only at a frame's identity and
    // width. Each name still gets a frame object of its own, so comparing pointers tells the
    // pictures apart. Colours stop at 4, which is why colour 7 can stand for a missing picture
    // later on.
    static void addPictures() {
        engine::Texture* sheet = engine::Texture::create("candies.png", "", 512, 512);
        std::vector<std::string> names = {"candyking.png", "fruit0.png", "fruit1.png"};
        for (int colour = 0; colour <= 4; ++colour) {
            for (const char* suffix : {"", "a", "b", "c", "t"}) {
                names.push_back("candy" + std::to_string(colour) + suffix + ".png");
            }
        }
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
        const engine::Rect candyRect(0, 0, kCandyWidth, kCandyWidth);
        for (const std::string& name : names) cache.addSpriteFrame(engine::SpriteFrame::create(sheet, candyRect), name);
        const engine::Rect wxRect(0, 0, kWxWidth, kWxWidth);
        cache.addSpriteFrame(engine::SpriteFrame::create(sheet, wxRect), "wenxiang.png");
    }

    // With P_Zero at the origin, centreOf needs no offset to land in the cell of the same indices.
    static void makeBoard() {
        Flag::Len = kCell;
        GameScene::P_Zero = engine::Vec2(0, 0);
        // Goes through the cells from the top line down, left to right: k = 0 is row 0, col 8; k =
        // 12 is row 3, col 7; k = 80 is row 8, col 0. Each cube is entered in both the list and
        // the array, which have to agree.
        for (int k = 0; k < 81; ++k) {
            Cube* cube = Cube::create();
            cube->row = k % 9;
            cube->col = 8 - k / 9;
            GameScene::list_Cube.pushBack(cube);
            GameScene::array_cube[cube->row][cube->col] = cube;
        }
    }
};

// ---------------------------------------------------------------- pictures

struct PictureCase {
    int colour;
    int type;
    const char* frame;
};

// Needs no fixture, because getRes only builds a name from the two codes and looks up no frame.
TEST(CandyPictures, EachTypeAndColourHasItsFrame) {
    const std::vector<PictureCase> cases = {
        {0, 0, "candy0.png"},    {1, 0, "candy1.png"},     {4, 0, "candy4.png"},   // common, green .. blue
        {2, 1, "candy2a.png"},   {3, 2, "candy3b.png"},    {1, 3, "candy1c.png"},  // striped, striped, bomb
        {4, 6, "candy4t.png"},   {0, 6, "candy0t.png"},                            // timer bombs
        {3, 4, "candyking.png"}, {-1, 4, "candyking.png"},                         // a king has no colour
        {11, 5, "wenxiang.png"}, {0, 5, "wenxiang.png"},   {10, 10, "fruit0.png"},
        {10, 11, "fruit1.png"},  {2, 11, "fruit1.png"},    {2, 7, "candy2.png"},
        {2, 8, "candy2.png"},    {2, 9, "candy2.png"},  // no piece: the common frame
    };
    for (const PictureCase& c : cases) {
        EXPECT_EQ(Candy::getRes(c.colour, c.type), c.frame) << "colour " << c.colour << ", type " << c.type;
    }
}

// ---------------------------------------------------------------- making pieces

struct MakeCase {
    int colour;
    int type;
    // The colour the candy ends up with, which differs from the one passed in for kings (-1) and
    // fruits (10).
    int storedColour;
};

TEST_F(CandyTest, MakeShowsThePieceSizedToTheCellAndKeepsItsCodes) {
    const std::vector<MakeCase> cases = {
        {0, 0, 0},   {4, 0, 4},   {1, 1, 1},  {2, 2, 2},
        {3, 3, 3},   {2, 6, 2},   {3, 4, -1}, {0, 4, -1},  // kings are colourless whatever they are made with
        {2, 10, 10}, {4, 11, 10},                          // both fruits have the fruit colour
    };
    for (const MakeCase& c : cases) {
        // A new capture for each case, so the logged name has to come from this call and not from
        // an earlier candy.
        const engine::LogCapture log;
        Candy* candy = Candy::make(layer_, centreOf(4, 4), c.colour, c.type);
        ASSERT_NE(candy, nullptr);
        const std::string frame = Candy::getRes(c.colour, c.type);
        EXPECT_EQ(candy->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName(frame)) << frame;
        EXPECT_TRUE(log.contains("str is : " + frame));
        EXPECT_EQ(candy->type, c.type);
        EXPECT_EQ(candy->color, c.storedColour) << "type " << c.type;
        EXPECT_EQ(candy->getParent(), layer_);
        EXPECT_EQ(candy->getPosition(), centreOf(4, 4));
        EXPECT_FLOAT_EQ(candy->baseScale, kCandyScale);
        EXPECT_FLOAT_EQ(candy->getScale(), kCandyScale);
        EXPECT_TRUE(director().getScheduler()->isUpdateScheduled(candy));
        EXPECT_FALSE(candy->isWX);
    }
}

TEST_F(CandyTest, ANewCandyStartsIdle) {
    const Candy* candy = Candy::make(layer_, centreOf(0, 0), 1, 0);
    EXPECT_TRUE(candy->kingIdle);
    EXPECT_EQ(candy->spType, -1);
    EXPECT_EQ(candy->kingColor, -1);
    // The moveState codes, as the tests below use them: 0 at rest, 1 moving, 2 just arrived.
    EXPECT_EQ(candy->moveState, 0);
    for (const bool flag : {candy->isIncluded, candy->swapped, candy->flag_bombbomb, candy->flag_kingking,
                            candy->isReadyCrush, candy->isTransOut, candy->fromTop, candy->hideUntilOnBoard,
                            candy->isLocked, candy->isMaking, candy->isBomming}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(candy->timerLabel, nullptr);
    EXPECT_EQ(candy->transFromCube, nullptr);
    EXPECT_EQ(candy->transToCube, nullptr);
}

// The cell is found from the position alone. Its isEmpty is cleared in both cases, but hasWhat
// becomes kCandy only where no blocker stands. Code that calls make directly has to enter the
// candy in list_Candy and array_candy itself, whereas makeSpecial does that on its own.
TEST_F(CandyTest, MakeClaimsTheCellButLeavesTheBoardListsToTheCaller) {
    Cube* empty = cell(2, 3);
    Cube* iced = cell(5, 5);
    BoardEdit::setContent(iced, Cube::kIce);
    Candy::make(layer_, centreOf(2, 3), 0, 0);
    Candy::make(layer_, centreOf(5, 5), 1, 0);
    EXPECT_EQ(empty->hasWhat, Cube::kCandy);
    EXPECT_FALSE(empty->isEmpty);
    EXPECT_EQ(iced->hasWhat, Cube::kIce) << "a blocker keeps its code";
    EXPECT_FALSE(iced->isEmpty);
    EXPECT_TRUE(GameScene::list_Candy.empty());
    EXPECT_EQ(GameScene::array_candy[2][3], nullptr);
}

TEST_F(CandyTest, ACandyMadeAboveTheBoardOrWithoutClaimingTouchesNoCell) {
    // The board ends at y = 450, so a candy at y = 480 has no cell below it to claim.
    EXPECT_NE(Candy::make(layer_, engine::Vec2(100, 9 * kCell + 30), 2, 0), nullptr);
    // This position does lie over a cell, (6, 8); only the last argument, false, keeps that cell
    // untouched.
    Candy::make(layer_, centreOf(6, 8), 2, 0, false);
    for (const Cube* cube : GameScene::list_Cube) {
        EXPECT_EQ(cube->hasWhat, Cube::kNothing);
        EXPECT_TRUE(cube->isEmpty);
    }
}

// The scale is 50 / 40 = 1.25, without the margin other candies leave. The lock's code is replaced
// by kCandy here, unlike the ice in the test of make above.
TEST_F(CandyTest, TheWxPieceFillsItsCellAndMarksIt) {
    Cube* target = cell(7, 1);
    BoardEdit::setContent(target, Cube::kLock);
    Candy* wx = Candy::makeWX(layer_, centreOf(7, 1));
    ASSERT_NE(wx, nullptr);
    EXPECT_EQ(wx->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName("wenxiang.png"));
    EXPECT_EQ(wx->type, Candy::kWx);
    EXPECT_EQ(wx->color, Candy::kWxColor);
    EXPECT_TRUE(wx->isWX);
    EXPECT_EQ(wx->moveState, 0);
    EXPECT_FLOAT_EQ(wx->baseScale, kCell / kWxWidth);
    EXPECT_FLOAT_EQ(wx->getScale(), kCell / kWxWidth);
    EXPECT_EQ(target->hasWhat, Cube::kCandy);
    EXPECT_FALSE(target->isEmpty);
    EXPECT_TRUE(target->hasWx);
}

// Without a frame there is no width to divide the cell by, so baseScale is 1. The call still
// returns a candy and claims the cell, so callers cannot take a non-null result as proof of a
// picture.
TEST_F(CandyTest, AMissingPictureIsReportedAndTheCandyKeepsAFiniteScale) {
    const engine::LogCapture log;
    Candy* candy = Candy::make(layer_, centreOf(1, 1), 7, 0);
    ASSERT_NE(candy, nullptr);
    EXPECT_TRUE(log.contains("my-warning : candy7.png is not exist."));
    EXPECT_EQ(candy->getSpriteFrame(), nullptr);
    EXPECT_FLOAT_EQ(candy->baseScale, 1.0f);
    EXPECT_EQ(cell(1, 1)->hasWhat, Cube::kCandy) << "the set-up goes on";
}

// ---------------------------------------------------------------- queries

struct QueryCase {
    int type;
    bool fruit;
    bool special;
    bool hsb;
};

// Types 1 to 4 are special, and the narrower HSB group leaves out 4, the king. A timer bomb, type
// 6, belongs to neither. Both static queries accept null and answer false.
TEST_F(CandyTest, TypeQueries) {
    const std::vector<QueryCase> cases = {
        {0, false, false, false}, {1, false, true, true},   {2, false, true, true},
        {3, false, true, true},   {4, false, true, false},  {5, false, false, false},
        {6, false, false, false}, {10, true, false, false}, {11, true, false, false},
    };
    for (const QueryCase& c : cases) {
        const Candy* candy = Candy::make(layer_, centreOf(0, 0), 1, c.type);
        EXPECT_EQ(candy->isFruit(), c.fruit) << c.type;
        EXPECT_EQ(Candy::isSpecialCandy(candy), c.special) << c.type;
        EXPECT_EQ(Candy::isHSBCandy(candy), c.hsb) << c.type;
    }
    EXPECT_FALSE(Candy::isSpecialCandy(nullptr));
    EXPECT_FALSE(Candy::isHSBCandy(nullptr));
}

// Only moveState 1 counts as moving, so a test for non-zero would wrongly turn away a candy that
// has just arrived. Each condition is tried alone, with the other one back at rest.
TEST_F(CandyTest, ANormalCandyIsNeitherMovingNorBeingCrushed) {
    Candy* candy = Candy::make(layer_, centreOf(0, 0), 1, 0);
    EXPECT_TRUE(candy->isNormal());
    candy->moveState = 2;
    EXPECT_TRUE(Candy::isNormal(candy)) << "just arrived still counts";
    candy->moveState = 1;
    EXPECT_FALSE(Candy::isNormal(candy));
    candy->moveState = 0;
    candy->isBomming = true;
    EXPECT_FALSE(Candy::isNormal(candy));
    EXPECT_FALSE(Candy::isNormal(nullptr));
}

// The grid is half-open on both axes: 0 is inside, while 9 * 50 = 450 is already outside.
TEST_F(CandyTest, TheCellUnderTheCandyFollowsItsPosition) {
    Candy* candy = Candy::make(layer_, centreOf(3, 6), 1, 0);
    EXPECT_EQ(candy->getCube(), cell(3, 6));
    candy->setPosition(engine::Vec2(0, 0));
    EXPECT_EQ(candy->getCube(), cell(0, 0)) << "the grid's corner belongs to it";
    // Just below zero is a case of its own: -1 / 50 cut down to an integer gives 0, which would
    // pass for the first row.
    candy->setPosition(engine::Vec2(-1, 10));
    EXPECT_EQ(candy->getCube(), nullptr);
    candy->setPosition(engine::Vec2(9 * kCell, 10));
    EXPECT_EQ(candy->getCube(), nullptr) << "the far edge is off the board";
    candy->setPosition(engine::Vec2(4 * kCell, 9 * kCell + 1));
    EXPECT_EQ(candy->getCube(), nullptr);
}

TEST_F(CandyTest, InfoIsFramedByTwoRulesOfEqualsSigns) {
    Candy* candy = Candy::make(layer_, centreOf(0, 0), 3, 0);
    candy->isReadyCrush = true;
    candy->moveState = 2;
    // Opened after the candy is made, as make logs a line too and that would then be the first one
    // captured.
    const engine::LogCapture log;
    candy->printCandyInfo();
    const std::vector<std::string>& lines = log.lines();
    // Has to be an ASSERT: front() and back() below are undefined on an empty list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().find_first_not_of('='), std::string::npos);
    EXPECT_EQ(lines.back().find_first_not_of('='), std::string::npos);
    for (const char* expected :
         {"this candy is not-included", "this candy is notbomming.", "isReadyCrush-y", "move state : 2"}) {
        EXPECT_TRUE(log.contains(expected)) << expected;
    }
}

// ---------------------------------------------------------------- animations, to the frame

TEST_F(CandyTest, TouchPulseLastsTwelveFrames) {
    Candy* candy = Candy::make(layer_, centreOf(0, 0), 0, 0);
    candy->touchScaleAction();
    // Six frames up to 1.1 times the base scale and six back. The check at frame 11 shows that the
    // action does not end early, the one at frame 12 that it does not run late.
    director().step(6);
    EXPECT_FLOAT_EQ(candy->getScale(), 1.1f * kCandyScale);
    director().step(5);
    EXPECT_EQ(candy->getNumberOfRunningActions(), 1u);
    director().step(1);
    EXPECT_FLOAT_EQ(candy->getScale(), kCandyScale);
    EXPECT_EQ(candy->getNumberOfRunningActions(), 0u);
}

// Swelling takes 30 frames, to 1.3 * 0.75 = 0.975, and shrinking another 18, to 0.9 * 0.75 =
// 0.675. The candy is left at that smaller size, so code that keeps it in play would have to
// restore baseScale.
TEST_F(CandyTest, AKingsTargetSwellsForHalfASecondAndShrinksBelowItsSize) {
    Candy* candy = Candy::make(layer_, centreOf(0, 0), 0, 0);
    candy->doJumpScaleAction();
    director().step(30);
    EXPECT_FLOAT_EQ(candy->getScale(), 1.3f * kCandyScale);
    director().step(17);
    EXPECT_EQ(candy->getNumberOfRunningActions(), 1u);
    director().step(1);
    EXPECT_FLOAT_EQ(candy->getScale(), 0.9f * kCandyScale);
    EXPECT_EQ(candy->getNumberOfRunningActions(), 0u);
}

// A quarter second is 15 frames. The growth ends at baseScale whatever scale it began from, here
// 0.1.
TEST_F(CandyTest, GrowingBackTakesAQuarterSecondWithTheMakingSound) {
    Candy* candy = Candy::make(layer_, centreOf(0, 0), 0, 3);
    candy->setScale(0.1f);
    candy->addGrownAction();
    EXPECT_EQ(effectsPlayed("music/msc_candymake.mp3"), 1);
    director().step(14);
    EXPECT_LT(candy->getScale(), kCandyScale);
    director().step(1);
    EXPECT_FLOAT_EQ(candy->getScale(), kCandyScale);
    EXPECT_EQ(candy->getNumberOfRunningActions(), 0u);

    Flag::flag_en_sound = false;
    candy->addGrownAction();
    // Still 1, the sound from the first call: with the flag off the second growth adds none to the
    // recording.
    EXPECT_EQ(effectsPlayed("music/msc_candymake.mp3"), 1);
}

// The mark goes on frame 30 and not on the call itself, so code reading it in between still sees a
// swapped candy.
TEST_F(CandyTest, TheSwapMarkIsClearedHalfASecondLater) {
    Candy* candy = Candy::make(layer_, centreOf(0, 0), 0, 0);
    candy->swapped = true;
    candy->resetswapped();
    director().step(29);
    EXPECT_TRUE(candy->swapped);
    director().step(1);
    EXPECT_FALSE(candy->swapped);
}

// ---------------------------------------------------------------- specials made in a crushed cell

TEST_F(CandyTest, NoSpecialTypeMakesNothingAndLeavesTheMakingFlag) {
    // Both values are tried because a call that makes nothing must neither raise the flag nor
    // clear one raised for another special.
    for (const bool making : {false, true}) {
        Flag::flag_sp_making = making;
        EXPECT_EQ(Candy::makeSpecial(layer_, 2, centreOf(1, 1), -1), nullptr);
        EXPECT_EQ(Flag::flag_sp_making, making);
    }
    EXPECT_TRUE(audio_->events().empty());
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    EXPECT_TRUE(GameScene::list_Candy.empty());
}

// Growth and making end at different times: full size comes at frame 15, but isMaking and
// flag_sp_making hold until frame 33, as 0.55 * 60 = 33. The steps of 15, 17 and 1 stop at frames
// 15, 32 and 33 to catch both sides of that end.
TEST_F(CandyTest, ASpecialIsListedAndGrowsThenItsMakingEndsAfterFiftyFiveHundredths) {
    Candy* special = Candy::makeSpecial(layer_, 2, centreOf(4, 7), Candy::kBomb);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(effectsPlayed("music/msc_candymake.mp3"), 1);
    EXPECT_TRUE(Flag::flag_sp_making);
    EXPECT_TRUE(special->isMaking);
    EXPECT_EQ(special->type, Candy::kBomb);
    EXPECT_EQ(special->color, 2);
    EXPECT_TRUE(GameScene::list_Candy.contains(special));
    EXPECT_EQ(GameScene::array_candy[4][7], special);
    EXPECT_FLOAT_EQ(special->getScale(), 0.1f);
    // Outside the move bonus a new special must not become one of its targets; the next test
    // covers the other case.
    EXPECT_TRUE(MoveBonus::list_target.empty());

    director().step(15);
    EXPECT_FLOAT_EQ(special->getScale(), kCandyScale);
    EXPECT_TRUE(Flag::flag_sp_making);
    director().step(17);
    EXPECT_TRUE(special->isMaking) << "still growing at 0.53 s";
    director().step(1);
    EXPECT_FALSE(Flag::flag_sp_making);
    EXPECT_FALSE(special->isMaking);
}

// Only flag_movebonus decides whether makeSpecial adds to list_target. The list is static, so
// TearDown empties it to keep the size of 1 expected here independent of other tests.
TEST_F(CandyTest, DuringTheMoveBonusANewSpecialJoinsItsTargets) {
    MoveBonus::flag_movebonus = true;
    Candy* special = Candy::makeSpecial(layer_, 0, centreOf(0, 2), Candy::kStripedShu);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(MoveBonus::list_target.size(), 1u);
    EXPECT_TRUE(MoveBonus::list_target.contains(special));
}

}  // namespace
