/*
 * Brings levels to a win and checks the dialog that follows: the timing of its slide, buttons and
 * stars, the scores it shows and stores, and where its buttons lead. win() and endAt() open the
 * dialog; the tests then step whole frames and read positions, visibility and the calls recorded
 * by activity_. There are two layouts: one with a panel, reached through the static
 * DialogSuccess::bg, and a native one where bg is null and the pieces hang on the dialog itself.
 * What a layout depends on, such as scores and advertisement answers, is set before the level
 * ends.
 */
#include "dialogs/dialog_success.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/chp_scene_scroll.h"
#include "dialogs/level_exit.h"
#include "end_dialog_stage.h"
#include "engine/core/input.h"
#include "engine/services/audio.h"
#include "engine/widgets/label.h"
#include "state/game_state.h"

namespace {

using gametest::LevelText;

// Actions begin on the frame after the one that opened the dialog.
constexpr int kSlideFrames = 48;           // 0.8 s
// Frames counted from the panel's arrival: 12 of waiting and 30 of pop-in make 42.
constexpr int kLastPopInFrames = 12 + 30;  // the third button waits 0.2 s, then 0.5 s
// 48 + 42 = 90 frames, or 1.5 s. Tests that tap a button step this far first, because a button
// that has not popped in ignores touches.
constexpr int kButtonsReadyFrames = kSlideFrames + kLastPopInFrames;

// The accessors read static handles, so they hold only while a dialog is up. Leaving the level
// sets these handles to null.
class SuccessDialog : public gametest::EndDialogStage {
protected:
    static DialogSuccess* dialog() { return GameScene::dialogSuccess; }
    // Goes through bg, so it serves the panel layout only; in the native layout bg is null and the
    // buttons have to be found among the dialog's children.
    static engine::Node* button(const int tag) { return DialogSuccess::bg->getChildByTag(tag); }
    // The tags 0, 1 and 2 also give the order in which the buttons pop in on the panel. The native
    // layout has another order: menu, retry, next.
    static engine::Node* next() { return button(0); }
    static engine::Node* menu() { return button(1); }
    static engine::Node* retry() { return button(2); }

    // The bitmap-font labels of a node, in the order they were added.
    static std::vector<const engine::Label*> labelsOf(const engine::Node* node) {
        // Only direct children are looked at. The tests index the result, so the order in which
        // the dialog adds its labels matters to them.
        std::vector<const engine::Label*> labels;
        for (const engine::Node* child : node->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) labels.push_back(label);
        return labels;
    }
    static std::vector<const engine::Sprite*> starsOf(const engine::Node* node) {
        std::vector<const engine::Sprite*> stars;
        for (const engine::Node* child : node->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            // Stars are told from other sprites by their texture's path; a sprite without a
            // texture is skipped before its path is asked for.
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == "rate_star.png")
                stars.push_back(sprite);
        }
        return stars;
    }
    // The native stars' height: their own share of the screen, or lower where
    // that would put them over the title (400 x 100, its top at 0.95 of the
    // height): 8 units under it, the star 60 high.
    static float starsY(const float height, const float share) {
        // The lower of the two wins. For a height of 800 and a share of 0.83 that is 664 against
        // 760 - 138 = 622, so 622; for 640 and 0.81 it is 518.4 against 470, so 470.
        return std::min(share * height, 0.95f * height - 100 - 8 - 30);
    }
    // Counts the dialogs on the layer itself, since the static handle could show only one of them
    // even if two had been opened.
    static int dialogsUp() {
        int count = 0;
        for (const engine::Node* child : GameScene::layerPaused->getChildren())
            if (dynamic_cast<const DialogSuccess*>(child)) ++count;
        return count;
    }
};

// A real win: the dialog opens once over everything, and the win is in the
// store before any of its buttons can be touched.
TEST_F(SuccessDialog, AWonLevelOpensItOnceWithTheWinAlreadyBooked) {
    ASSERT_TRUE(win());
    EXPECT_TRUE(log().contains("Game Successd"));
    EXPECT_EQ(dialog()->getParent(), GameScene::layerPaused);
    EXPECT_EQ(dialog()->getLocalZOrder(), 9);
    EXPECT_EQ(dialog()->getFillColor(), (engine::Color4B{0, 0, 0, 200}));
    // The won level holds its star rating in place of a lock state, and the level after it has
    // gone from locked to open.
    EXPECT_EQ(DataLevel::getLevelData(1, 8, DataLevel::kLocked), Flag::getStarRate());
    EXPECT_EQ(DataLevel::getLevelData(1, 9, DataLevel::kLocked), DataLevel::kOpen);
    EXPECT_EQ(DataLevel::getBestScore(1, 8), Flag::num_usr_score);
    EXPECT_FALSE(next()->isVisible()) << "no button can be touched yet";

    // Writes the state by hand once more and runs through the whole opening, so a second dialog
    // would have had time to appear.
    GameScene::STATE_OF_GAME = GameState::kSucceeded;  // a second success state finds the dialog up
    steps(kButtonsReadyFrames);
    EXPECT_EQ(dialogsUp(), 1);
    EXPECT_EQ(Flag::TIME_OF_FAIL, 0);
}

