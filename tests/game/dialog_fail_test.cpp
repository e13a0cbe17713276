/*
 * Drives the failure dialog through a running game and checks its layout, timing, buttons and
 * wording. A test either loses a written level through lose() or puts a level straight into the
 * failed state with endAt(), then advances frame by frame and taps. The dialog has two forms: a
 * panel that slides in with the buttons on it, and a native layout without a panel whose buttons
 * sit on the dialog itself. DialogFail::bg and GameScene::dialogFail are statics that must be null
 * again once the level is left. The last test calls FailReason directly on counters set by hand.
 */
#include "dialogs/dialog_fail.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/chp_scene_scroll.h"
#include "dialogs/fail_reason.h"
#include "end_dialog_stage.h"
#include "engine/core/input.h"
#include "engine/services/audio.h"
#include "engine/widgets/label.h"
#include "labels/label_common.h"
#include "state/game_state.h"

namespace {

using gametest::LevelText;

// Actions begin on the frame after the one that opened the dialog.
constexpr int kSlideFrames = 48;          // 0.8 s
// At 60 frames a second that is 36 frames, counted from the end of the slide, or from the opening
// where there is no slide.
constexpr int kLastPopInFrames = 6 + 30;  // the second button waits 0.1 s, then 0.5 s
// 48 + 36 = 84 frames, after which both buttons have reached full size and can be tapped.
constexpr int kButtonsReadyFrames = kSlideFrames + kLastPopInFrames;

class FailDialog : public gametest::EndDialogStage {
protected:
    // Clears targets as well as counts, because a goal with a target of 0 is not reported as
    // unmet. The mode and the moves or time left are not touched; the caller sets those.
    static void clearGoals() {
        for (int* counter :
             {&Flag::num_target_score,  &Flag::num_usr_score,  &Flag::num_target_brick,  &Flag::num_usr_brick,
              &Flag::num_target_candy0, &Flag::num_usr_candy0, &Flag::num_target_candy1, &Flag::num_usr_candy1,
              &Flag::num_target_candy2, &Flag::num_usr_candy2, &Flag::num_target_candy3, &Flag::num_usr_candy3,
              &Flag::num_target_fruit0, &Flag::num_usr_fruit0, &Flag::num_target_fruit1, &Flag::num_usr_fruit1,
              &Flag::num_target_cream,  &Flag::num_usr_cream,  &Flag::num_target_king,   &Flag::num_usr_king}) {
            *counter = 0;
        }
    }

    static DialogFail* dialog() { return GameScene::dialogFail; }
    // The buttons are looked up by tag under the panel, so menu() and retry() may be used only
    // while DialogFail::bg is set, not in the native layout.
    static engine::Node* menu() { return DialogFail::bg->getChildByTag(0); }
    static engine::Node* retry() { return DialogFail::bg->getChildByTag(1); }

    // The one label in the score's font; the words of the reason are beside it.
    static const engine::Label* onlyLabelOf(const engine::Node* node) {
        // Looks at direct children only and returns null if none matches, so callers assert on the
        // result before using it. A second match fails the test here but does not stop it.
        const engine::Label* found = nullptr;
        for (const engine::Node* child : node->getChildren()) {
            const auto* label = dynamic_cast<const engine::Label*>(child);
            if (label && label->getFontFile() == "fnt/e1.fnt") {
                EXPECT_EQ(found, nullptr) << "one score only";
                found = label;
            }
        }
        return found;
    }
    // Null both when no child has that name and when the child is not a label.
    static const engine::Label* lineOf(const engine::Node* node, const char* name) {
        return dynamic_cast<const engine::Label*>(node->getChildByName(name));
    }

