/*
 * Opens one level and checks what its set-up leaves on the screen, then how play begins. The
 * fixture writes the level file and prepares the pictures before a test opens the level. One test
 * inspects the labels, goal panel and goal dialog while the state is still kIdle; the other steps
 * the director, touches the screen and waits for kPlaying. Much of what they check lives in static
 * members, so tear-down has to reset what a test changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/dialog_target.h"
#include "engine/core/director.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_timer.h"
#include "hud_art.h"
#include "labels/label_move_time.h"
#include "labels/label_score.h"
#include "labels/label_target.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

using gametest::LevelText;

// A level opened the way the game opens it, with the HUD's picture files.
class LevelHud : public gametest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        art_ = std::make_unique<gametest::HudArt>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Two goals are above zero, 8 for c1 and 2 for the king; the panel must have an icon for
        // both.
        writeLevel(2, 5,
                   LevelText().target("(mode:M)__(num:24)__(score:5000)__(color:5)__(brick:y)__(f0:0,f1:0,())__"
                                      "(c0:0,c1:8,c2:0,c3:0)__(cream:0)__(king:2)"));
    }
    void TearDown() override {
        // Static, and true once the dialog has been touched away, while the set-up test expects
        // false.
        DialogTarget::flag_over = false;
        PlayStage::TearDown();
        // Released after the base tear-down, the reverse of the order in SetUp().
        art_.reset();
    }

    template <class T>
    static T* childOf(engine::Node* parent) {
        // Looks at direct children only and returns the first of type T, or null if there is none.
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    std::unique_ptr<gametest::HudArt> art_;
};

TEST_F(LevelHud, TheSetUpBuildsTheHudAndTheGoalPanelAndOpensTheGoalDialog) {
    GameScene* layer = open(2, 5);
    ASSERT_NE(layer, nullptr);
    for (const char* step : {"the heads-up display", "the goal panel (LabelTarget)", "the goal dialog (DialogTarget)"}) {
        EXPECT_FALSE(log().contains(std::string("set-up: ") + step + " is not there yet; skipped")) << step;
    }
    const LabelMoveTime* moves = childOf<LabelMoveTime>(layer->layerBackground);
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->getText()->getString(), "24");
    EXPECT_NE(childOf<LabelScore>(layer->layerBackground), nullptr);
    ASSERT_NE(GameScene::progTimer, nullptr);
    EXPECT_EQ(GameScene::progTimer->getParent(), layer->layerBackground);

    const LabelTarget* panel = childOf<LabelTarget>(layer->layerBackground);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Flag::p_Target, panel->getPosition());
    EXPECT_NE(panel->getIcon(LabelTarget::kCandy1), nullptr);
    EXPECT_NE(panel->getIcon(LabelTarget::kKing), nullptr);
    EXPECT_EQ(panel->getNumTarget(), 2);

    ASSERT_NE(GameScene::dialogTarget, nullptr);
    EXPECT_EQ(GameScene::dialogTarget->getParent(), GameScene::layerPaused);
    EXPECT_NE(DialogTarget::bg, nullptr);
    EXPECT_FALSE(DialogTarget::flag_over);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
}

TEST_F(LevelHud, PlayStartsWhenTheGoalDialogIsTouchedAway) {
    open(2, 5);
    engine::Director& director = engine::Director::instance();
    director.step(30);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle) << "the level waits for the player";
    director.injectTouchBegan(1, engine::Vec2(240, 300));
    director.step(1);
    // The state changes on the tenth step after the touch: 1 and 8 steps leave it kIdle, one more
    // starts play. Changing the dialog's closing time means changing these counts.
    director.step(8);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
    director.step(1);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_EQ(GameScene::dialogTarget, nullptr);
    EXPECT_TRUE(DialogTarget::flag_over);
    EXPECT_EQ(GameScene::layerPaused->getChildrenCount(), 0u);
    // Lifted only after the checks, so the start of the touch alone must close the dialog.
    director.injectTouchEnded(1, engine::Vec2(240, 300));
    director.step(1);
}

}  // namespace
