/*
 * Checks where Hud::make puts the title plate, labels, score bar, star marks and pause button, and
 * how the bar and the button behave afterwards. The fixture fills the static chapter, level and
 * move count first, since the labels take their first text from them, then tests find the HUD's
 * parts among the node's children by type or picture. Heights are measured down from the top of
 * the screen in fractions of the plate's height, so a different plate moves everything. The bar is
 * driven through GameScene::progTimer, and the pause button through injected touches that end in
 * GameScene::STATE_OF_GAME.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_timer.h"
#include "hud_fixture.h"
#include "labels/label_chp_level.h"
#include "labels/label_move_time.h"
#include "labels/label_score.h"
#include "labels/label_target.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "play/hud.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

constexpr float kPlate = 160;  // height of "title_move.png"
// The plate hangs from this height by its top edge, and the expected heights below are subtracted
// from it.
constexpr float kTop = 800;

class HudLayout : public gametest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameScene::GAME_CHARPTER = 3;
        GameScene::GAME_LEVEL = 12;
        Flag::num_usr_movetime = 25;
        hud_ = addNode();
    }
    // Chapter and level are statics that outlive the fixture, so they go back to 1-1 for whichever
    // test runs next.
    void TearDown() override {
        GameScene::GAME_CHARPTER = 1;
        GameScene::GAME_LEVEL = 1;
        HudTest::TearDown();
    }

    // The HUD's pictures from picture file `file`, in the order they were added.
    std::vector<engine::Sprite*> pictures(const std::string& file) const {
        // Looks at direct children only. Sprites without a texture are passed over, so a test can
        // count on the path of what it gets.
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : hud_->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == file) found.push_back(sprite);
        }
        return found;
    }
    // Returns the first direct child of type T in child order, or nullptr if there is none.
    template <class T>
    T* first() const {
        for (engine::Node* child : hud_->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // The plate is told from the other pictures by its sprite frame: it comes from the frame
    // cache, while those are found by their own texture files.
    engine::Sprite* plate() const {
        for (engine::Node* child : hud_->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrame()) return sprite;
        }
        return nullptr;
    }
    // With the 160 high plate this is (425, 670.4).
    engine::Vec2 pauseButton() const { return engine::Vec2(425, kTop - 0.81f * kPlate); }

    engine::Node* hud_ = nullptr;
};

TEST_F(HudLayout, LabelsSitBelowTheTitlePlateInPlateHeights) {
    Hud::make(hud_);
    ASSERT_NE(plate(), nullptr);
    EXPECT_EQ(plate()->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName("title_move.png"));
    EXPECT_EQ(plate()->getPosition(), engine::Vec2(240, kTop));
    EXPECT_EQ(plate()->getAnchorPoint(), engine::Vec2(0.5f, 1));

    const LabelChpLevel* level = first<LabelChpLevel>();
    const LabelMoveTime* moves = first<LabelMoveTime>();
    const LabelScore* score = first<LabelScore>();
    ASSERT_TRUE(level && moves && score);
    EXPECT_EQ(level->getText()->getString(), "3-12");
    // Worked out for the 160 high plate: 800 - 32.8 = 767.2 here, 713.6 for the moves and 712 for
    // the score.
    EXPECT_EQ(level->getPosition(), engine::Vec2(288, kTop - 0.205f * kPlate));
    EXPECT_EQ(moves->getText()->getString(), "25");
    EXPECT_EQ(moves->getPosition(), engine::Vec2(240, kTop - 0.54f * kPlate));
    EXPECT_EQ(score->getText()->getString(), "0");
    EXPECT_EQ(score->getPosition(), engine::Vec2(130, kTop - 0.55f * kPlate));
}

TEST_F(HudLayout, TheScoreBarFillsFromTheLeftAndItsMarksSitAtTheStarThresholds) {
    Hud::make(hud_);
    // 800 - 121.6 = 678.4, the one height shared by the background, the bar and the marks; the
    // stars hang 15 lower.
    const float barY = kTop - 0.76f * kPlate;
    ASSERT_EQ(pictures("prog_bg.png").size(), 1u);
    EXPECT_EQ(pictures("prog_bg.png")[0]->getPosition(), engine::Vec2(312, barY));
    EXPECT_FLOAT_EQ(pictures("prog_bg.png")[0]->getScaleY(), 0.8f);

    auto* bar = first<engine::ProgressTimer>();
    ASSERT_NE(bar, nullptr);
    // The static handle must be this very bar, because code outside the HUD sets the score through
    // it.
    EXPECT_EQ(GameScene::progTimer, bar);
    EXPECT_EQ(bar->getSprite()->getTexture()->getPath(), "prog_move.png");
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    // A midpoint at x = 0 with a change rate of (1, 0) makes the bar grow from its left end to the
    // right at full height.
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(312, barY));
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(bar->getScaleY(), 0.8f);

    // The bar is 200 wide, so its left end is at 312 - 100.
    const std::vector<engine::Sprite*> marks = pictures("prog_mark.png");
    const std::vector<engine::Sprite*> stars = pictures("prog_star.png");
    ASSERT_EQ(marks.size(), 3u);
    ASSERT_EQ(stars.size(), 3u);
    // Measured from the left end at 212, these lie 60, 120 and 180 along a bar of 200, which is
    // 30, 60 and 90 percent. The test that lights the stars relies on the same three thresholds.
    const float xs[] = {272, 332, 392};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(marks[i]->getPositionX(), xs[i], 1e-3);
        EXPECT_FLOAT_EQ(marks[i]->getPositionY(), barY);
        EXPECT_NEAR(stars[i]->getPositionX(), xs[i], 1e-3);
        EXPECT_FLOAT_EQ(stars[i]->getPositionY(), barY - 15);
    }
}

TEST_F(HudLayout, ATimedLevelHasItsOwnPlateAndPlacesByItsHeight) {
    // Has to be set before Hud::make, which picks the plate by it.
    Flag::flag_mode_move = false;
    Hud::make(hud_);
    ASSERT_NE(plate(), nullptr);
    EXPECT_EQ(plate()->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName("title_time.png"));
    EXPECT_FLOAT_EQ(Art::plateHeight(), 150);
    // The clock lands at 800 - 81 = 719 here, against 713.6 under the taller move plate, so a
    // fixed plate height would fail.
    EXPECT_EQ(first<LabelMoveTime>()->getPosition(), engine::Vec2(240, kTop - 0.54f * 150));
}

TEST_F(HudLayout, TheGoalPanelShowsTheLevelsTargetsAndIsRemembered) {
    Flag::num_target_brick = 12;
    Flag::num_target_king = 2;
    Flag::flag_isgame = true;
    const LabelTarget* panel = Hud::makeTargetPanel(hud_);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), hud_);
    // (369.6, 721.6) for this plate. The panel's place is also expected in Flag::p_Target, where
    // it can be read without the panel.
    const engine::Vec2 centre(480 * 0.77f, kTop - 0.49f * kPlate);
    EXPECT_EQ(panel->getPosition(), centre);
    EXPECT_EQ(Flag::p_Target, centre);
    EXPECT_EQ(panel->getContentSize(), engine::Size(177, 0.3f * kPlate));
    EXPECT_EQ(panel->getCount(LabelTarget::kBrick), 12);
    EXPECT_EQ(panel->getCount(LabelTarget::kKing), 2);
    // Counts kinds of target, not pieces: 12 bricks and 2 kings make 2, not 14.
    EXPECT_EQ(panel->getNumTarget(), 2);
}

TEST_F(HudLayout, MissingArtIsReportedAndTheLabelsAreStillThere) {
    // The plate comes from this cache and the other pictures from files, so both sources have to
    // be emptied.
    engine::SpriteFrameCache::instance().removeAll();
    for (const char* file : {"prog_bg.png", "prog_move.png", "prog_mark.png", "prog_star.png", "btn_pause.png"}) {
        art().removePicture(file);
    }
    Hud::make(hud_);
    for (const char* name : {"title_move.png", "prog_bg.png", "prog_move.png", "prog_mark.png", "btn_pause.png"}) {
        EXPECT_TRUE(log().contains(std::string("my-warning : ") + name + " is not exist.")) << name;
    }
    // Without its picture there is no bar, so whoever uses the handle has to expect nullptr.
    EXPECT_EQ(GameScene::progTimer, nullptr);
    ASSERT_NE(first<LabelScore>(), nullptr);
    EXPECT_EQ(first<LabelScore>()->getPosition(), engine::Vec2(130, kTop)) << "no plate, no height";
    // The three labels alone: none of the missing pictures leaves an empty node behind.
    EXPECT_EQ(hud_->getChildrenCount(), 3u);
}

// Nothing may set a bar that has gone with its scene.
TEST_F(HudLayout, TheBarHandleIsClearedWhenTheBarGoes) {
    Hud::make(hud_);
    ASSERT_NE(GameScene::progTimer, nullptr);
    hud_->removeFromParent();
    // The handle is checked one frame after the removal, so the clearing need not happen inside
    // removeFromParent itself.
    director().step(1);
    EXPECT_EQ(GameScene::progTimer, nullptr);
}

// A star mark lights, with the star sound, on the frame the bar reaches it,
// once; the bar can pass two marks in one step.
TEST_F(HudLayout, TheStarMarksLightUpAsTheBarPassesThem) {
    Hud::make(hud_);
    ASSERT_NE(GameScene::progTimer, nullptr);
    const std::vector<engine::Sprite*> stars = pictures("prog_star.png");
    ASSERT_EQ(stars.size(), 3u);
    const engine::Color3B lit{255, 255, 255};
    // A star counts as lit when its colour is plain white; an unlit one must therefore carry some
    // other tint.
    auto litStars = [&stars, lit] {
        int count = 0;
        for (const engine::Sprite* star : stars) count += star->getColor() == lit ? 1 : 0;
        return count;
    };
    struct Step {
        float percent;
        int lit;
        int sounds;  // star sounds so far
    };
    director().step(1);
    EXPECT_EQ(litStars(), 0) << "an empty bar has reached no mark";
    // 29.9 is just short of the first mark and 30 reaches it. 45 adds nothing, as the first star
    // does not light twice. 95 passes the marks at 60 and 90 in one frame, which lights two stars
    // but plays one sound, so the total is 2. 100 changes nothing more.
    for (const Step& step : {Step{29.9f, 0, 0}, Step{30, 1, 1}, Step{45, 1, 1}, Step{95, 3, 2}, Step{100, 3, 2}}) {
        GameScene::progTimer->setPercentage(step.percent);
        director().step(1);
        EXPECT_EQ(litStars(), step.lit) << step.percent;
        EXPECT_EQ(effectsPlayed("music/msc_star.mp3"), step.sounds) << step.percent;
    }
    EXPECT_EQ(stars[0]->getColor(), lit) << "the first mark lit first";
    // The pop needs some frames to run out before the scale can be compared with its final value.
    director().step(30);
    EXPECT_FLOAT_EQ(stars[2]->getScale(), 1.0f) << "the pop ends at the star's own size";
}

class PauseButton : public HudLayout {
protected:
    void SetUp() override {
        HudLayout::SetUp();
        // The play layer's own listener lies below the HUD and claims every touch.
        engine::TouchListener* board = engine::TouchListener::create();
        board->setSwallowTouches(true);
        // Returning true claims the touch, so the counter shows each touch that the HUD let
        // through.
        board->onTouchBegan = [this](engine::Touch*) {
            ++boardTouches_;
            return true;
        };
        scene()->addTouchListener(board);
        Hud::make(hud_);
        // at() throws when the button's picture is missing, which fails the test here instead of
        // at a stray pointer later.
        button_ = pictures("btn_pause.png").at(0);
    }
    engine::Sprite* button_ = nullptr;
    int boardTouches_ = 0;
};

TEST_F(PauseButton, ReleasingItPausesARunningLevel) {
    EXPECT_EQ(button_->getPosition(), pauseButton());
    GameScene::STATE_OF_GAME = GameState::kPlaying;
    touchDown(pauseButton());
    // The state may change only on release; a button that acted on the press would fail here.
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying) << "the press alone does not pause";
    EXPECT_GT(button_->getNumberOfRunningActions(), 0u) << "the press pulses the button";
    EXPECT_EQ(effectsPlayed("music/msc_button_down.mp3"), 1);
    touchUp(pauseButton());
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPauseRequested);
    EXPECT_TRUE(log().contains("game paused."));
    EXPECT_EQ(boardTouches_, 0) << "the button swallows its touch";
}

TEST_F(PauseButton, OnlyARunningLevelIsPausedAndNeverDuringTheMoveBonus) {
    struct Case {
        int state;
        bool moveBonus;
        int after;
        bool logged;
    };
    // An idle level logs the line but keeps its state, so the log alone does not prove a pause.
    // During the move bonus neither happens. A pause already asked for stays as it is.
    for (const Case& c : {Case{GameState::kIdle, false, GameState::kIdle, true},
                          Case{GameState::kPlaying, true, GameState::kPlaying, false},
                          Case{GameState::kPauseRequested, false, GameState::kPauseRequested, true}}) {
        GameScene::STATE_OF_GAME = c.state;
        MoveBonus::flag_movebonus = c.moveBonus;
        // The log keeps the lines of earlier cases, so the search below starts at the first line
        // this tap could have written.
        const std::size_t before = log().lines().size();
        tap(pauseButton());
        director().step(15);  // let the pulse end
        EXPECT_EQ(GameScene::STATE_OF_GAME, c.after) << c.state;
        bool logged = false;
        for (std::size_t i = before; i < log().lines().size(); ++i) logged |= log().lines()[i] == "game paused.";
        EXPECT_EQ(logged, c.logged) << c.state;
    }
}

TEST_F(PauseButton, ATouchBesideTheButtonGoesToTheBoard) {
    GameScene::STATE_OF_GAME = GameState::kPlaying;
    // Moves the touch to x = 385, off the button, so the listener below the HUD must get it.
    tap(pauseButton() + engine::Vec2(-40, 0));
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_EQ(boardTouches_, 1);
    EXPECT_EQ(button_->getNumberOfRunningActions(), 0u);
}

}  // namespace