    // Every level record and best score, and the switches, as the store has them.
    static std::map<std::string, int> storedProgress() {
        std::map<std::string, int> progress;
        for (int chapter = 1; chapter <= DataLevel::kChapters; ++chapter) {
            for (int level = 1; level <= DataLevel::kLevelsPerChapter; ++level) {
                // With a fallback of -1 a missing record differs from a stored 0, so a record
                // created by mistake changes the map as well.
                progress[DataLevel::levelKey(chapter, level)] = DataLevel::getLevelData(chapter, level, -1);
                progress[DataLevel::bestScoreKey(chapter, level)] = DataLevel::getBestScore(chapter, level);
            }
        }
        progress["datarate"] = DataLevel::getRateState();
        // Read from the raw keys because the DataLevel getters also copy the switch into Flag, and
        // taking the snapshot should not change the game; -1 again marks a missing key.
        progress["datamusic"] = engine::Settings::instance().getInt("datamusic", -1);
        progress["datasound"] = engine::Settings::instance().getInt("datasound", -1);
        return progress;
    }
};

// A real loss: the dialog opens once, shows the score reached, and its retry
// opens the same level again.
TEST_F(FailDialog, ALostLevelOpensItOnceAndRetryOpensTheLevelAgain) {
    writeLevel(2, 3, LevelText().target(target("M", 1)));
    ASSERT_TRUE(lose());
    EXPECT_TRUE(log().contains("Game failed"));
    EXPECT_EQ(dialog()->getParent(), GameScene::layerPaused);
    EXPECT_EQ(dialog()->getLocalZOrder(), 9);
    EXPECT_EQ(dialog()->getFillColor(), (engine::Color4B{0, 0, 0, 200}));
    EXPECT_EQ(effectsPlayed("music/msc_fail.mp3"), 1);

    engine::Sprite* panel = DialogFail::bg;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTexture()->getPath(), "bg_failed.png");
    // The screen is 480 wide and the panel 420, so a centre at -240 lies wholly off the left edge;
    // the slide ends at 240, the middle.
    EXPECT_EQ(panel->getPosition(), engine::Vec2(-240, 400));
    const engine::Label* score = onlyLabelOf(panel);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), std::to_string(Flag::num_usr_score));
    EXPECT_GT(Flag::num_usr_score, 0);
    EXPECT_EQ(score->getFontFile(), "fnt/e1.fnt");
    // Positions are fractions of the 420 by 460 panel, in its own coordinates: the score sits at
    // (210, 220.8).
    EXPECT_EQ(score->getPosition(), engine::Vec2(0.5f * 420, 0.48f * 460));
    EXPECT_EQ(menu()->getPosition(), engine::Vec2(0.3f * 420, 0.205f * 460));
    EXPECT_EQ(retry()->getPosition(), engine::Vec2(0.726f * 420, 0.205f * 460));

    // Why: the one move is spent and the score is far from the target.
    const engine::Label* headline = lineOf(panel, DialogFail::kHeadlineName);
    const engine::Label* unmet = lineOf(panel, DialogFail::kUnmetGoalName);
    ASSERT_TRUE(headline && unmet);
    EXPECT_EQ(headline->getString(), "Level 2-3: Out of moves");
    // The expected text is built from the live counters, since the score reached depends on how
    // the loss played out.
    EXPECT_EQ(unmet->getString(), "Score: " + LabelCommon::grouped(Flag::num_usr_score) + " of " +
                                      LabelCommon::grouped(Flag::num_target_score));
    EXPECT_EQ(headline->getFontFile(), "fnt/words.fnt");
    EXPECT_LT(headline->getPositionY(), score->getPositionY()) << "under the score";
    EXPECT_LT(unmet->getPositionY(), headline->getPositionY());
    EXPECT_GT(unmet->getPositionY(), menu()->getPositionY()) << "over the buttons";

    GameScene::STATE_OF_GAME = GameState::kFailed;  // a second failed state finds the dialog up
    steps(kButtonsReadyFrames);
    int dialogs = 0;
    // Counts the dialogs on the layer itself, because the static pointer can show only one even if
    // a second had been added.
    for (const engine::Node* child : GameScene::layerPaused->getChildren())
        if (dynamic_cast<const DialogFail*>(child)) ++dialogs;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(effectsPlayed("music/msc_fail.mp3"), 1) << "and the slide-in plays nothing";
    EXPECT_NEAR(panel->getPositionX(), 240, 1e-3);

    tapAt(middleOf(retry()));
    // Checked right after the tap, before framesOfLoading() runs on to the reopened level, to show
    // that leaving the scene is what clears both statics.
    EXPECT_EQ(DialogFail::bg, nullptr) << "the panel went with its scene";
    EXPECT_EQ(GameScene::dialogFail, nullptr);
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
    EXPECT_TRUE(log().contains("This Is GameScene. 2-3"));
}