TEST_F(SuccessDialog, ThePanelSlidesInAndItsButtonsPopInOneAfterAnother) {
    // The score is set in the callback, so it is in place when the level ends and the dialog
    // builds its labels.
    ASSERT_TRUE(endAt(3, 17, GameState::kSucceeded, [] { Flag::num_usr_score = 4321; }));
    engine::Sprite* panel = DialogSuccess::bg;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, dialog()->getPanel());
    EXPECT_EQ(panel->getTexture()->getPath(), "bg_completed.png");
    // Half a screen width beyond the left edge, at half the height of 800.
    EXPECT_EQ(panel->getPosition(), engine::Vec2(-240, 400)) << "left of the screen";
    EXPECT_TRUE(log().contains("Move Start"));
    EXPECT_EQ(effectsPlayed("music/msc_success.mp3"), 1)
        << "asked on opening and as the panel slides, in one frame: played once";

    const std::vector<const engine::Label*> labels = labelsOf(panel);
    // The later checks index up to labels[2], so a wrong count has to stop the test here.
    ASSERT_EQ(labels.size(), 4u) << "level, best, score and the new-best mark";
    EXPECT_EQ(labels[0]->getString(), "3-17");
    EXPECT_EQ(labels[0]->getFontFile(), "fnt/b1.fnt");
    // Places on the panel are fractions of its 420 x 500 units: here 252 and 447.
    EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(0.6f * 420, 0.894f * 500));
    EXPECT_EQ(labels[1]->getString(), "4321") << "no best score before: this game's is the best";
    EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(0.32f * 420, 0.57f * 500));
    EXPECT_EQ(labels[2]->getString(), "4321");
    EXPECT_EQ(labels[2]->getFontFile(), "fnt/e.fnt");
    EXPECT_EQ(next()->getPosition(), engine::Vec2(0.5f * 420, 0.267f * 500));
    EXPECT_EQ(menu()->getPosition(), engine::Vec2(0.255f * 420, 0.156f * 500));
    EXPECT_EQ(retry()->getPosition(), engine::Vec2(0.74f * 420, 0.156f * 500));

    // From here the frames since the arrival add up as 1, 6, 12, 15, 23, 41 and 42. The buttons
    // start to pop in at 0, 6 and 12, while the panel bounces 10 units to the right and back.
    steps(kSlideFrames);  // 0.8 s: at the centre, and the pop-ins start
    EXPECT_NEAR(panel->getPositionX(), 240, 1e-3);
    EXPECT_FALSE(next()->isVisible());
    steps(1);
    EXPECT_TRUE(next()->isVisible());
    EXPECT_FALSE(menu()->isVisible());
    steps(5);  // 0.1 s after the arrival, at the end of the bounce out
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_FALSE(retry()->isVisible());
    EXPECT_NEAR(panel->getPositionX(), 250, 1e-3);
    steps(6);  // 0.2 s, back
    EXPECT_TRUE(retry()->isVisible());
    EXPECT_NEAR(panel->getPositionX(), 240, 1e-3);
    // Frame 15 is halfway through the 30 frames of the first pop-in; 0.88 is 1.1 times the final
    // scale of 0.8.
    steps(3);  // 0.25 s into the first pop-in: swollen
    EXPECT_FLOAT_EQ(next()->getScale(), 0.88f);
    // Frame 23 is at 0.383 s, just past the dip, so the scale is only near 0.72 and the check
    // needs a tolerance.
    steps(8);  // 0.375 s falls between two frames: about its dip
    EXPECT_NEAR(next()->getScale(), 0.72f, 0.006f);
    // 42 - 12 - 11 - 1 = 18 more frames lead to frame 41, one before the last button settles. It
    // started at frame 12 and takes 30.
    steps(kLastPopInFrames - 12 - 11 - 1);
    EXPECT_LT(retry()->getScale(), 0.8f);
    steps(1);
    for (const engine::Node* button : {next(), menu(), retry()}) EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
}

