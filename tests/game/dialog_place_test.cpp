/*
 * Checks that the goal, pause and win panels come to rest below the HUD's score bar and inside the
 * screen on six frame sizes. openLevel starts the game afresh for one size and shows level 2-10;
 * the test then moves the scene on by writing GameScene::STATE_OF_GAME and stepping the director.
 * After each change expectUnderTheHud takes the panel from the dialog's static bg and compares its
 * resting box with the sizes in Flag and Art.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_paused.h"
#include "dialogs/dialog_success.h"
#include "dialogs/dialog_target.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/files.h"
#include "menu_stage.h"
#include "play/game_scene.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

// The real level 2-10 with the real art, on the screens the game is made for.
class DialogsOnEveryScreen : public gametest::MenuStage {
protected:
    void TearDown() override {
        // The level numbers are static, so without the reset 2-10 would carry over into the next
        // test.
        GameScene::clearBoard();
        GameScene::GAME_CHARPTER = GameScene::GAME_LEVEL = 1;
        MenuStage::TearDown();
    }

    void openLevel(const engine::Size frame) {
        relaunch(frame.width, frame.height);
        engine::Files::instance().setSearchPaths({GLIMMORA_BUILD_ASSETS, GLIMMORA_ASSETS});
        for (const char* sheet : {"glimmora1-kivo-yuansu.plist", "glimmora1-kivo-border.plist",
                                  "glimmora1-kivo-barrier.plist", "csb_effect1/effect.plist"}) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        }
        // Both numbers are set before createScene(), which takes no level as an argument.
        GameScene::GAME_CHARPTER = 2;
        GameScene::GAME_LEVEL = 10;
        show(GameScene::createScene());
    }

    // A panel's box on screen, where it comes to rest (it slides in sideways or drops in).
    static engine::Rect restingBox(const engine::Node* panel) {
        const engine::Size size = panel->getContentSize();
        const float width = size.width * panel->getScaleX();
        const float height = size.height * panel->getScaleY();
        // x is not read from the panel, which may still be sliding when it is checked; it is taken
        // as centred. y is the panel's own, with half the scaled height on either side.
        return engine::Rect(Flag::WIN_W / 2 - width / 2, panel->getPositionY() - height / 2, width, height);
    }

    static void expectUnderTheHud(const engine::Node* panel, const std::string& name) {
        // An assert in a helper leaves only the helper, so a missing panel is reported and the
        // other dialogs and screens are still checked.
        ASSERT_NE(panel, nullptr) << name;
        const engine::Rect box = restingBox(panel);
        // y grows upwards: with a screen 800 high and a plate of 100 the edge is at 700, and a
        // panel top of up to 704 passes.
        const float hudBottom = Flag::WIN_H - Art::plateHeight();
        EXPECT_LE(box.maxY(), hudBottom + kTouching) << name << ": over the HUD's score bar";
        EXPECT_GE(box.minY(), 0) << name;
        EXPECT_GE(box.minX(), 0) << name;
        EXPECT_LE(box.maxX(), Flag::WIN_W) << name;
    }

    // A panel that only touches the HUD's lower edge counts as clear.
    static constexpr float kTouching = 4;
};

TEST_F(DialogsOnEveryScreen, TheGoalPauseAndWinDialogsRestUnderTheHud) {
    const engine::Size frames[] = {{480, 800}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1440, 3200}, {1536, 2048}};
    for (const engine::Size frame : frames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        openLevel(frame);
        // With a plate of no height the limit would be the top of the screen, and the checks below
        // would say nothing about the HUD.
        ASSERT_GT(Art::plateHeight(), 0);
        expectUnderTheHud(DialogTarget::bg, "goal");

        if (GameScene::dialogTarget) GameScene::dialogTarget->removeFromParent();
        GameScene::STATE_OF_GAME = GameState::kPauseRequested;
        director().step(2);
        expectUnderTheHud(DialogPaused::bg, "pause");

        if (GameScene::dialogPaused) GameScene::dialogPaused->removeFromParent();
        GameScene::STATE_OF_GAME = GameState::kSucceeded;
        director().step(2);
        expectUnderTheHud(DialogSuccess::bg, "win");
    }
}

}  // namespace