TEST_F(FailDialog, TheButtonsPopInAfterTheSlideAndAnswerOnlyThen) {
    ASSERT_TRUE(endAt(2, 9, GameState::kFailed));
    steps(kSlideFrames);
    EXPECT_FALSE(menu()->isVisible());
    // The place is worked out while the button is still hidden, so the tap lands exactly where it
    // will appear.
    const engine::Vec2 retryAt = middleOf(retry());
    tapAt(retryAt);
    steps(1);
    EXPECT_TRUE(activity_->callsTo("native_hide").empty()) << "a hidden button does not answer";
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_FALSE(retry()->isVisible());
    steps(3);  // 0.1 s after the arrival
    EXPECT_TRUE(retry()->isVisible());
    // Runs 29 frames to the one just before the end, where the menu is at full size and retry is
    // not yet; a single further frame must finish it. This pins the length of the second pop-in to
    // the frame.
    steps(kLastPopInFrames - 7);
    EXPECT_FLOAT_EQ(menu()->getScale(), 0.8f);
    EXPECT_LT(retry()->getScale(), 0.8f);
    steps(1);
    EXPECT_FLOAT_EQ(retry()->getScale(), 0.8f);
}

// Touches outside the buttons reach nothing under the dialog.
TEST_F(FailDialog, EveryTouchOutsideTheButtonsIsSwallowed) {
    ASSERT_TRUE(endAt(2, 9, GameState::kFailed));
    int below = 0;
    engine::TouchListener* under = engine::TouchListener::create();
    // This listener claims whatever touch reaches it, so the counter rises as soon as the dialog
    // lets one through.
    under->onTouchBegan = [&below](engine::Touch*) {
        ++below;
        return true;
    };
    GameScene::layerAnimation_2->addTouchListener(under);
    // The panel covers y from 170 to 630 when it rests, so the first point is on it and the other
    // two are beside it. The very first tap falls before the slide has finished, the later ones
    // after the buttons are ready.
    for (const engine::Vec2 point : {engine::Vec2(240, 400), engine::Vec2(10, 10), engine::Vec2(240, 780)}) {
        tapAt(point);
        steps(kButtonsReadyFrames);
        tapAt(point);
    }
    EXPECT_EQ(below, 0);
    EXPECT_EQ(playLayer()->touchPhase, 0) << "no candy was picked up";
    EXPECT_TRUE(activity_->callsTo("native_hide").empty()) << "nothing left the level";
}

TEST_F(FailDialog, ItNeverChangesStoredProgress) {
    // The stored values are chosen so that a wrong booking would show: the loss scores more than
    // the best of 50, and the next level is open but not yet won.
    DataLevel::setLevelData(2, 3, 2);
    DataLevel::setBestScore(2, 3, 50);
    DataLevel::setLevelData(2, 4, 0);
    writeLevel(2, 3, LevelText().target(target("M", 1)));
    // Taken before the loss and compared after the retry has loaded, so opening the dialog,
    // tapping and starting the level again are covered together.
    const std::map<std::string, int> before = storedProgress();
    ASSERT_TRUE(lose());
    ASSERT_GT(Flag::num_usr_score, 50) << "the score would beat the stored best";
    steps(kButtonsReadyFrames);
    tapAt(middleOf(retry()));
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
    EXPECT_EQ(storedProgress(), before);
}

