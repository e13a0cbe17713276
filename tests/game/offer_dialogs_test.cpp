/*
 * Loses a level on purpose and checks which offer comes before the failure dialog, a free video or
 * a rating, and what taking or closing it leads to. The fixture sets the failure counter so that
 * the next loss qualifies. A test that wants the video sets the platform's answer before losing,
 * then steps frames until the panel rests and taps it. Outcomes are read from static state in
 * GameScene, the dialogs and Flag, and from the calls and log lines recorded on the way, so checks
 * made right after a tap differ in meaning from checks made some frames later.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_rate.h"
#include "dialogs/dialog_video.h"
#include "engine/core/director.h"
#include "engine/services/settings.h"
#include "engine/widgets/progress_timer.h"
#include "level_dialog_stage.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

using gametest::LevelText;

// At 60 frames a second the 0.7 s take 42 frames; the other three are slack.
constexpr int kDropFrames = 45;  // 0.4 s down, 0.3 s of bounce

class OfferDialogs : public gametest::LevelDialogStage {
protected:
    // The counter is set after the base set-up has run, so this value is the one the test starts
    // with.
    void SetUp() override {
        LevelDialogStage::SetUp();
        Flag::TIME_OF_FAIL = 2;  // the next failure is a third one
    }
    // Call it before the loss, because the offer is chosen when the level fails. The signature
    // means no arguments and a boolean result.
    void canPlayVideo() { activity_->answer("can_PlayVideo", "()Z", true); }
    // The failure of a timed level: the clock runs out after the first touch.
    bool loseOnTime() {
        if (!start(2, 3, LevelText().target(target("T", 2)))) return false;
        // The count is copied before the tap that starts the clock, so the wait ends on the first
        // rise. The limit of 600 frames is 10 s, ample for a budget of 2.
        const int failures = Flag::TIME_OF_FAIL;
        return player_.tap(6, 7) && stepUntil([failures] { return Flag::TIME_OF_FAIL > failures; }, 10 * 60);
    }
    static engine::Sprite* onPanel(engine::Sprite* panel, const char* file) { return findPicture(panel, file); }
    // Reads the log, so it tells that the dialog was opened at some point, not that it is still
    // up.
    bool failureDialogOpened() const { return log().contains("Game failed"); }
};

TEST_F(OfferDialogs, TheThirdFailureOffersTheVideoWhoseBarEmptiesInAThousandTicks) {
    canPlayVideo();
    ASSERT_TRUE(loseOnMoves());
    ASSERT_NE(GameScene::dialogVideo, nullptr);
    EXPECT_FALSE(failureDialogOpened());
    EXPECT_TRUE(playLayer()->offerShown);
    EXPECT_TRUE(playLayer()->adsMuted);
    EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN);
    EXPECT_TRUE(activity_->callsTo("ad_on_fail").empty()) << "no advertisement over an offer";
    ASSERT_NE(DialogVideo::bg, nullptr);
    EXPECT_NE(onPanel(DialogVideo::bg, "addmoves.png"), nullptr);
    EXPECT_EQ(onPanel(DialogVideo::bg, "addtime.png"), nullptr);
    engine::Node* free = DialogVideo::bg->getChildByTag(DialogVideo::kFreeTag);
    ASSERT_NE(free, nullptr);

    // The countdown waits for the panel to settle, then takes 1000 ticks of 0.01 s.
    const engine::ProgressTimer* bar = GameScene::dialogVideo->getCountdownBar();
    ASSERT_NE(bar, nullptr);
    // 40 frames in, the 24-frame drop is over but the bounce lasts until frame 42: the button
    // already shows while the panel still counts as moving and no tick has passed.
    steps(kDropFrames - 5);
    EXPECT_TRUE(DialogVideo::isMoving);
    EXPECT_TRUE(free->isVisible()) << "shown when the panel is down";
    EXPECT_EQ(GameScene::dialogVideo->getCount(), 0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    steps(10);
    EXPECT_FALSE(DialogVideo::isMoving);
    // The panel rests at 415; the tolerance absorbs float rounding in the actions.
    EXPECT_NEAR(DialogVideo::bg->getPositionY(), 400 + 40 - 25, 1e-3);
    // This makes 640 frames, about 598 of them since the panel settled, or 9.97 s: just short of
    // the 10 s countdown. The next 20 frames carry it past the end.
    steps(590);
    EXPECT_FALSE(DialogVideo::flag_update_over);
    steps(20);
    EXPECT_TRUE(DialogVideo::flag_update_over);
    EXPECT_EQ(GameScene::dialogVideo->getCount(), DialogVideo::kCountdownTicks);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    steps(60);
    EXPECT_NE(GameScene::dialogVideo, nullptr) << "running out closes nothing";
}

// One way of losing and the budget expected after the reward: 5 moves, or 10 on the clock.
struct RewardCase {
    const char* mode;
    int budget;
};

class VideoReward : public OfferDialogs, public ::testing::WithParamInterface<RewardCase> {};

// The budget is replaced by the reward, play goes on, and the clock of a timed
// level waits for the next touch.
TEST_P(VideoReward, TheFreeButtonGivesTheRewardAndTouchComesBack) {
    canPlayVideo();
    // The conversion to a string makes this compare text; two char pointers would compare
    // addresses.
    const bool timed = std::string(GetParam().mode) == "T";
    ASSERT_TRUE(timed ? loseOnTime() : loseOnMoves());
    ASSERT_NE(GameScene::dialogVideo, nullptr);
    EXPECT_NE(onPanel(DialogVideo::bg, timed ? "addtime.png" : "addmoves.png"), nullptr);
    // The button is located once the panel is at rest, since a position read during the bounce
    // would soon be stale.
    steps(kDropFrames + 5);
    engine::Node* free = DialogVideo::bg->getChildByTag(DialogVideo::kFreeTag);
    ASSERT_NE(free, nullptr);
    tapAt(middleOf(free));
    EXPECT_NE(GameScene::dialogVideo, nullptr) << "the panel lifts away first";
    steps(18);  // 0.3 s
    EXPECT_EQ(GameScene::dialogVideo, nullptr);
    EXPECT_EQ(DialogVideo::bg, nullptr);
    EXPECT_EQ(Flag::num_usr_movetime, GetParam().budget);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_TRUE(Flag::FLAG_TOUCH_SWAP_EN);
    EXPECT_FALSE(Flag::flag_touch_start);
    EXPECT_TRUE(log().contains("call rate"));
    EXPECT_EQ(activity_->callsTo("play_Video").size(), 1u);
    EXPECT_FALSE(failureDialogOpened());

    if (timed) {
        // Two seconds of frames: a running clock would have dropped below 10 by then.
        for (int frame = 0; frame < 120; ++frame) player_.step();
        EXPECT_EQ(Flag::num_usr_movetime, GetParam().budget) << "the clock waits for a touch";
    } else {
        EXPECT_TRUE(host::LevelPlayer::isTouchable());
        // A swipe that the board accepts turns the touch flag off, which proves that play really
        // resumed and not just that the flag was set.
        ASSERT_TRUE(player_.swipe(6, 7, gametest::kRight));
        EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN) << "a swap started";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, VideoReward, ::testing::Values(RewardCase{"M", 5}, RewardCase{"T", 10}));

TEST_F(OfferDialogs, ClosingTheVideoOfferGoesOnToTheFailureDialog) {
    canPlayVideo();
    ASSERT_TRUE(loseOnMoves());
    ASSERT_NE(GameScene::dialogVideo, nullptr);
    steps(kDropFrames);
    engine::Sprite* close = onPanel(DialogVideo::bg, "btn_close.png");
    ASSERT_NE(close, nullptr);
    tapAt(middleOf(close));
    EXPECT_EQ(GameScene::dialogVideo, nullptr) << "at once";
    // Unlike the free button, closing drops the dialog within the tap itself; the failure dialog
    // follows within two frames.
    steps(2);
    EXPECT_TRUE(failureDialogOpened());
    // The loss raised the counter from 2 to 3, and going on to the failure dialog counted once
    // more.
    EXPECT_EQ(Flag::TIME_OF_FAIL, 4);
    EXPECT_TRUE(activity_->callsTo("play_Video").empty());
}

// Without a video, move levels ask for a rating until the player has rated.
TEST_F(OfferDialogs, TheRateOfferAddsFiveMovesOnceAndIsNotMadeAgain) {
    // No answer about a video was set, so the loss falls through to the rate offer.
    ASSERT_TRUE(loseOnMoves());
    ASSERT_NE(GameScene::dialogRate, nullptr);
    EXPECT_FALSE(failureDialogOpened());
    EXPECT_TRUE(log().contains("DialogRate ..................."));
    ASSERT_NE(DialogRate::bg, nullptr);
    // Checked before any further step, which would start moving the panel down.
    EXPECT_EQ(DialogRate::bg->getPosition(), engine::Vec2(240, 1200)) << "above the screen";
    steps(kDropFrames);
    EXPECT_NEAR(DialogRate::bg->getPositionY(), 400 + 40 - 25, 1e-3);
    engine::Sprite* free = onPanel(DialogRate::bg, "btn_free.png");
    ASSERT_NE(free, nullptr);
    tapAt(middleOf(free));
    // No frames are stepped after the tap: this offer goes at once, where the video panel needs
    // 0.3 s to lift.
    EXPECT_EQ(GameScene::dialogRate, nullptr);
    EXPECT_EQ(Flag::num_usr_movetime, 5);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_TRUE(Flag::FLAG_TOUCH_SWAP_EN);
    // The default is false, so a missing key cannot pass for a stored rating.
    EXPECT_TRUE(engine::Settings::instance().getBool("datarate", false));
    EXPECT_EQ(activity_->callsTo("rate").size(), 1u);
    EXPECT_TRUE(log().contains("call rate"));
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
    ASSERT_TRUE(player_.swipe(6, 7, gametest::kRight));
    EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN) << "a swap started";

    // The next third failure, in another level: rated, so the failure dialog.
    Flag::TIME_OF_FAIL = 5;
    ASSERT_TRUE(loseOnMoves());
    EXPECT_EQ(GameScene::dialogRate, nullptr);
    EXPECT_TRUE(failureDialogOpened());
}

TEST_F(OfferDialogs, ClosingTheRateOfferGoesOnToTheFailureDialogNotASecondOffer) {
    ASSERT_TRUE(loseOnMoves());
    ASSERT_NE(GameScene::dialogRate, nullptr);
    steps(kDropFrames);
    engine::Sprite* close = onPanel(DialogRate::bg, "btn_close.png");
    ASSERT_NE(close, nullptr);
    tapAt(middleOf(close));
    // The failure dialog opens after one frame, while the rate panel is still lifting; the pointer
    // is cleared when the lift ends.
    steps(1);
    EXPECT_TRUE(failureDialogOpened());
    steps(12);  // the panel's lift, 0.2 s
    EXPECT_EQ(GameScene::dialogRate, nullptr);
    EXPECT_TRUE(log().contains("move end -- dialogRate"));
    // Closing is not rating: nothing is stored as rated and the rating page is not called.
    EXPECT_FALSE(engine::Settings::instance().getBool("datarate", false));
    EXPECT_TRUE(activity_->callsTo("rate").empty());
}

// The counter qualifies and no video is available, just as in the rate tests; the timed mode is
// what sends this loss straight to the failure dialog.
TEST_F(OfferDialogs, TimedLevelsGetNoRateOffer) {
    ASSERT_TRUE(loseOnTime());
    EXPECT_EQ(GameScene::dialogRate, nullptr);
    EXPECT_TRUE(failureDialogOpened());
}

}  // namespace