// One star per rating, dropping in 0.3 s apart from 1 s on, each with its sound.
TEST_F(SuccessDialog, TheStarsOfTheRatingDropInOneAfterAnother) {
    // The bar is filled in the callback, before the win is rated and the stars are made.
    ASSERT_TRUE(endAt(1, 4, GameState::kSucceeded, [] { Flag::userprog = 1; }));  // a full bar rates three stars
    ASSERT_EQ(Flag::getStarRate(), 3);
    engine::Node* panel = DialogSuccess::bg;
    steps(60);  // 1 s
    // The stars are already children of the panel at this point, but hidden and enlarged until
    // their turn comes.
    std::vector<const engine::Sprite*> stars = starsOf(panel);
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_FALSE(stars[0]->isVisible());
    EXPECT_FLOAT_EQ(stars[0]->getScale(), 1.5f);
    steps(1);
    EXPECT_TRUE(stars[0]->isVisible());
    EXPECT_FALSE(stars[1]->isVisible());
    // The first star has landed by frame 62. At 18 frames apart the second lands by frame 80 and
    // the third by frame 98, which is the 36 frames stepped below.
    steps(1);
    EXPECT_EQ(stars[0]->getPosition(), engine::Vec2(0.266f * 420, 0.435f * 500));
    EXPECT_FLOAT_EQ(stars[0]->getScale(), 1.0f);
    EXPECT_EQ(effectsPlayed("music/msc_star.mp3"), 1);
    steps(36);  // 0.6 s later the third has landed
    EXPECT_EQ(stars[1]->getPosition(), engine::Vec2(0.505f * 420, 0.435f * 500));
    EXPECT_EQ(stars[2]->getPosition(), engine::Vec2(0.73f * 420, 0.435f * 500));
    EXPECT_EQ(effectsPlayed("music/msc_star.mp3"), 3);
}

// The best shown is the best the player has now; "New best!" only when the
// record was beaten, not matched.
TEST_F(SuccessDialog, BeatingTheBestScoreShowsTheNewBestWithItsMarkAndStoresIt) {
    // One row is one win of level 2-6. With 9000 stored and 4321 scored, 9000 is shown and kept
    // without a mark; with 500 stored, 4321 is shown, marked and stored. The row with 4321 twice
    // is the tie, which earns no mark.
    struct Case {
        int storedBest;
        int score;
        int shown;
        bool marked;
        int storedAfter;
    };
    for (const Case& c : {Case{0, 9080, 9080, true, 9080}, Case{500, 4321, 4321, true, 4321},
                          Case{9000, 4321, 9000, false, 9000}, Case{4321, 4321, 4321, false, 4321}}) {
        SCOPED_TRACE(c.storedBest);
        // Stored before the win, which compares with it and may replace it. This also wipes out
        // what the row before has left.
        DataLevel::setBestScore(2, 6, c.storedBest);
        ASSERT_TRUE(endAt(2, 6, GameState::kSucceeded, [&c] { Flag::num_usr_score = c.score; }));
        const std::vector<const engine::Label*> labels = labelsOf(DialogSuccess::bg);
        // The mark is the fourth label; without it the level, the best and the score remain.
        ASSERT_EQ(labels.size(), c.marked ? 4u : 3u);
        EXPECT_EQ(labels[1]->getString(), std::to_string(c.shown));
        EXPECT_EQ(DataLevel::getBestScore(2, 6), c.storedAfter);
        // Looked up by name and not by index, so the result can be null and tells by itself
        // whether the record was marked.
        const auto* mark = dynamic_cast<const engine::Label*>(
            DialogSuccess::bg->getChildByName(DialogSuccess::kNewBestName));
        EXPECT_EQ(mark != nullptr, c.marked);
        // The remaining checks read the mark, and rows without a new best have none.
        if (!mark) continue;
        EXPECT_EQ(mark->getString(), "New best!");
        EXPECT_EQ(mark->getFontFile(), "fnt/words.fnt");
        EXPECT_GT(mark->getPositionY(), labels[1]->getPositionY()) << "over the best score";
        EXPECT_NEAR(mark->getPositionX(), labels[1]->getPositionX(), 1e-3);
    }
}

