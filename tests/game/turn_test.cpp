/*
 * Plays levels through the turn stage and checks what a turn costs, scores, sounds and leads to: a
 * win with its bonus, a loss, a swap played back, a hint, praise, the end delay and the pause. A
 * typical test opens a level with start(), acts by swipe or tap, then lets frames run with
 * settle() or stepUntil() and reads the static fields of Flag, GameScene and MoveBonus. Those
 * fields hold just the present state, so what belongs to one moment, such as a time stamp or a
 * colour, has to be read before further frames run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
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

// One frame in seconds. Time checks allow this much, because a change can be seen no earlier than
// at the end of the frame it falls in.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kNotSwapped = "music/msc_notswap.mp3";

class Turn : public gametest::TurnStage {};

// --- Winning and losing ---

// Chapter 1 levels up to 10 ask for 1000 points; the four blues bring 1280 with
// four moves left, and the bonus turns those into specials that score too.
TEST_F(Turn, AWinOnMovesConvertsTheMovesLeftAndEndsWon) {
    ASSERT_TRUE(start(1, 8, LevelText().target(target("M", 5))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());

    EXPECT_EQ(player_.ended(), Ended::Won);
    EXPECT_TRUE(log().contains("MoveBonus Occur"));
    EXPECT_TRUE(log().contains("list target size :"));
    EXPECT_TRUE(log().contains("----Movebonus over----"));
    EXPECT_TRUE(log().contains("Successful Over"));
    EXPECT_TRUE(log().contains("Game Successd"));
    EXPECT_TRUE(played("music/msc_movebonus.mp3"));
    // The swap spends one of five moves, so the share kept in step_left is 0.8; the bonus then
    // uses up the other four, which is why num_usr_movetime ends at 0.
    EXPECT_FLOAT_EQ(Flag::step_left, 4.0f / 5.0f);
    EXPECT_EQ(Flag::num_usr_movetime, 0);
    EXPECT_GT(Flag::num_usr_score, 1280) << "the converted moves scored";
    EXPECT_FALSE(MoveBonus::is_movebonus_doing);
    EXPECT_TRUE(MoveBonus::list_target.empty());
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
    EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN);
}

TEST_F(Turn, ALossWhenTheLastMoveLeavesAGoalOpen) {
    // Chapter 2 asks for 200 points a candy, far out of reach of one line.
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 1))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());

    EXPECT_EQ(player_.ended(), Ended::Lost);
    EXPECT_EQ(Flag::num_usr_movetime, 0);
    // The log carries the verdict as a number: 2 for this loss, 1 in the test where the turn ends
    // and play goes on.
    EXPECT_TRUE(log().contains("Game state is :2"));
    EXPECT_TRUE(log().contains("Game failed"));
    EXPECT_FALSE(log().contains("MoveBonus Occur"));
    EXPECT_EQ(Flag::TIME_OF_FAIL, 1);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
}

// Every third failure since the game started offers something in place of the
// failure dialog: with no video to play, the rate dialog on move levels.
TEST_F(Turn, TheThirdFailureOffersTheRateDialogInsteadOfTheFailureDialog) {
    // Set after SetUp(), which zeroes the count, so that the loss below is the third.
    Flag::TIME_OF_FAIL = 2;
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 1))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    EXPECT_EQ(player_.ended(), Ended::Lost);
    EXPECT_EQ(Flag::TIME_OF_FAIL, 3);
    EXPECT_NE(GameScene::dialogRate, nullptr);
    EXPECT_FALSE(log().contains("Game failed"));
    EXPECT_TRUE(playLayer()->offerShown);
    EXPECT_FALSE(playLayer()->adsMuted);
}

// The clock ticks once a second from the set-up, but spends time only after the
// player's first touch.
TEST_F(Turn, ATimedLevelLosesOnTheClockOnlyAfterTheFirstTouch) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("T", 3))));
    for (int frame = 0; frame < 10 * 60; ++frame) player_.step();
    EXPECT_EQ(Flag::num_usr_movetime, 3) << "untouched, the level keeps its time";
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);

    ASSERT_TRUE(player_.tap(6, 7));
    const double touchedAt = engine::Director::instance().getTotalTime();
    GameScene* layer = playLayer();
    ASSERT_TRUE(stepUntil([&] { return layer->pendingEnd != 0; }, 5 * 60));
    const double spent = engine::Director::instance().getTotalTime() - touchedAt;
    EXPECT_EQ(layer->pendingEnd, GameScene::kEndLost);
    // The ticks keep their own beat, which the touch does not restart. If one falls right after
    // the tap, the third comes a little over 2 s later; if the tap just missed one, nearly 3 s
    // later. The extra frame is for the moment at which the change is seen.
    EXPECT_GT(spent, 2.0);
    EXPECT_LE(spent, 3.0 + kFrame);
    EXPECT_EQ(Flag::num_usr_movetime, 0);
    ASSERT_TRUE(player_.settle());
    EXPECT_EQ(player_.ended(), Ended::Lost);
}

// --- One turn ---

TEST_F(Turn, ASwapThatMakesNothingIsPlayedBackForFree) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    const int left = colorAt(6, 7);
    const int right = colorAt(7, 7);
    forgetSounds();
    ASSERT_TRUE(player_.swipe(6, 7, kRight));
    EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN) << "touch is off while the candies move";
    ASSERT_TRUE(stepUntil([] { return Flag::FLAG_TOUCH_SWAP_EN; }, 60));

    EXPECT_EQ(Flag::num_usr_movetime, 10);
    EXPECT_EQ(Flag::flag_boom_swaptimes, 0);
    EXPECT_EQ(Flag::FLAG_SWAPCRSUH_OCCUR, SwapOutcome::kNone);
    EXPECT_EQ(colorAt(6, 7), left);
    EXPECT_EQ(colorAt(7, 7), right);
    // Colours come from the board array, so the position is checked as well: the candy must also
    // be drawn back in its own cell.
    EXPECT_EQ(GameScene::array_candy[6][7]->getPosition(), GameScene::getCube(6, 7)->getPosition());
    EXPECT_EQ(effects(), std::vector<std::string>{kNotSwapped});
    EXPECT_EQ(Flag::num_usr_score, 0);
}

// Both moves take 0.15 s, then the play-back takes 0.15 s more.
TEST_F(Turn, ThePlayBackStartsOnTheFrameTheSwapEndsAndTakesAsLong) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    engine::Director& director = engine::Director::instance();
    ASSERT_TRUE(player_.swipe(6, 7, kRight));
    // Touch going off marks the start of the swap, and the not-swapped sound marks the start of
    // the play-back. With 0.15 s for each leg the sound is due after about 9 frames and touch
    // after about 18.
    ASSERT_TRUE(stepUntil([] { return !Flag::FLAG_TOUCH_SWAP_EN; }, 5));
    const double swapStarted = director.getTotalTime();
    ASSERT_TRUE(stepUntil([this] { return played(kNotSwapped); }, 60));
    EXPECT_NEAR(director.getTotalTime() - swapStarted, GameSwap::kSwapTime, kFrame);
    ASSERT_TRUE(stepUntil([] { return Flag::FLAG_TOUCH_SWAP_EN; }, 60));
    EXPECT_NEAR(director.getTotalTime() - swapStarted, 2 * GameSwap::kSwapTime, kFrame);
}

TEST_F(Turn, TouchComesBackAfterATurnAndTheNextSwapCountsToo) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    EXPECT_EQ(player_.ended(), Ended::No);
    EXPECT_EQ(Flag::num_usr_movetime, 9);
    EXPECT_EQ(Flag::flag_boom_swaptimes, 1);
    // The record catches up with the score at the end of the turn; praise goes by the difference
    // between the two, so the next turn starts from nothing.
    EXPECT_EQ(Flag::num_usr_score_record, Flag::num_usr_score);
    EXPECT_GE(Flag::num_usr_score, 1280);
    EXPECT_EQ(Flag::Flag_En_Check_Fall, FallCheck::kNothing);
    EXPECT_EQ(Flag::Flag_En_Check_Crush, CrushCheck::kNothing);
    EXPECT_TRUE(playLayer()->blockerTurnDue);
    EXPECT_EQ(GameScene::stepCount, 0);
    for (const char* line : {"Resume!! Fall  Start!", "make fall end....", "Crush finally over!", "Game state is :1"}) {
        EXPECT_TRUE(log().contains(line)) << line;
    }

    // Whatever the refill brought, some candy can be dragged onto a neighbour.
    const int score = Flag::num_usr_score;
    ASSERT_TRUE(player_.swipe(6, 7, kRight));
    ASSERT_TRUE(player_.settle());
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
    EXPECT_TRUE(Flag::num_usr_movetime == 9 || Flag::num_usr_movetime == 8);
    // What the refill leaves is not fixed, so the swap may or may not score. Comparing the two
    // conditions covers both: 8 moves left must go with a higher score, 9 with a score that has
    // not grown.
    EXPECT_EQ(Flag::num_usr_movetime == 8, Flag::num_usr_score > score) << "only a swap that scored cost a move";
}

// A change reported in the very frame a swap finds nothing used to win over the
// play-back and leave the swapped candies where they were dropped.
TEST_F(Turn, ASwapThatMadeNothingIsPlayedBackEvenWhenAnotherChangeCameInTheSameFrame) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    const int left = colorAt(6, 7);
    engine::Director& director = engine::Director::instance();
    const engine::Vec2 from = GameScene::getCube(6, 7)->getPosition();
    // The drag is injected by hand, one event a frame, because the test has to act in the very
    // frame in which the swap starts. Moving 0.6 of Flag::Len to the right is enough to start it.
    const engine::Vec2 to = from + engine::Vec2(0.6f * Flag::Len, 0);
    director.injectTouchBegan(1, from);
    player_.step();
    director.injectTouchMoved(1, to);
    player_.step();
    ASSERT_FALSE(Flag::FLAG_TOUCH_SWAP_EN) << "the swap started in this frame";
    // Started in the same frame as the swap's move and after it, so it ends right
    // after the swap's resolution, as a blast ending in that frame would.
    Candy* moved = GameScene::candyStart;
    moved->runAction(engine::Sequence::create(engine::DelayTime::create(GameSwap::kSwapTime), engine::CallFunc::create([] {
                                                  // Both flags together stand for a change elsewhere
                                                  // on the board that asks for a crush check. The
                                                  // play-back must still go ahead, and the request
                                                  // must still be served afterwards.
                                                  Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
                                                  Flag::FLAG_OTHERS = true;
                                              })));
    director.injectTouchEnded(1, to);
    ASSERT_TRUE(player_.settle());
    EXPECT_TRUE(played(kNotSwapped));
    EXPECT_EQ(colorAt(6, 7), left);
    EXPECT_EQ(Flag::num_usr_movetime, 10);
    EXPECT_FALSE(Flag::FLAG_OTHERS) << "the other change got its check";
    EXPECT_TRUE(log().contains("Crush finally over!"));
}

// --- The idle board ---

TEST_F(Turn, AHintIsShownAfterExactly500IdleFrames) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    // Stops one frame short of the limit to show that no hint is up at 499; the single step after
    // it must bring both the count of 500 and the hint. The default limit of 600 frames leaves
    // room for the wait.
    ASSERT_TRUE(stepUntil([] { return GameScene::stepCount == GameScene::kHintIdleFrames - 1; }));
    EXPECT_FALSE(Match::flag_match);
    player_.step();
    EXPECT_EQ(GameScene::stepCount, GameScene::kHintIdleFrames);
    EXPECT_TRUE(Match::flag_match);
    for (int frame = 0; frame < 200; ++frame) player_.step();
    EXPECT_EQ(GameScene::stepCount, GameScene::kHintIdleFrames) << "the count waits while the hint shows";

    // A touch ends the hint and starts the count again.
    ASSERT_TRUE(player_.tap(6, 7));
    EXPECT_LT(GameScene::stepCount, 3);
    EXPECT_FALSE(Match::flag_match);
    ASSERT_TRUE(stepUntil([] { return GameScene::stepCount == GameScene::kHintIdleFrames; }));
    EXPECT_TRUE(Match::flag_match);
}

TEST_F(Turn, TheFirstTutorialLevelsShowNoHintBeforeTheFirstTouch) {
    ASSERT_TRUE(start(1, 5, LevelText().target(target("M", 10))));
    for (int frame = 0; frame < 700; ++frame) player_.step();
    // The count runs on past the limit here, while with a hint on show it would have stopped at
    // it.
    EXPECT_GT(GameScene::stepCount, GameScene::kHintIdleFrames);
    EXPECT_FALSE(Match::flag_match);
}

// --- Praise ---

struct PraiseCase {
    int turnScore;
    const char* frame;  // null: no praise
};

class Praise : public Turn, public ::testing::WithParamInterface<PraiseCase> {};

// Calls makePraise() directly on an opened level, without a swap, so the turn's score can be set
// to the point. The three frames share one sheet and one rectangle but are separate objects, so
// comparing pointers tells which banner was picked.
TEST_P(Praise, TheTurnsScorePicksTheBanner) {
    writeLevel(2, 3, LevelText());
    open(2, 3);
    engine::Texture* sheet = engine::Texture::create("praise-test.png", "", 256, 256);
    for (const char* name : {"zan_g.png", "zan_e.png", "zan_p.png"}) {
        engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 90, 40)),
                                                            name);
    }
    const std::size_t before = GameScene::layerAnimation_2->getChildrenCount();
    // A record other than 0 proves that the turn's own points count, not the total: for 2999 the
    // score is 3499, above the first threshold, and still no banner may appear.
    Flag::num_usr_score_record = 500;
    Flag::num_usr_score = 500 + GetParam().turnScore;
    forgetSounds();
    GameScene::makePraise();

    if (!GetParam().frame) {
        EXPECT_EQ(GameScene::layerAnimation_2->getChildrenCount(), before);
        EXPECT_TRUE(effects().empty());
        return;
    }
    ASSERT_EQ(GameScene::layerAnimation_2->getChildrenCount(), before + 1);
    const auto* banner = dynamic_cast<engine::Sprite*>(GameScene::layerAnimation_2->getChildren().back());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName(GetParam().frame));
    EXPECT_EQ(banner->getPosition(), engine::Vec2(Flag::WIN_W / 2, Flag::WIN_H / 2));
    EXPECT_EQ(effects(), std::vector<std::string>{"music/msc_great.mp3"});
    // Up by 100 in 0.8 s, a rest of 0.2 s, a fade of 0.2 s, then it is gone.
    engine::Director::instance().step(48);
    EXPECT_NEAR(banner->getPositionY(), Flag::WIN_H / 2 + 100, 0.01);
    // The 48 frames before cover the rise. With these 25 the total is 73, one more than the 72
    // frames that the 1.2 s take, so the banner has left the layer and `banner` must not be used
    // any more.
    engine::Director::instance().step(25);
    EXPECT_EQ(GameScene::layerAnimation_2->getChildrenCount(), before);
}

// The values sit on both sides of each limit. 3000 and 6000 already earn the next banner, while
// 12000 still gives the middle one and the last needs 12001.
INSTANTIATE_TEST_SUITE_P(Thresholds, Praise,
                         ::testing::Values(PraiseCase{2999, nullptr}, PraiseCase{3000, "zan_g.png"},
                                           PraiseCase{5999, "zan_g.png"}, PraiseCase{6000, "zan_e.png"},
                                           PraiseCase{12000, "zan_e.png"}, PraiseCase{12001, "zan_p.png"}),
                         [](const auto& info) { return "Turn" + std::to_string(info.param.turnScore); });

// --- The end delay ---

// 1301 ticks of a thousandth of a second: the end state comes 1.3 s after the
// decision, on the first frame the count has reached it.
TEST_F(Turn, TheEndWaits1301TicksBeforeItsStateRuns) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 1))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    GameScene* layer = playLayer();
    ASSERT_TRUE(stepUntil([&] { return layer->pendingEnd != 0; }, 60 * 60));
    engine::Director& director = engine::Director::instance();
    const double decidedAt = director.getTotalTime();
    ASSERT_TRUE(stepUntil([&] { return layer->endDelayTicks >= GameScene::kEndDelayTicks; }, 200));
    // Reaching the count does not run the end state within the same frame; the game is still idle
    // here and the next step runs it.
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
    // A frame adds 16 or 17 ticks, so the count jumps past 1301 by less than 17: from 1300 it
    // would land near 1317.
    EXPECT_LT(layer->endDelayTicks, GameScene::kEndDelayTicks + 17) << "about 1000 ticks a second";
    player_.step();
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kFailed) << "the first frame after the count has reached 1301";
    EXPECT_EQ(layer->pendingEnd, 0);
    EXPECT_NEAR(director.getTotalTime() - decidedAt, 1.301, kFrame);
    player_.step();
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle) << "the failed state runs once";
    EXPECT_EQ(Flag::TIME_OF_FAIL, 1);
}

// --- Pause and the back key ---

TEST_F(Turn, TheBackKeyAsksForThePauseWhichFreezesTheBoard) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    forgetSounds();
    engine::Director::instance().injectKeyReleased(engine::Key::Back);
    // The key comes before the frame's update, which handles the request at once.
    player_.step();
    EXPECT_TRUE(log().contains("BACK CLICKED"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/msc_button_down.mp3", "music/msc_boxmove.mp3"}))
        << "the click, then the pause dialog sliding in";
    EXPECT_TRUE(log().contains("STATE_OF_PAUSED"));
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
    EXPECT_FALSE(GameScene::listOfRunningNodes.empty()) << "the falling candies stopped";

    const std::string board = boardText();
    for (int frame = 0; frame < 120; ++frame) player_.step();
    EXPECT_EQ(boardText(), board);
    // Ends the pause by hand: besides the call to _resume(), the state that the pause left idle
    // has to be set back to playing for the turn to go on.
    GameScene::_resume();
    GameScene::STATE_OF_GAME = GameState::kPlaying;
    ASSERT_TRUE(player_.settle());
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
}

TEST_F(Turn, TheBackKeyDuringTheMoveBonusOnlyClicks) {
    ASSERT_TRUE(start(1, 8, LevelText().target(target("M", 5))));
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(stepUntil([] { return MoveBonus::flag_movebonus; }, 60 * 60));
    engine::Director::instance().injectKeyReleased(engine::Key::Back);
    player_.step();
    EXPECT_TRUE(log().contains("BACK CLICKED"));
    // Playing and not idle: the key asked for no pause, so the bonus runs on to the win.
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    ASSERT_TRUE(player_.settle());
    EXPECT_EQ(player_.ended(), Ended::Won);
}

}  // namespace