TEST_F(FailDialog, TheNativeLayoutPopsItsButtonsAtOnceWithoutAPanel) {
    // The answers have to be in place before endAt(), because the dialog chooses its layout as it
    // opens.
    activity_->answer("ad_on_fail", "()Z", true);
    activity_->answer("getPopOccur", "()Z", true);
    Flag::Y_button = 150;
    ASSERT_TRUE(endAt(2, 9, GameState::kFailed, [] { Flag::num_usr_score = 777; }));
    ASSERT_TRUE(Flag::flag_has_native);
    EXPECT_EQ(DialogFail::bg, nullptr);

    std::vector<engine::Node*> buttons;
    for (engine::Node* child : dialog()->getChildren()) {
        const auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // A child without a texture gets an empty name, which matches neither check below.
        const std::string file = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
        // rfind with position 0 can match only at the start, so this is a prefix test. Children
        // come in the order they were added, which is why menu is buttons[0] and retry is
        // buttons[1].
        if (file.rfind("btn_", 0) == 0) buttons.push_back(child);
        if (file == "title_gameover.png") {
            EXPECT_EQ(child->getAnchorPoint(), engine::Vec2(0.5f, 1));
            EXPECT_EQ(child->getPosition(), engine::Vec2(240, 0.8f * 800));
        }
    }
    ASSERT_EQ(buttons.size(), 2u);
    // The row hangs on Y_button: 150 + 58.5 puts both buttons at y 208.5, with x at 144 and 336,
    // and the score further up at 150 + 198 = 348.
    EXPECT_EQ(buttons[0]->getPosition(), engine::Vec2(0.3f * 480, 150 + 0.65f * 90));  // menu
    EXPECT_EQ(buttons[1]->getPosition(), engine::Vec2(0.7f * 480, 150 + 0.65f * 90));  // retry
    const engine::Label* score = onlyLabelOf(dialog());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "777");
    EXPECT_EQ(score->getPosition(), engine::Vec2(240, 150 + 2.2f * 90));

    steps(1);
    EXPECT_TRUE(buttons[0]->isVisible()) << "at once";
    steps(6);
    EXPECT_TRUE(buttons[1]->isVisible());
    // The steps add up to 1 + 6 + 28 = 35 frames, one short of the last pop-in, so the ad must not
    // have been asked for yet; the 36th frame brings exactly one call. No slide is counted, as
    // this layout has no panel.
    steps(kLastPopInFrames - 8);
    EXPECT_TRUE(activity_->callsTo("ShowPopAd_New_End").empty()) << "after the last pop-in";
    steps(1);
    EXPECT_EQ(activity_->callsTo("ShowPopAd_New_End").size(), 1u);
    EXPECT_FALSE(Flag::flag_has_pop);

    tapAt(middleOf(buttons[1]));
    EXPECT_FALSE(Flag::flag_has_native);
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
}

TEST_F(FailDialog, MenuOpensTheChapterMap) {
    ASSERT_TRUE(endAt(2, 9, GameState::kFailed));
    steps(kButtonsReadyFrames);
    tapAt(middleOf(menu()));
    // Unlike retry, no loading frames are run here: the map has to be the running layer as soon as
    // the tap is done.
    EXPECT_NE(runningLayer<ChpScene_Scroll>(), nullptr);
    EXPECT_EQ(GameScene::dialogFail, nullptr);
    EXPECT_EQ(DialogFail::bg, nullptr);
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying()) << "music is on";
}

// Without its panel picture the dialog still comes, and so do its buttons.
TEST_F(FailDialog, WithoutThePanelPictureTheButtonsStillComeAndAnswer) {
    removePicture("bg_failed.png");
    ASSERT_TRUE(endAt(2, 9, GameState::kFailed));
    EXPECT_TRUE(log().contains("my-warning : bg_failed.png is not exist."));
    // The panel node must exist even without its picture, because the buttons are its children and
    // retry() finds them through it.
    ASSERT_NE(DialogFail::bg, nullptr);
    steps(kButtonsReadyFrames);
    ASSERT_TRUE(retry()->isVisible());
    tapAt(middleOf(retry()));
    EXPECT_EQ(framesOfLoading(), kLoadingFrames);
}

