#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/virus.h"
#include "common/level_player.h"
#include "dialogs/dialog_target.h"
#include "dialogs/level_exit.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_timer.h"
#include "hud_art.h"
#include "labels/label_move_time.h"
#include "labels/label_score.h"
#include "labels/label_target.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "pieces/match.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/swap_outcome.h"
#include "turn_stage.h"

namespace {

using gametest::kRight;
using gametest::kUp;
using gametest::LevelText;
using Ended = host::LevelPlayer::Ended;

// Levels played as a player plays them and left the way the end dialogs'
// buttons leave them (LevelExit: the board frozen, the loading scene, a new
// play layer). What the new level shows and does must be the level's own.
class LevelAgain : public gametest::TurnStage {
protected:
    static constexpr int kLoadingFrames = 5 * 60;

    void SetUp() override {
        TurnStage::SetUp();
        art_ = std::make_unique<gametest::HudArt>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        DialogTarget::flag_over = false;
        TurnStage::TearDown();
        art_.reset();
    }

    // Leaves the level with `leave` and steps until the loading scene has made
    // way for the next play layer and its set-up has run; null when none came.
    static GameScene* reopen(void (*leave)()) {
        leave();
        bool loading = false;
        for (int frame = 0; frame < kLoadingFrames; ++frame) {
            engine::Director::instance().step(1);
            GameScene* layer = playLayer();
            loading = loading || !layer;
            if (loading && layer && layer->isSetUp()) return layer;
        }
        return nullptr;
    }

    // The board laid again on the level now open and its goal dialog closed,
    // for a player who has not touched this level yet.
    static bool playAgain(host::LevelPlayer& player, const char* board = gametest::kFourBluesBoard) {
        return layBoard(board) && player.closeGoalDialog();
    }

    template <class T>
    static std::string hudText() {
        for (engine::Node* child : playLayer()->layerBackground->getChildren()) {
            if (const auto* label = dynamic_cast<const T*>(child)) return label->getText()->getString();
        }
        return "(no label)";
    }

    // The count of the goal panel's brick goal.
    static std::string brickCount() {
        for (engine::Node* child : playLayer()->layerBackground->getChildren()) {
            if (const auto* panel = dynamic_cast<const LabelTarget*>(child)) {
                const engine::Label* count = panel->getCountText(LabelTarget::kBrick);
                return count ? count->getString() : "(no brick goal)";
            }
        }
        return "(no goal panel)";
    }

    static bool hintShown() {
        for (const Candy* candy : GameScene::list_Candy) {
            if (candy->getActionByTag(Match::kHintActionTag)) return true;
        }
        return false;
    }

    std::unique_ptr<gametest::HudArt> art_;
};

// Lost on its only move, then retried: the level opens under its goal dialog
// with nothing of the lost play on show, takes the player's swap and is lost
// again the same way, its failure dialog opened once more.
TEST_F(LevelAgain, ALevelRetriedAfterALossStartsFreshAndIsLostAgainTheSameWay) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 1))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    ASSERT_EQ(player_.ended(), Ended::Lost);
    ASSERT_NE(GameScene::dialogFail, nullptr);
    ASSERT_EQ(hudText<LabelMoveTime>(), "0");
    ASSERT_NE(hudText<LabelScore>(), "0");
    ASSERT_FALSE(Flag::FLAG_TOUCH_SWAP_EN) << "a lost level takes no touches";

    ASSERT_NE(reopen(LevelExit::retry), nullptr);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle) << "play waits for the goal dialog";
    EXPECT_NE(GameScene::dialogTarget, nullptr);
    EXPECT_EQ(GameScene::dialogFail, nullptr);
    EXPECT_EQ(GameScene::layerPaused->getChildrenCount(), 1u) << "the goal dialog alone";
    EXPECT_EQ(hudText<LabelMoveTime>(), "1");
    EXPECT_EQ(hudText<LabelScore>(), "0");
    ASSERT_NE(GameScene::progTimer, nullptr);
    EXPECT_EQ(GameScene::progTimer->getPercentage(), 0.0f);
    EXPECT_EQ(GameScene::GAME_CHARPTER, 2);
    EXPECT_EQ(GameScene::GAME_LEVEL, 3);

    host::LevelPlayer again;
    ASSERT_TRUE(playAgain(again));
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
    const std::size_t turnEnds = logCount("Crush finally over!");
    for (int frame = 0; frame < 30; ++frame) again.step();
    EXPECT_EQ(logCount("Crush finally over!"), turnEnds) << "a turn of the lost level ran on in the new one";
    ASSERT_TRUE(again.swipe(2, 3, kUp));
    ASSERT_TRUE(again.settle());
    EXPECT_EQ(again.ended(), Ended::Lost);
    EXPECT_EQ(logCount("Game failed"), 2u) << "the failure dialog opens again";
    EXPECT_EQ(Flag::TIME_OF_FAIL, 2) << "failures count on from level to level";
    EXPECT_GE(Flag::num_usr_score, 1280);
    EXPECT_EQ(Flag::num_usr_score, Flag::num_usr_score_record) << "the one turn of this level";
}