// A button answers only once it has popped in, and then on the release.
TEST_F(SuccessDialog, RetryOpensTheSameLevelThroughTheLoadingScene) {
    writeLevel(1, 8, LevelText().target(target("M", 1)));
    ASSERT_TRUE(win());
    // 50 frames in, the panel has arrived and retry has its place, but its pop-in starts only 12
    // frames after the arrival, at frame 60.
    steps(kSlideFrames + 2);
    const engine::Vec2 retryAt = middleOf(retry());
    tapAt(retryAt);  // the panel has come, the button not yet
    steps(1);
    EXPECT_EQ(activity_->callsTo("native_hide").size(), 0u) << "a hidden button does not answer";
    // 50 + 1 + 42 = 93 frames, past the 90 that the last button needs.
    steps(kLastPopInFrames);

    // Press and release are split to show that the press gives only the sound and that the level
    // is left on the release.
    press(retryAt);
    EXPECT_NE(playLayer(), nullptr) << "not on the press";
    EXPECT_EQ(effectsPlayed("music/msc_button_down.mp3"), 1);
    // After this the dialog is gone and bg is null, so retry() can no longer be called; that is
    // why the point was kept in retryAt.
    release(retryAt + engine::Vec2(150, 150));  // wherever the touch ends
    EXPECT_EQ(DialogSuccess::bg, nullptr) << "the panel went with its scene";
    EXPECT_EQ(GameScene::dialogSuccess, nullptr);
    EXPECT_EQ(activity_->callsTo("native_hide").size(), 1u);
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
    EXPECT_EQ(GameScene::GAME_CHARPTER, 1);
    EXPECT_EQ(GameScene::GAME_LEVEL, 8);
}

TEST_F(SuccessDialog, NextOpensTheLevelAfterThisOne) {
    // Level 1-9 is written before the tap, because the next button leads into it.
    writeLevel(1, 9, LevelText().target(target("M", 1)));
    ASSERT_TRUE(win(1, 8));
    steps(kButtonsReadyFrames);
    tapAt(middleOf(next()));
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
    EXPECT_TRUE(log().contains("This Is GameScene. 1-9"));
}

TEST_F(SuccessDialog, TheLevelAfterTheLastOfAChapterIsTheNextChaptersFirstButTheLastLevelStays) {
    struct Case {
        int chapter, level, nextChapter, nextLevel;
    };
    // A chapter has 48 levels and there are 8 chapters: 4-47 goes to 4-48, 3-48 rolls over to 4-1,
    // and 8-48 has nothing after it and stays.
    for (const Case& c : {Case{1, 1, 1, 2}, Case{4, 47, 4, 48}, Case{3, 48, 4, 1}, Case{7, 48, 8, 1}, Case{8, 47, 8, 48},
                          Case{8, 48, 8, 48}}) {
        GameScene::GAME_CHARPTER = c.chapter;
        GameScene::GAME_LEVEL = c.level;
        // Works on the two static numbers alone, so no level has to be opened for these rows.
        LevelExit::advance();
        EXPECT_EQ(GameScene::GAME_CHARPTER, c.nextChapter) << c.chapter << "-" << c.level;
        EXPECT_EQ(GameScene::GAME_LEVEL, c.nextLevel) << c.chapter << "-" << c.level;
    }
}

TEST_F(SuccessDialog, NextAfterTheVeryLastLevelOpensItAgain) {
    ASSERT_TRUE(endAt(8, 48, GameState::kSucceeded));
    steps(kButtonsReadyFrames);
    tapAt(middleOf(next()));
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
    EXPECT_TRUE(log().contains("This Is GameScene. 8-48"));
}

// Touches outside the buttons reach nothing under the dialog, before and
// after the buttons have come, and leave nothing.
TEST_F(SuccessDialog, EveryTouchOutsideTheButtonsIsSwallowed) {
    ASSERT_TRUE(endAt(1, 3, GameState::kSucceeded));
    int below = 0;
    engine::TouchListener* under = engine::TouchListener::create();
    // Returns true to claim any touch that gets through, and counts it.
    under->onTouchBegan = [&below](engine::Touch*) {
        ++below;
        return true;
    };
    GameScene::layerAnimation_2->addTouchListener(under);
    const GameScene* level = playLayer();
    for (const engine::Vec2 point : {engine::Vec2(240, 400), engine::Vec2(10, 10), engine::Vec2(470, 790)}) {
        // The first tap of the first round meets the dialog before its buttons. By the later taps
        // 90 frames or more have passed and the buttons are up.
        tapAt(point);
        steps(kButtonsReadyFrames);
        tapAt(point);
    }
    EXPECT_EQ(below, 0);
    // The same layer as before the taps: no button was hit and no scene was changed.
    EXPECT_EQ(playLayer(), level);
    EXPECT_EQ(playLayer()->touchPhase, 0) << "no candy was picked up";
}

