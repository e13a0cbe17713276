/*
 * Drives the goal dialog alone on a bare layer: it slides in, waits for a touch, slides out and
 * then sets the game state to kPlaying. The fixture sets the goals, makes the dialog and stores it
 * in GameScene::dialogTarget; the tests step frames and watch that handle, DialogTarget::bg and
 * flag_over. When the dialog closes it clears both handles, so a test that needs the panel
 * afterwards holds its own reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_target.h"
#include "engine/core/input.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "hud_fixture.h"
#include "labels/label_target.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The goal dialog on a dialog layer, as the level set-up opens it.
class GoalDialog : public gametest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The goals come before make(), because the dialog builds its icons from them. flag_isgame
        // starts as true so that a test can see the dialog turn it off.
        Flag::num_target_candy2 = 15;
        Flag::num_target_king = 1;
        Flag::flag_isgame = true;
        dialogs_ = addNode(nullptr, 20);
        GameScene::dialogTarget = DialogTarget::make();
        // A plain pointer that is not cleared when the dialog closes, so tests use it only while
        // the dialog is up.
        dialog_ = GameScene::dialogTarget;
        dialogs_->addChild(dialog_);
    }
    void TearDown() override {
        // Closing the dialog sets this static flag, and it would still be set in the next test.
        DialogTarget::flag_over = false;
        HudTest::TearDown();
    }

    // Frames stepped until play starts, at most `limit`.
    int framesUntilPlay(const int limit = 120) {
        for (int frames = 1; frames <= limit; ++frames) {
            director().step(1);
            if (GameScene::STATE_OF_GAME == GameState::kPlaying) return frames;
        }
        return -1;
    }
    engine::Vec2 playButton() const {
        // Panel units, 200 across and 95 up, turned into a screen point. The result follows the
        // panel, so it is worked out anew for each touch.
        const engine::Sprite* panel = dialog_->getPanel();
        return panel->convertToWorldSpace(engine::Vec2(0.5f * 400, 95.0f / 482 * 482));
    }

    engine::Node* dialogs_ = nullptr;
    DialogTarget* dialog_ = nullptr;
};

TEST_F(GoalDialog, APanelOfTheLevelsGoalsSlidesInFromTheLeft) {
    EXPECT_EQ(dialog_->getFillColor(), (engine::Color4B{0, 0, 0, 100}));
    EXPECT_EQ(dialog_->getContentSize(), engine::Size(480, 800));
    engine::Sprite* panel = dialog_->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(DialogTarget::bg, panel);
    EXPECT_EQ(panel->getTexture()->getPath(), "dialog_target.png");
    EXPECT_EQ(panel->getPosition(), engine::Vec2(-240, 400));
    EXPECT_FALSE(Flag::flag_isgame) << "the panel inside takes the dialog's layout";
    EXPECT_EQ(effectsPlayed("music/msc_boxmove.mp3"), 1);
    EXPECT_TRUE(log().contains("Move Start"));

    const LabelTarget* goals = nullptr;
    for (engine::Node* child : panel->getChildren()) {
        if (auto* found = dynamic_cast<LabelTarget*>(child)) goals = found;
    }
    ASSERT_NE(goals, nullptr);
    // 288 x 86.76, taken from the panel's 400 x 482.
    EXPECT_EQ(goals->getContentSize(), engine::Size(0.72f * 400, 0.18f * 482));
    EXPECT_EQ(goals->getPosition(), engine::Vec2(200, 241));
    EXPECT_NE(goals->getIcon(LabelTarget::kCandy2), nullptr);
    EXPECT_NE(goals->getIcon(LabelTarget::kKing), nullptr);
    // Counts kinds of goal, not pieces: 15 candies and 1 king make 2.
    EXPECT_EQ(goals->getNumTarget(), 2);

    director().step(18);  // 0.3 s to the middle
    EXPECT_NEAR(panel->getPositionX(), 240, 1e-3);
    director().step(6);  // then a small bounce out and back, 0.1 s each
    EXPECT_NEAR(panel->getPositionX(), 250, 1e-3);
    director().step(6);
    EXPECT_NEAR(panel->getPositionX(), 240, 1e-3);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle) << "play waits for the player";
}

TEST_F(GoalDialog, ATouchAnywhereStartsPlayWhenThePanelHasSlidOut) {
    // The slide-in and its bounce take 18 + 6 + 6 = 30 frames, so the panel is at rest.
    director().step(40);
    director().injectTouchBegan(1, engine::Vec2(100, 100));
    director().step(1);  // the touch arrives and the slide-out starts
    EXPECT_TRUE(log().contains("DialogTarget touch began."));
    EXPECT_TRUE(dialog_->isClosing());
    // Closing removes the dialog and its panel; this reference keeps the panel alive so that its
    // last position can be read.
    const engine::RefPtr<engine::Sprite> panel(dialog_->getPanel());
    const float from = panel->getPositionX();

    const int frames = framesUntilPlay();
    // Play may start on the frame that ends the slide-out or on the one after it. The 1e-9 takes
    // up rounding in the products.
    EXPECT_GE(frames * kFrame, DialogTarget::kSlideOutTime - 1e-9) << "not before the slide-out ends";
    EXPECT_LE(frames * kFrame, DialogTarget::kSlideOutTime + kFrame + 1e-9);
    EXPECT_NEAR(panel->getPositionX(), from - 480, 1e-3);
    EXPECT_TRUE(DialogTarget::flag_over);
    EXPECT_EQ(GameScene::dialogTarget, nullptr);
    EXPECT_EQ(DialogTarget::bg, nullptr);
    EXPECT_EQ(dialogs_->getChildrenCount(), 0u);
    // The finger is lifted after the dialog has gone, and the release must find nothing left to
    // answer it.
    director().injectTouchEnded(1, engine::Vec2(100, 100));
    director().step(2);
}

TEST_F(GoalDialog, ATouchDuringTheSlideInClosesAtOnce) {
    // 3 of the 18 frames of the slide-in, so the panel is still on its way.
    director().step(3);
    tap(engine::Vec2(300, 500));
    const int frames = framesUntilPlay();
    EXPECT_GT(frames, 0);
    // The added frame is slide-out time already spent inside tap(). The bound leaves no room for
    // finishing the slide-in first.
    EXPECT_LE((frames + 1) * kFrame, DialogTarget::kSlideOutTime + kFrame + 1e-9);
}

// The press on the play button reaches the dialog too, and its release comes
// later: the panel still slides out once, and play starts once.
TEST_F(GoalDialog, ThePlayButtonAndASecondTouchDoNotSlideItTwice) {
    director().step(45);
    const engine::RefPtr<engine::Sprite> panel(dialog_->getPanel());
    const float from = panel->getPositionX();
    touchDown(playButton());
    EXPECT_TRUE(log().contains("sprite  began... x = "));
    EXPECT_TRUE(log().contains("DialogTarget touch began."));
    EXPECT_TRUE(dialog_->isClosing()) << "the slide-out starts with the press";
    touchUp(playButton());
    EXPECT_TRUE(log().contains("sprite  onTouchesEnded.. "));
    EXPECT_TRUE(log().contains("end end"));
    tap(engine::Vec2(50, 50));
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);

    // The touches above have stepped frames of the slide-out already, so the count does not start
    // at 0.
    int frames = 4;
    // The limit of 60 ends the loop if play does not start.
    while (GameScene::STATE_OF_GAME != GameState::kPlaying && frames < 60) {
        director().step(1);
        ++frames;
    }
    EXPECT_LE(frames * kFrame, DialogTarget::kSlideOutTime + kFrame + 1e-9);
    EXPECT_NEAR(panel->getPositionX(), from - 480, 1e-3);
    // Put back by hand, so that a second start within the next 30 frames would show as kPlaying.
    GameScene::STATE_OF_GAME = GameState::kIdle;
    director().step(30);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle) << "play was started once";
}

TEST_F(GoalDialog, ItSwallowsEveryTouchWhileItIsUp) {
    int below = 0;
    engine::TouchListener* board = engine::TouchListener::create();
    board->onTouchBegan = [&below](engine::Touch*) {
        ++below;
        return true;
    };
    scene()->addTouchListener(board);
    tap(engine::Vec2(240, 100));
    EXPECT_EQ(below, 0);
    // The tap above was swallowed but also began the closing, so this only waits for its end.
    framesUntilPlay();
    tap(engine::Vec2(240, 100));
    EXPECT_EQ(below, 1) << "once it is gone the board gets its touches";
}

// A dialog that goes with its scene, still up, must not leave its handles behind.
TEST_F(GoalDialog, AScenesEndTakesTheHandlesOfAnOpenDialog) {
    // The step after this call carries out the change of scene. The dialog was not closed by a
    // touch, so flag_over has to stay false.
    director().replaceScene(engine::Scene::create());
    director().step(1);
    EXPECT_EQ(GameScene::dialogTarget, nullptr);
    EXPECT_EQ(DialogTarget::bg, nullptr);
    EXPECT_FALSE(DialogTarget::flag_over);
}

TEST_F(GoalDialog, WithoutItsArtItStillClosesAndStartsPlay) {
    for (const char* file : {"dialog_target.png", "say_target.png", "btn_play_tar.png"}) art().removePicture(file);
    // SetUp has already made a dialog with its art, so the director is reset and a second dialog
    // is made on a new scene once the pictures are gone.
    engine::Director::instance().reset();
    engine::Scene* bare = engine::Scene::create();
    director().runWithScene(bare);
    GameScene::dialogTarget = DialogTarget::make();
    bare->addChild(GameScene::dialogTarget);
    EXPECT_TRUE(log().contains("my-warning : dialog_target.png is not exist."));
    EXPECT_TRUE(log().contains("my-warning : btn_play_tar.png is not exist."));
    tap(engine::Vec2(240, 400));
    EXPECT_GT(framesUntilPlay(), 0);
    EXPECT_EQ(GameScene::dialogTarget, nullptr);
}

}  // namespace