// Won with moves left (the bonus ran and set the star fraction), then the next
// level: an empty bar, and a win on its last move leaves the fraction at 0.
TEST_F(LevelAgain, TheLevelAfterAWinStartsWithAnEmptyBarAndNoMoveBonusFraction) {
    writeLevel(1, 9, LevelText().target(target("M", 1)));
    ASSERT_TRUE(start(1, 8, LevelText().target(target("M", 5))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    ASSERT_EQ(player_.ended(), Ended::Won);
    ASSERT_GT(Flag::step_left, 0.0f);
    ASSERT_GT(GameScene::progTimer->getPercentage(), 0.0f);

    ASSERT_NE(reopen(LevelExit::next), nullptr);
    EXPECT_EQ(GameScene::GAME_LEVEL, 9);
    EXPECT_EQ(GameScene::dialogSuccess, nullptr);
    EXPECT_EQ(GameScene::progTimer->getPercentage(), 0.0f);
    EXPECT_EQ(hudText<LabelScore>(), "0");

    host::LevelPlayer again;
    ASSERT_TRUE(playAgain(again));
    ASSERT_TRUE(again.swipe(2, 3, kUp));
    ASSERT_TRUE(again.settle());
    EXPECT_EQ(again.ended(), Ended::Won);
    EXPECT_EQ(logCount("MoveBonus Occur"), 1u) << "no moves were left to convert";
    EXPECT_EQ(logCount("Game Successd"), 2u) << "the success dialog opens again";
    EXPECT_EQ(Flag::step_left, 0.0f) << "the stars come from the bar alone";
    EXPECT_LT(GameScene::progTimer->getPercentage(), 60.0f) << "the bar climbs from empty, band by band";
}

// A level left while the idle board showed its hint: the next level's hint
// comes after its own 500 idle frames, no sooner and not never.
TEST_F(LevelAgain, TheHintClockStartsAgainWithTheLevel) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    for (int frame = 0; frame < GameScene::kHintIdleFrames + 10 && !hintShown(); ++frame) player_.step();
    ASSERT_TRUE(hintShown());
    engine::Director::instance().injectKeyReleased(engine::Key::Back);  // left from the pause dialog
    player_.step();
    ASSERT_NE(GameScene::dialogPaused, nullptr);

    ASSERT_NE(reopen(LevelExit::retry), nullptr);
    EXPECT_EQ(GameScene::dialogPaused, nullptr);
    host::LevelPlayer again;
    ASSERT_TRUE(playAgain(again));
    int idle = 0;
    while (idle < 2 * GameScene::kHintIdleFrames && !hintShown()) {
        again.step();
        ++idle;
    }
    EXPECT_TRUE(hintShown()) << "no hint in the new level";
    EXPECT_GE(idle, GameScene::kHintIdleFrames - 2) << "the hint came early, on the old level's count";
    EXPECT_LE(idle, GameScene::kHintIdleFrames + 2);
    engine::Director::instance().injectKeyReleased(engine::Key::Back);
    again.step();
    EXPECT_NE(GameScene::dialogPaused, nullptr) << "the pause dialog opens again";
}

// The board of kFourBluesBoard with a line of three in place of the four, so
// the swap of (2, 3) up makes no special, and the top-left cell free for a virus.
const char* const kThreeBluesAndAVirusBoard =
    ". R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "B B Y P G R Y P G\n"
    "Y P B R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n";

// Work a level can be paused in the middle of, then left with retry: whatever
// was still running when it went must not carry over to the retried level.
struct LeftMidWay {
    const char* name;
    void (*leaveRunning)();
};

class LeftWhileRunning : public LevelAgain, public ::testing::WithParamInterface<LeftMidWay> {};

// The retried level (a virus and a cat in two corners): no turn runs before
// the first swap, a swap that makes nothing is played back without a fall, the
// three blues are crushed, the board falls and refills, the virus spreads, the
// cat jumps, and on the last move the level is lost.
TEST_P(LeftWhileRunning, TheRetriedLevelPlaysItsFirstTurnsAsAnyLevel) {
    const LevelText level = LevelText()
                                .target(target("M", 1))
                                .barrier(
                                    "brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:(0)()__cat:()(80)__wx:()()");
    ASSERT_TRUE(start(2, 3, level, kThreeBluesAndAVirusBoard));
    engine::Director::instance().injectKeyReleased(engine::Key::Back);
    player_.step();
    ASSERT_NE(GameScene::dialogPaused, nullptr);
    GetParam().leaveRunning();
    ASSERT_NE(reopen(LevelExit::retry), nullptr);

    host::LevelPlayer again;
    ASSERT_TRUE(playAgain(again, kThreeBluesAndAVirusBoard));
    const std::size_t falls = logCount("Resume!! Fall  Start!");
    const std::size_t turnEnds = logCount("Crush finally over!");
    for (int frame = 0; frame < 30; ++frame) again.step();
    EXPECT_EQ(logCount("Crush finally over!"), turnEnds) << "a turn ran before the first swap";
    EXPECT_TRUE(host::LevelPlayer::isTouchable());

    ASSERT_TRUE(again.swipe(6, 7, kRight));
    ASSERT_TRUE(again.settle());
    EXPECT_EQ(logCount("Resume!! Fall  Start!"), falls) << "a swap played back opened a fall";
    EXPECT_EQ(again.ended(), Ended::No);

    const std::size_t spreads = logCount("virus-extend");
    const std::size_t jumps = logCount("moveable jump!!");
    ASSERT_TRUE(again.swipe(2, 3, kUp));
    ASSERT_TRUE(again.settle());
    EXPECT_EQ(again.ended(), Ended::Lost);
    EXPECT_GT(Flag::num_usr_score, 0);
    EXPECT_GT(logCount("virus-extend"), spreads) << "the virus did not spread";
    EXPECT_EQ(logCount("moveable jump!!"), jumps + 1) << "the cat did not jump";
    for (int row = 0; row < GameScene::kLines; ++row) {
        for (int col = 0; col < GameScene::kLines; ++col) {
            if (GameScene::array_barrier[row][col]) continue;  // the virus and where it spread
            EXPECT_NE(GameScene::array_candy[row][col], nullptr) << "an empty cell at " << row << ", " << col;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Work, LeftWhileRunning,
                         ::testing::Values(LeftMidWay{"Nothing", [] {}},
                                           LeftMidWay{"ColourBombBlast", [] { Flag::FLAG_KING_CRUSH_EN = true; }},
                                           LeftMidWay{"BlockerMoved", [] { Flag::FLAG_OTHERS = true; }},
                                           LeftMidWay{"SpecialBlast", [] { Flag::flag_sp_boomming = true; }},
                                           LeftMidWay{"SpecialGrowing", [] { Flag::flag_sp_making = true; }},
                                           LeftMidWay{"CrushLoop", [] { Flag::FLAG_IS_CRUSHING = true; }},
                                           LeftMidWay{"FallPhase", [] { Flag::Flag_En_Check_Fall = FallCheck::kFalling; }},
                                           LeftMidWay{"SwapPlayedBack",
                                                      [] {
                                                          Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
                                                          Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kSwapBack;
                                                      }},
                                           LeftMidWay{"VirusCrushed", [] { Virus::FLAG_VIRUS_CRUSH = true; }},
                                           LeftMidWay{"CatHit", [] { BoomMoveable::flag_crush_cat = true; }},
                                           LeftMidWay{"MoveBonusConverting", [] { MoveBonus::is_movebonus_doing = true; }},
                                           LeftMidWay{"MoveBonusStarted", [] { MoveBonus::flag_movebonus = true; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The four blues lie over a brick of one layer and one of two: the first play
// breaks some of them; the retried level counts its two bricks afresh.
TEST_F(LevelAgain, ABrickLevelRetriedCountsItsOwnBricksAgain) {
    const LevelText level =
        LevelText()
            .target(target("M", 1))
            .barrier("brick:(36)(37)__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()");
    ASSERT_TRUE(start(2, 3, level));
    gametest::HudArt::registerFrames();  // the brick goal's icon, for the level opened next
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    ASSERT_GT(Flag::num_usr_brick, 0) << "the first play broke a brick";

    ASSERT_NE(reopen(LevelExit::retry), nullptr);
    EXPECT_EQ(brickCount(), "2");
}

// A timed level touched, paused and retried: its clock waits for the first
// touch of the retried level.
TEST_F(LevelAgain, ATimedLevelRetriedKeepsItsTimeUntilTouched) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("T", 5))));
    ASSERT_TRUE(player_.tap(6, 7));
    for (int frame = 0; frame < 2 * 60 + 10; ++frame) player_.step();
    ASSERT_LT(Flag::num_usr_movetime, 5) << "the touched clock runs";
    engine::Director::instance().injectKeyReleased(engine::Key::Back);
    player_.step();

    ASSERT_NE(reopen(LevelExit::retry), nullptr);
    host::LevelPlayer again;
    ASSERT_TRUE(playAgain(again));
    for (int frame = 0; frame < 3 * 60; ++frame) again.step();
    EXPECT_EQ(hudText<LabelMoveTime>(), "5") << "the clock ran before the level was touched";
}

// A fruit level paused while a fruit flew to its goal icon: the retried level
// makes fruit again on its first move.
TEST_F(LevelAgain, AFruitLevelLeftWhileAFruitFlewMakesFruitAgain) {
    const LevelText level = LevelText().target(
        "(mode:M)__(num:10)__(score:5000)__(color:4)__(brick:y)__(f0:2,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__"
        "(cream:0)__(king:0)");
    ASSERT_TRUE(start(2, 3, level));
    engine::Director::instance().injectKeyReleased(engine::Key::Back);
    player_.step();
    Candy::flag_fruit_flying = true;
    ASSERT_NE(reopen(LevelExit::retry), nullptr);

    host::LevelPlayer again;
    ASSERT_TRUE(playAgain(again));
    ASSERT_TRUE(again.swipe(2, 3, kUp));
    ASSERT_TRUE(again.settle());
    int fruits = 0;
    for (const Candy* candy : GameScene::list_Candy) fruits += candy->isFruit() ? 1 : 0;
    EXPECT_GT(fruits, 0) << "no fruit came down";
}

class LevelReset : public ::testing::Test {
protected:
    void SetUp() override {
        // The window width, the scale and the small-phone switch feed the cell edge worked out by
        // the reset. They are static, so they are set for each test and the small-phone case does
        // not leak into the next one.
        Flag::WIN_W = 480;
        Flag::scaleY = 1.2f;
        Flag::beSmallPhone = false;
        cube_ = engine::createWith<Cube>();
        candy_ = engine::createWith<Candy>();
        // Retain comes before the drain: the drain gives up the pool's reference, and without the
        // fixture's own the objects would be destroyed there. Afterwards each has a count of
        // exactly 1.
        cube_->retain();
        candy_->retain();
        engine::AutoreleasePool::instance().drain();
    }

    void TearDown() override {
        GameScene::list_Cube.clear();
        BoardEdit::clear();
        Candy::list_CommonCrush.clear();
        for (GameScene::CubeLine& line : GameScene::list_Cube_Rows) line.clear();
        cube_->release();
        candy_->release();
        engine::AutoreleasePool::instance().drain();
    }

    // Fills the board of a level in progress with the one cell and candy.
    void dirtyBoard() {
        GameScene::list_Cube.pushBack(cube_);
        BoardEdit::list(candy_);
        Candy::list_CommonCrush.pushBack(candy_);
        GameScene::list_Cube_Row0.pushBack(cube_);
        GameScene::list_Cube_Row8.pushBack(cube_);
        GameScene::array_cube[2][3] = cube_;
        BoardEdit::setCandy(8, 8, candy_);
        BoardEdit::setBarrier(0, 0, candy_);
        BoardEdit::setBottom(4, 5, cube_);
        GameScene::list_TopCube[5] = cube_;
        GameScene::candyStart = candy_;
        GameScene::candyEnd = candy_;
        GameScene::list_row_col = {engine::Vec2(7, 7)};
    }

    // Makes a play layer, which runs the reset, and keeps it until the test ends.
    GameScene* makePlayLayer() {
        GameScene* scene = GameScene::create();
        // EXPECT is used because ASSERT cannot be used in a function that returns a value; a null
        // scene is still returned to the caller.
        EXPECT_NE(scene, nullptr);
        return scene;
    }

    Cube* cube_ = nullptr;
    Candy* candy_ = nullptr;
};

TEST_F(LevelReset, EmptiesTheBoardAndReleasesTheListsReferences) {
    dirtyBoard();
    ASSERT_EQ(cube_->refCount(), 1 + 4);   // the test, list_Cube, two line lists, array_bottom
    ASSERT_EQ(candy_->refCount(), 1 + 4);  // the test, list_Candy, the crush queue, array_candy, array_barrier
    makePlayLayer();
    EXPECT_EQ(cube_->refCount(), 1);
    EXPECT_EQ(candy_->refCount(), 1);
    EXPECT_TRUE(GameScene::list_Cube.empty());
    EXPECT_TRUE(GameScene::list_Candy.empty());
    EXPECT_TRUE(Candy::list_CommonCrush.empty());
    for (int row = 0; row < GameScene::kLines; ++row) {
        EXPECT_TRUE(GameScene::list_Cube_Rows[row].empty()) << "line " << row;
        EXPECT_EQ(GameScene::list_TopCube[row], nullptr) << "line " << row;
        for (int col = 0; col < GameScene::kLines; ++col) {
            EXPECT_EQ(GameScene::array_cube[row][col], nullptr);
            EXPECT_EQ(GameScene::array_candy[row][col], nullptr);
            EXPECT_EQ(GameScene::array_barrier[row][col], nullptr);
            EXPECT_EQ(GameScene::array_bottom[row][col], nullptr);
        }
    }
    EXPECT_EQ(GameScene::candyStart, nullptr);
    EXPECT_EQ(GameScene::candyEnd, nullptr);
    engine::AutoreleasePool::instance().drain();
}

// Compares addresses, not contents: each named list must be the very element of list_Cube_Rows.
// dirtyBoard fills lines through the names while the reset test reads them through the array, so
// both must be the same objects.
TEST_F(LevelReset, NamedLineListsAreTheLinesOfTheBoard) {
    GameScene::CubeLine* const named[] = {&GameScene::list_Cube_Row0, &GameScene::list_Cube_Row1,
                                          &GameScene::list_Cube_Row2, &GameScene::list_Cube_Row3,
                                          &GameScene::list_Cube_Row4, &GameScene::list_Cube_Row5,
                                          &GameScene::list_Cube_Row6, &GameScene::list_Cube_Row7,
                                          &GameScene::list_Cube_Row8};
    for (int row = 0; row < GameScene::kLines; ++row) EXPECT_EQ(named[row], &GameScene::list_Cube_Rows[row]);
}

TEST_F(LevelReset, RebuildsRowAndColOfEveryCellIndexTopLineFirst) {
    dirtyBoard();
    makePlayLayer();
    ASSERT_EQ(GameScene::list_row_col.size(), 81u);
    for (int k = 0; k < 81; ++k) {
        const int fromTop = k / 9;
        EXPECT_EQ(GameScene::list_row_col[k], engine::Vec2(static_cast<float>(k % 9), static_cast<float>(8 - fromTop)))
            << "cell " << k;
    }
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, CellEdgeFollowsTheWindowAndShrinksOnSmallPhones) {
    makePlayLayer();
    // 479 is the window width of 480 less one, so the edge is about 50.42.
    EXPECT_FLOAT_EQ(Flag::Len, 479 / 9.5f);
    Flag::beSmallPhone = true;
    // The edge is worked out during the reset, so a second layer is needed for the switch to take
    // effect. The result is multiplied by scaleY, 1.2, giving about 60.51.
    makePlayLayer();
    EXPECT_FLOAT_EQ(Flag::Len, 479 / 9.5f * 1.2f);
    engine::AutoreleasePool::instance().drain();
}

// These are members of the new scene, not statics, so nothing is dirtied beforehand; the values
// are those a fresh layer starts with.
TEST_F(LevelReset, APlayLayerStartsWithNoPendingEndNoTouchAndItsBlockerTurnDue) {
    GameScene* scene = makePlayLayer();
    EXPECT_EQ(scene->pendingEnd, 0);
    EXPECT_EQ(scene->endDelayTicks, 0);
    EXPECT_TRUE(scene->blockerTurnDue);
    EXPECT_FALSE(scene->offerShown);
    EXPECT_FALSE(scene->adsMuted);
    EXPECT_EQ(scene->touchPhase, 0);
    EXPECT_EQ(scene->touchBeganAt, engine::Vec2(0, 0));
    EXPECT_EQ(scene->touchMovedAt, engine::Vec2(0, 0));
    // Drained after the last read of the scene, since nothing here retains the layer that
    // makePlayLayer returns.
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, TheDialogHandlesAreCleared) {
    // Any non-null address stands for a shown dialog; the reset never touches it.
    int shown = 0;
    // The casts let the test set the handles without building dialogs, which would need their
    // pictures. The address is that of a local, so the handles must be null again before the test
    // returns.
    GameScene::dialogTarget = reinterpret_cast<DialogTarget*>(&shown);
    GameScene::dialogPaused = reinterpret_cast<DialogPaused*>(&shown);
    GameScene::dialogSuccess = reinterpret_cast<DialogSuccess*>(&shown);
    GameScene::dialogFail = reinterpret_cast<DialogFail*>(&shown);
    GameScene::dialogGuide = reinterpret_cast<DialogGuide*>(&shown);
    GameScene::dialogRate = reinterpret_cast<DialogRate*>(&shown);
    GameScene::dialogVideo = reinterpret_cast<DialogVideo*>(&shown);
    makePlayLayer();
    EXPECT_EQ(GameScene::dialogTarget, nullptr);
    EXPECT_EQ(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(GameScene::dialogSuccess, nullptr);
    EXPECT_EQ(GameScene::dialogFail, nullptr);
    EXPECT_EQ(GameScene::dialogGuide, nullptr);
    EXPECT_EQ(GameScene::dialogRate, nullptr);
    EXPECT_EQ(GameScene::dialogVideo, nullptr);
    engine::AutoreleasePool::instance().drain();
}

// Needs no board and so no fixture: the score is the total less the record taken at the last turn
// end, 2750 - 2000 = 750.
TEST(GameScene, OneTurnScoreIsTheScoreSinceTheLastTurnEnd) {
    Flag::num_usr_score = 2750;
    Flag::num_usr_score_record = 2000;
    EXPECT_EQ(GameScene::getOneTurnScore(), 750);
}

}  // namespace