TEST_F(FailDialog, OnAWideScreenThePanelShrinksAndTheNativeScoreComesCloser) {
    // 600 by 800 is a ratio of 0.75 against the usual 480 by 800, which is 0.6; that is wide
    // enough to set beSmallPhone.
    useFrame(600, 800);
    ASSERT_TRUE(endAt(2, 9, GameState::kFailed));
    ASSERT_TRUE(Flag::beSmallPhone);
    EXPECT_FLOAT_EQ(DialogFail::bg->getScale(), 0.8f);

    // Answering now switches the next dialog to the native layout, so one test covers both forms
    // on the same frame size.
    activity_->answer("ad_on_fail", "()Z", true);
    Flag::Y_button = 100;
    ASSERT_TRUE(endAt(2, 9, GameState::kFailed));
    const engine::Label* score = onlyLabelOf(dialog());
    ASSERT_NE(score, nullptr);
    // The factor is 1.6 here instead of 2.2, so the score stands at 100 + 144 = 244 rather than at
    // 298.
    EXPECT_EQ(score->getPosition(), engine::Vec2(240, 100 + 1.6f * 90));
}

// What the failure dialog says, from the level's counters as the loss left them.
TEST_F(FailDialog, TheReasonNamesWhatRanOutAndTheFirstGoalStillUnmet) {
    // `left` is put into num_usr_movetime, which holds moves or time depending on `moveLevel`. An
    // empty `unmet` means that no goal is left to name.
    struct Case {
        const char* name;
        bool moveLevel;
        int left;
        std::function<void()> counters;
        const char* headline;
        const char* unmet;
    };
    // Only the first unmet goal is named, with the score ahead of the others: the first row leaves
    // bricks open too but reports the score. In the second, cream is 4 short and candy1 is 30 - 18
    // = 12 short, and candy1 comes first. A score equal to its target counts as met, and with 3
    // moves left the headline gives no cause.
    const std::vector<Case> cases = {
        {"score first", true, 0,
         [] {
             Flag::num_usr_score = 1350;
             Flag::num_target_score = 12600;
             Flag::num_target_brick = 4;
         },
         "Level 4-7: Out of moves", "Score: 1 350 of 12 600"},
        {"then the goals in order", true, 0,
         [] {
             Flag::num_usr_score = 20000;
             Flag::num_target_score = 12600;
             Flag::num_target_cream = 5;
             Flag::num_usr_cream = 1;
             Flag::num_target_candy1 = 30;
             Flag::num_usr_candy1 = 18;
         },
         "Level 4-7: Out of moves", "Red candies: 12 left"},
        {"a timed level", false, 0,
         [] {
             Flag::num_target_score = 100;
             Flag::num_usr_score = 100;
             Flag::num_target_fruit1 = 2;
         },
         "Level 4-7: Out of time", "Fruit: 2 left"},
        {"lost with moves left", true, 3,
         [] {
             Flag::num_target_score = 100;
             Flag::num_usr_score = 100;
             Flag::num_target_king = 1;
         },
         "Level 4-7", "Colour bombs: 1 left"},
        {"every goal met", true, 0,
         [] {
             Flag::num_target_score = 100;
             Flag::num_usr_score = 300;
         },
         "Level 4-7: Out of moves", ""},
    };
    for (const Case& c : cases) {
        // The rows set only the counters they need, so this has to run before c.counters(), or
        // goals from the previous row would still be open.
        clearGoals();
        Flag::flag_mode_move = c.moveLevel;
        Flag::num_usr_movetime = c.left;
        c.counters();
        EXPECT_EQ(FailReason::headline(4, 7), c.headline) << c.name;
        EXPECT_EQ(FailReason::firstUnmetGoal(), c.unmet) << c.name;
    }
    // The counters are static, so the last row's targets would otherwise remain for the tests that
    // follow.
    clearGoals();
}

}  // namespace