// With a native advertisement the pieces are laid around it and the buttons
// come at once, the pop-up advertisement after the last of them.
TEST_F(SuccessDialog, TheNativeLayoutPopsItsButtonsAtOnceWithoutAPanel) {
    // Both answers are given before the level ends: the first selects the native layout, the
    // second lets the pop-up advertisement come.
    activity_->answer("ad_on_win", "()Z", true);
    activity_->answer("getPopOccur", "()Z", true);
    // The height from which the native pieces are measured: the score text stands at 120 + 3.2 *
    // 90 = 408, the best score at 120 + 180 = 300.
    Flag::Y_button = 120;
    DataLevel::setBestScore(1, 3, 3000);
    ASSERT_TRUE(endAt(1, 3, GameState::kSucceeded, [] { Flag::num_usr_score = 2500; }));
    ASSERT_TRUE(Flag::flag_has_native);
    EXPECT_EQ(DialogSuccess::bg, nullptr);
    EXPECT_EQ(logCount("Move Start"), 1u) << "the goal dialog's only";

    std::vector<engine::Node*> buttons;
    for (engine::Node* child : dialog()->getChildren()) {
        const auto* sprite = dynamic_cast<engine::Sprite*>(child);
        const std::string file = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with btn_.
        if (file.rfind("btn_", 0) == 0) buttons.push_back(child);
        if (file == "title_complete.png") {
            EXPECT_EQ(child->getAnchorPoint(), engine::Vec2(0.5f, 1));
            EXPECT_EQ(child->getPosition(), engine::Vec2(240, 0.95f * 800));
        }
        if (file == "txt_win_score.png") {
            EXPECT_EQ(child->getPosition(), engine::Vec2(240, 120 + 3.2f * 90));
        }
    }
    ASSERT_EQ(buttons.size(), 3u);
    // 178.5 for menu and retry. The next button is measured with 80 instead of 90 and stands at
    // 172.
    const float buttonsY = 120 + 0.65f * 90;
    EXPECT_EQ(buttons[0]->getPosition(), engine::Vec2(0.25f * 480, buttonsY));          // menu
    EXPECT_EQ(buttons[1]->getPosition(), engine::Vec2(0.5f * 480, buttonsY));           // retry
    EXPECT_EQ(buttons[2]->getPosition(), engine::Vec2(0.75f * 480, 120 + 0.65f * 80));  // next
    // There is no slide to wait for. The buttons show by frames 1, 7 and 13, so 0.1 s apart.
    steps(1);
    EXPECT_TRUE(buttons[0]->isVisible()) << "at once";
    EXPECT_FALSE(buttons[1]->isVisible());
    steps(6);
    EXPECT_TRUE(buttons[1]->isVisible());
    EXPECT_FALSE(buttons[2]->isVisible());
    steps(6);
    EXPECT_TRUE(buttons[2]->isVisible());
    EXPECT_EQ(starsOf(dialog()).size(), 1u) << "a bar at zero rates one star";
    const std::vector<const engine::Label*> labels = labelsOf(dialog());
    // No level label here, and no mark because 2500 does not beat 3000. The best is therefore at
    // index 0, not 1 as on the panel.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getString(), "3000");
    EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(0.25f * 480, 120 + 2.0f * 90));
    EXPECT_EQ(labels[1]->getString(), "2500");

    // 13 frames have run; 28 more make 41, one short of the end of the last pop-in. The
    // advertisement is asked for on frame 42.
    steps(kLastPopInFrames - 14);
    EXPECT_TRUE(activity_->callsTo("ShowPopAd_New_End").empty()) << "after the last pop-in";
    steps(1);
    ASSERT_EQ(activity_->callsTo("ShowPopAd_New_End").size(), 1u);
    EXPECT_EQ(activity_->callsTo("ShowPopAd_New_End")[0].args, std::vector<int>{0});
    EXPECT_TRUE(log().contains("zanting - ying gai chu guanggao. "));
    EXPECT_FALSE(Flag::flag_has_pop);

    tapAt(middleOf(buttons[1]));
    EXPECT_FALSE(Flag::flag_has_native) << "the native advertisement goes with the level";
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
}

