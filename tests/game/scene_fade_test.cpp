/*
 * Puts the title, map, grid and loading scenes through one shared check of their fade-in. Each
 * scene is built, made the running scene and stepped frame by frame, while the veil on top of it
 * is found by its node name and followed from opaque black until it has left the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/chp_scene_scroll.h"
#include "app/loading_scene.h"
#include "app/scene_fade.h"
#include "app/small_level_scene.h"
#include "app/start_scene.h"
#include "menu_stage.h"

namespace {

using SceneChanges = gametest::MenuStage;

engine::Node* veilOf(const engine::Scene* scene) { return scene->getChildByName("scene_fade"); }

// Title, map, grid and loading scene come in out of black in a quarter of a
// second, over the scene that is already there and running.
TEST_F(SceneChanges, TheMenuScenesFadeInOverThemselvesInAQuarterSecond) {
    const std::vector<std::pair<const char*, std::function<engine::Scene*()>>> scenes = {
        {"title", [] { return StartScene::createScene(); }},
        {"map", [] { return ChpScene_Scroll::createScene(); }},
        {"grid", [] { return SmallLevelScene::createScene(); }},
        {"loading", [] { return LoadingScene::createScene(); }},
    };
    // The factories run inside the loop, so a scene is built only when its turn comes.
    for (const auto& [name, make] : scenes) {
        engine::Scene* scene = make();
        director().replaceScene(scene);
        director().step(1);
        ASSERT_EQ(director().getRunningScene(), scene) << name;
        engine::Node* veil = veilOf(scene);
        ASSERT_NE(veil, nullptr) << name;
        EXPECT_EQ(veil->getLocalZOrder(), SceneFade::kVeilZ) << name;
        EXPECT_EQ(scene->getChildren().back(), veil) << name << ": over everything";
        EXPECT_EQ(scene->getChildrenCount(), 2u) << name << ": the scene's layer is there at once";
        EXPECT_EQ(veil->getOpacity(), 255) << name << ": black on the frame the scene came";
        // Six of the fade's fifteen frames at 60 a second, so the opacity must lie strictly
        // between both ends.
        director().step(6);
        EXPECT_LT(veil->getOpacity(), 255) << name << ": fading";
        EXPECT_GT(veil->getOpacity(), 0) << name;
        director().step(9);  // 0.25 s from the scene's first own frame
        // A transparent veil left in the scene would fail here, because it must be removed.
        EXPECT_EQ(veilOf(scene), nullptr) << name << ": gone";
    }
}

}  // namespace
