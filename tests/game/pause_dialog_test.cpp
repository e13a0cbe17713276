/*
 * Opens the pause dialog over a live level and checks what it freezes, what it thaws, what its
 * switches store and where its buttons lead. Opening collects the nodes with running actions in a
 * list shared through GameScene and pauses them; resuming thaws that list and empties it. The
 * dialog has two forms: a panel that slides in and out and ignores the back key while moving, and
 * a bare strip of buttons over a native advertisement that closes without a slide. The tests
 * therefore step through the slide and the pop-in before using the panel's buttons, and answer for
 * the advertisement before opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/chp_scene_scroll.h"
#include "app/loading_scene.h"
#include "dialogs/dialog_paused.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/services/audio.h"
#include "engine/services/settings.h"
#include "engine/widgets/check_box.h"
#include "level_dialog_stage.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

using gametest::kUp;
using gametest::LevelText;

// 0.22 s is about 13 frames at 60 a second; the rest covers the bounce.
constexpr int kSlideInFrames = 26;   // 0.22 s, then the bounce out and back
// The two times add up to 0.7 s, or 42 frames, with three to spare.
constexpr int kPopInFrames = 45;     // the third button's 0.2 s wait and 0.5 s of scaling
constexpr int kSlideOutFrames = 12;  // 0.2 s

engine::ActionManager& actions() { return *engine::Director::instance().getActionManager(); }

// Compares addresses, so it answers for this very node and not for one that looks alike.
bool contains(const engine::RetainList<engine::Node>& list, const engine::Node* node) {
    for (engine::Node* item : list.snapshot()) {
        if (item == node) return true;
    }
    return false;
}

class PauseDialog : public gametest::LevelDialogStage {
protected:
    // A level whose candies are falling after a line of four.
    bool startFalling() {
        // Returns right after the swipe without letting the board settle, so the caller pauses a
        // board in motion. False means that the level did not start or the swipe was refused.
        if (!start(2, 3, LevelText().target(target("M", 10)))) return false;
        return player_.swipe(2, 3, kUp);
    }
    // Steps one frame after the key, so callers can check the result directly; that frame also
    // counts towards any slide it started.
    static void backKey() {
        engine::Director::instance().injectKeyReleased(engine::Key::Back);
        engine::Director::instance().step(1);
    }
    // Null when there is no panel, as after closing or over a native advertisement, so tests
    // assert on it before tapping.
    static engine::Node* button(const int tag) {
        return DialogPaused::bg ? DialogPaused::bg->getChildByTag(tag) : nullptr;
    }
    static engine::Sprite* pauseButton() {
        return findPicture(playLayer() ? playLayer()->layerBackground : nullptr, "btn_pause.png");
    }
    // Counts the children of the pause layer, which would reveal a second dialog stacked on the
    // first; the single dialogPaused pointer could not.
    static std::size_t dialogsUp() { return GameScene::layerPaused ? GameScene::layerPaused->getChildrenCount() : 0; }
};

// The back key opens the dialog once, the board stands still under it, and
// closing it thaws the nodes it froze and no others.
TEST_F(PauseDialog, TheBackKeyFreezesTheBoardOnceAndClosingThawsExactlyWhatItFroze) {
    ASSERT_TRUE(startFalling());
    // A node someone else had stopped before the pause, and stays stopped.
    engine::Sprite* stopped = engine::Sprite::create();
    // The node gets a long action and is then paused by hand. A pause that listed it would wake it
    // on closing, which the last checks rule out.
    GameScene::layerAnimation->addChild(stopped);
    stopped->runAction(engine::MoveBy::create(5, engine::Vec2(100, 0)));
    actions().pauseTarget(stopped);

    backKey();
    ASSERT_NE(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(dialogsUp(), 1u);
    EXPECT_EQ(GameScene::dialogPaused->getLocalZOrder(), 9);
    EXPECT_EQ(GameScene::dialogPaused->getFillColor(), (engine::Color4B{0, 0, 0, 150}));
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
    // A copy is kept because closing empties the list, and the same nodes are checked again
    // afterwards.
    const std::vector<engine::Node*> frozen = GameScene::listOfRunningNodes.snapshot();
    ASSERT_FALSE(frozen.empty()) << "the falling candies stopped";
    EXPECT_FALSE(contains(GameScene::listOfRunningNodes, DialogPaused::bg)) << "the panel slides on";
    EXPECT_FALSE(contains(GameScene::listOfRunningNodes, stopped));

    backKey();  // during the slide-in: ignored
    EXPECT_TRUE(DialogPaused::flag_moving);
    EXPECT_EQ(dialogsUp(), 1u);
    // Taken with the dialog open and compared 71 frames later, time enough for falling candies to
    // change the board if they were not frozen.
    const std::string board = boardText();
    steps(kSlideInFrames + kPopInFrames);
    EXPECT_EQ(boardText(), board);
    EXPECT_FALSE(DialogPaused::flag_moving);
    EXPECT_NEAR(DialogPaused::bg->getPositionX(), 240, 1e-3) << "at rest in the middle";
    for (const int tag : {DialogPaused::kResumeTag, DialogPaused::kRetryTag, DialogPaused::kMenuTag}) {
        ASSERT_NE(button(tag), nullptr) << tag;
        EXPECT_TRUE(button(tag)->isVisible());
        EXPECT_NEAR(button(tag)->getScale(), 1.0f, 1e-4);
    }
    for (engine::Node* node : frozen) EXPECT_TRUE(actions().isTargetPaused(node));

    // The panel is at rest now, so the same key that was ignored during the slide-in closes the
    // dialog.
    backKey();
    EXPECT_TRUE(DialogPaused::flag_moving);
    steps(kSlideOutFrames);
    EXPECT_EQ(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(DialogPaused::bg, nullptr);
    EXPECT_EQ(dialogsUp(), 0u);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_TRUE(GameScene::listOfRunningNodes.empty());
    for (engine::Node* node : frozen) EXPECT_FALSE(actions().isTargetPaused(node));
    EXPECT_TRUE(actions().isTargetPaused(stopped)) << "not the pause's to thaw";
    // The board can settle only if the thawed candies finish their fall.
    ASSERT_TRUE(player_.settle());
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
}

TEST_F(PauseDialog, ThePauseButtonOpensItAndResumeClosesIt) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    engine::Sprite* pause = pauseButton();
    ASSERT_NE(pause, nullptr);
    tapAt(middleOf(pause));
    EXPECT_TRUE(log().contains("game paused."));
    ASSERT_NE(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(dialogsUp(), 1u);
    steps(kSlideInFrames + kPopInFrames);

    // The pause button lies under the open dialog. The tap must neither close the dialog nor start
    // it moving.
    tapAt(middleOf(pauseButton()));  // the dialog swallows it
    EXPECT_NE(GameScene::dialogPaused, nullptr);
    EXPECT_FALSE(DialogPaused::flag_moving);

    ASSERT_NE(button(DialogPaused::kResumeTag), nullptr);
    tapAt(middleOf(button(DialogPaused::kResumeTag)));
    EXPECT_TRUE(DialogPaused::flag_moving);
    steps(kSlideOutFrames);
    EXPECT_EQ(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    // Ten moves less the one just made.
    EXPECT_EQ(Flag::num_usr_movetime, 9) << "the board takes moves again";
}

// The switches show what the store holds without writing or playing anything;
// a tap writes the store, the mirror in Flag and the music at once.
TEST_F(PauseDialog, TheSwitchesShowTheStoreAndWriteItOnlyWhenTapped) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    // The store is changed after the level has started, so the flag found off further down must
    // come from a read made on opening.
    engine::Settings::instance().setBool("datasound", false);
    ASSERT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
    // Forgets what the level's start played, so the list checked below holds the back key's sounds
    // alone.
    forgetSounds();
    backKey();
    ASSERT_NE(GameScene::dialogPaused, nullptr);
    engine::CheckBox* music = GameScene::dialogPaused->getMusicSwitch();
    engine::CheckBox* sound = GameScene::dialogPaused->getSoundSwitch();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    // The switches are inverted: selected means off.
    EXPECT_FALSE(music->isSelected()) << "music is on";
    EXPECT_TRUE(sound->isSelected()) << "sound is off in the store";
    EXPECT_FALSE(Flag::flag_en_sound) << "reloaded from the store";
    // Asks whether the key exists, since reading it with a default would hide that nothing was
    // written.
    EXPECT_FALSE(engine::Settings::instance().has("datamusic")) << "opening writes nothing";
    EXPECT_EQ(effects(), std::vector<std::string>{"music/msc_button_down.mp3"})
        << "the back key's click only: sound is off in the store, so the slide plays nothing";
    forgetSounds();
    for (const char* line : {"Music On", "Music Off", "Sound On", "Sound Off"}) EXPECT_FALSE(log().contains(line));
    steps(kSlideInFrames);

    tapAt(middleOf(music));
    EXPECT_TRUE(log().contains("Music Off"));
    // The default is the opposite of the expected value, here and in the reads after the next two
    // taps, so a missing key fails the check.
    EXPECT_FALSE(engine::Settings::instance().getBool("datamusic", true));
    EXPECT_FALSE(Flag::flag_en_music);
    EXPECT_FALSE(engine::Audio::instance().isBackgroundMusicPlaying());
    tapAt(middleOf(music));
    EXPECT_TRUE(log().contains("Music On"));
    EXPECT_TRUE(engine::Settings::instance().getBool("datamusic", false));
    EXPECT_TRUE(Flag::flag_en_music);
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(effects().empty()) << "the clicks follow the sound switch";

    tapAt(middleOf(sound));
    EXPECT_TRUE(log().contains("Sound On"));
    EXPECT_TRUE(engine::Settings::instance().getBool("datasound", false));
    EXPECT_TRUE(Flag::flag_en_sound);
    // The tap that turns sound on is itself heard, so the flag is already on when the click plays.
    EXPECT_EQ(effects(), std::vector<std::string>{"music/msc_button_down.mp3"});
    EXPECT_NE(GameScene::dialogPaused, nullptr) << "the switches do not close the dialog";
}

// While a native advertisement shows, the buttons sit on a strip above it and
// pop in at once though the board is frozen; resume closes without a slide.
TEST_F(PauseDialog, OverANativeAdvertisementItHasNoSwitchesAndResumesAtOnce) {
    // The platform reports a native advertisement, which selects the form without a panel. Both
    // answers have to be in place before the back key opens the dialog.
    activity_->answer("ad_on_paused", "()Z", true);
    activity_->answer("getPopOccur", "()Z", false);
    ASSERT_TRUE(startFalling());
    // Set before opening, because the strip takes its height on the screen from this value.
    Flag::Y_button = 150;
    backKey();
    ASSERT_NE(GameScene::dialogPaused, nullptr);
    EXPECT_TRUE(Flag::flag_has_native);
    EXPECT_EQ(DialogPaused::bg, nullptr);
    EXPECT_EQ(GameScene::dialogPaused->getMusicSwitch(), nullptr);
    ASSERT_NE(DialogPaused::bg_blank, nullptr);
    EXPECT_EQ(DialogPaused::bg_blank->getPosition(), engine::Vec2(240, 150));
    // The resume button (220 wide) at 0.83 of the width would reach past the
    // screen's right edge at 0.85: the three rest as large as they fit, 6 units clear.
    const float fitted = 2 * (480 - 0.83f * 480 - 6) / 220;
    // The fitted scale is 2 * (480 - 398.4 - 6) / 220, about 0.687. At 0.85 the button would end
    // at 398.4 + 93.5 = 491.9, off the screen.
    EXPECT_NEAR(ax, fitted, 1e-4);
    const engine::Sprite* buttons[] = {DialogPaused::sp0, DialogPaused::sp1, DialogPaused::sp2};
    const float xs[] = {0.17f * 480, 0.5f * 480, 0.83f * 480};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(buttons[i], nullptr) << i;
        EXPECT_EQ(buttons[i]->getParent(), DialogPaused::bg_blank);
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), buttons[i]->getContentSize().height * (0.25f + 0.5f * ax));
        // A frozen button would never finish its pop-in, so the three must stay out of the list
        // although the board is in it.
        EXPECT_FALSE(contains(GameScene::listOfRunningNodes, buttons[i]));
    }
    steps(kPopInFrames);
    for (const engine::Sprite* sprite : buttons) EXPECT_NEAR(sprite->getScale(), ax, 1e-4);
    // Popped in, the buttons are whole on the screen and apart.
    float lastRight = 0;
    // The bounding box is in the parent's coordinates, so both edges are converted through the
    // parent. With lastRight starting at 0, the first pass checks the screen's left edge and the
    // later ones the gaps between buttons. The last button ends at about 398.4 + 75.6 = 474.
    for (const engine::Sprite* sprite : buttons) {
        const engine::Rect box = sprite->getBoundingBox();
        const float left = sprite->getParent()->convertToWorldSpace(box.origin).x;
        const float right = sprite->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, 0)).x;
        EXPECT_GE(left, lastRight);
        EXPECT_LE(right, 480);
        lastRight = right;
    }

    tapAt(middleOf(DialogPaused::sp2));
    // No frame is stepped after the tap, so the dialog, its strip and its button pointers have to
    // be gone within the tap.
    EXPECT_EQ(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(DialogPaused::sp0, nullptr);
    EXPECT_EQ(DialogPaused::sp2, nullptr);
    EXPECT_EQ(DialogPaused::bg_blank, nullptr);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_FALSE(Flag::flag_has_native);
    EXPECT_EQ(activity_->callsTo("native_hide").size(), 1u);
    ASSERT_TRUE(player_.settle());
}

// The back key over a native advertisement closes at once too.
TEST_F(PauseDialog, TheBackKeyOverANativeAdvertisementClosesAtOnce) {
    activity_->answer("ad_on_paused", "()Z", true);
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    backKey();
    ASSERT_NE(GameScene::dialogPaused, nullptr);
    // The second key comes one frame after the first. The sliding form would ignore it, but here
    // nothing slides and it closes the dialog.
    backKey();
    EXPECT_TRUE(log().contains("On Back Pressed-3"));
    EXPECT_EQ(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(dialogsUp(), 0u);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
}

// Pairs a button with a test for the scene it should lead to; the test receives the running scene,
// which may be null.
struct LeaveCase {
    int tag;
    bool (*arrived)(engine::Scene* scene);
};

// The loading layer must be the first child; the check for no children protects the call to
// front().
bool isLoading(engine::Scene* scene) {
    return scene && !scene->getChildren().empty() && dynamic_cast<LoadingScene*>(scene->getChildren().front());
}
// Looks through all the children, so the map may stand at any place among them.
bool isMap(engine::Scene* scene) {
    if (!scene) return false;
    return std::any_of(scene->getChildren().begin(), scene->getChildren().end(),
                       [](engine::Node* child) { return dynamic_cast<ChpScene_Scroll*>(child) != nullptr; });
}

class PauseDialogLeaves : public PauseDialog, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PauseDialogLeaves, RetryAndMenuLeaveTheLevel) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    backKey();
    steps(kSlideInFrames + kPopInFrames);
    engine::Node* chosen = button(GetParam().tag);
    ASSERT_NE(chosen, nullptr);
    tapAt(middleOf(chosen));
    // One frame lets the director switch scenes before the running scene is examined.
    steps(1);
    EXPECT_TRUE(GetParam().arrived(engine::Director::instance().getRunningScene()));
    EXPECT_EQ(GameScene::dialogPaused, nullptr) << "gone with its scene";
    EXPECT_EQ(DialogPaused::bg, nullptr);
    // A lower bound, not an exact count; the call is made although no advertisement was set up
    // here.
    EXPECT_GE(activity_->callsTo("native_hide").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseDialogLeaves,
                         ::testing::Values(LeaveCase{DialogPaused::kRetryTag, isLoading},
                                           LeaveCase{DialogPaused::kMenuTag, isMap}));

// A fruit stands above the exit at cell 76; swapping (5, 0) up lines three
// yellows under it, so it drops onto the exit and flies to its counter.
constexpr const char* kFruitAboveItsExit =
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R F0 Y G R Y\n"
    "G R Y P Y R Y P G\n";

// The flight, frozen under the pause dialog, never lands; the next level must
// not inherit its flag, or no fruit would ever come again.
TEST_F(PauseDialog, RetryDuringAFruitsFlightLeavesNoFruitFlying) {
    // The exit, cell 76, is 8 * 9 + 4: column 4 of the last text line, directly under F0.
    const std::string fruitLevel =
        "(mode:M)__(num:10)__(score:5000)__(color:4)__(brick:y)__(f0:1,f1:0,(76))__"
        "(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)";
    ASSERT_TRUE(start(2, 3, LevelText().target(fruitLevel), kFruitAboveItsExit));
    // Swipes count rows from the bottom, so (5, 0) is the R in the last line. It trades places
    // with the Y above it, and columns 4 to 6 of that line become Y.
    ASSERT_TRUE(player_.swipe(5, 0, kUp));
    // Stops at the first frame with the fruit in flight, so that the pause catches it before it
    // lands.
    ASSERT_TRUE(stepUntil([] { return Candy::flag_fruit_flying; })) << "the fruit never left";
    backKey();
    steps(kSlideInFrames + kPopInFrames);
    ASSERT_TRUE(Candy::flag_fruit_flying) << "the flight is frozen under the dialog";
    engine::Node* retry = button(DialogPaused::kRetryTag);
    ASSERT_NE(retry, nullptr);
    tapAt(middleOf(retry));
    // Retry goes through the loading scene, so the level needs some frames to return; the play
    // layer and the target dialog together show that it is open.
    ASSERT_TRUE(stepUntil([] { return playLayer() != nullptr && GameScene::dialogTarget != nullptr; }))
        << "the level never opened again";

    EXPECT_FALSE(Candy::flag_fruit_flying);
    // The interrupted fruit must not be counted in the new attempt either.
    EXPECT_EQ(Flag::num_usr_fruit0, 0);
}

}  // namespace