TEST_F(SuccessDialog, NativeStarsStandInOneRow) {
    const struct {
        float userprog;
        // The x places are shares of the 480 width and lie evenly about the middle: two stars
        // stand at 192 and 288.
        std::vector<float> xs;
    } cases[] = {{0.0f, {0.5f}}, {0.7f, {0.4f, 0.6f}}, {1.0f, {0.3f, 0.5f, 0.7f}}};
    activity_->answer("ad_on_win", "()Z", true);
    for (const auto& c : cases) {
        ASSERT_TRUE(endAt(1, 2, GameState::kSucceeded, [&c] { Flag::userprog = c.userprog; }));
        const std::vector<const engine::Sprite*> stars = starsOf(dialog());
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(stars.size(), c.xs.size()) << c.userprog;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(stars[i]->getPosition(), engine::Vec2(c.xs[i] * 480, starsY(800, 0.83f)));
        }
    }
}

// The menu leads to the chapter map, the background music back when it is on.
TEST_F(SuccessDialog, MenuOpensTheChapterMapWithTheMusicWhenItIsOn) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        // The music setting is in place before the win, so both rounds start from a win that
        // leaves the music silent.
        ASSERT_TRUE(endAt(1, 5, GameState::kSucceeded, [musicOn] { Flag::flag_en_music = musicOn; }));
        EXPECT_FALSE(engine::Audio::instance().isBackgroundMusicPlaying()) << "the win stopped it";
        steps(kButtonsReadyFrames);
        // Forgets the calls made so far, so that the single native_hide below belongs to this
        // round's tap.
        activity_->clearCalls();
        tapAt(middleOf(menu()));
        EXPECT_NE(runningLayer<ChpScene_Scroll>(), nullptr);
        EXPECT_EQ(GameScene::dialogSuccess, nullptr);
        EXPECT_EQ(DialogSuccess::bg, nullptr);
        EXPECT_EQ(engine::Audio::instance().isBackgroundMusicPlaying(), musicOn);
        EXPECT_EQ(activity_->callsTo("native_hide").size(), 1u);
    }
}

// Two fingers lifted from two buttons in one frame: the first answer leaves
// the level, the second is not heard.
TEST_F(SuccessDialog, OnlyTheFirstButtonReleasedCounts) {
    ASSERT_TRUE(endAt(1, 5, GameState::kSucceeded));
    steps(kButtonsReadyFrames);
    engine::Director& director = engine::Director::instance();
    director.injectTouchBegan(1, middleOf(retry()));
    director.injectTouchBegan(2, middleOf(menu()));
    steps(1);
    // Both points are worked out before the step that delivers the releases, while the buttons
    // still exist.
    director.injectTouchEnded(1, middleOf(retry()));
    director.injectTouchEnded(2, middleOf(menu()));
    steps(1);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
    // A second answer would have hidden the advertisement again and made this 2.
    EXPECT_EQ(activity_->callsTo("native_hide").size(), 1u);
}

// A wide screen (600 x 800 is 480 x 640 design units) shrinks the panel and
// draws the native layout's pieces closer to the advertisement.
TEST_F(SuccessDialog, OnAWideScreenThePanelShrinksAndTheNativePiecesComeCloser) {
    // The width is fitted to 480, a factor of 0.8, which turns 800 into 640. The panel therefore
    // waits at y 320 and not 400.
    useFrame(600, 800);
    ASSERT_TRUE(endAt(1, 2, GameState::kSucceeded));
    ASSERT_TRUE(Flag::beSmallPhone);
    EXPECT_FLOAT_EQ(DialogSuccess::bg->getScale(), 0.8f);
    EXPECT_EQ(DialogSuccess::bg->getPosition(), engine::Vec2(-240, 320));

    // From here the same level is won again, now in the native layout.
    activity_->answer("ad_on_win", "()Z", true);
    Flag::Y_button = 100;
    ASSERT_TRUE(endAt(1, 2, GameState::kSucceeded));
    for (const engine::Node* child : dialog()->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        const std::string file = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
        if (file == "txt_win_score.png") {
            // 100 + 2.3 * 90 = 307. The tall screen uses 3.2 in place of 2.3.
            EXPECT_EQ(child->getPosition(), engine::Vec2(240, 100 + 2.3f * 90));
        }
        if (file == "rate_star.png") {
            EXPECT_EQ(child->getPositionY(), starsY(640, 0.81f));
        }
    }
    const std::vector<const engine::Label*> labels = labelsOf(dialog());
    ASSERT_EQ(labels.size(), 2u);
    // The score stands at 379.2 across and 100 + 117 = 217 up.
    EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(0.79f * 480, 100 + 1.3f * 90));
}

}  // namespace
