/*
 * Checks how long the loading scene stays up before the level starts, and when the native
 * advertisement goes away. The fixture writes level 2-5, launches the application with no scene
 * running, then names that level in the static fields of GameScene. Each test puts the loading
 * scene up itself and steps the director by hand, finding the current layer by its type, so time
 * is counted in frames and not by a clock. TearDown takes the activity away and clears the
 * advertisement flag, both of which are global.
 */
#include "app/loading_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/recording_activity.h"
#include "engine/core/actions.h"
#include "engine/services/bridge.h"
#include "play_stage.h"

namespace {

constexpr const char* kActivity = "com/plumvex/glimmora2/MainActivity";
constexpr int kDelayFrames = 90;  // 1.5 s at 60 frames a second

engine::Director& director() { return engine::Director::instance(); }

// Tries only the direct children of the running scene, and the first match wins. Null means that
// no scene is running or that none of its children is a T.
template <class T>
T* runningLayer() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

class LoadingStage : public gametest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        activity_ = std::make_shared<engine::RecordingActivity>(kActivity);
        engine::Bridge::instance().setActivity(activity_);
        writeLevel(2, 5, gametest::LevelText());
        launch();
        GameScene::GAME_CHARPTER = 2;
        GameScene::GAME_LEVEL = 5;
    }
    // The game started afresh, with nothing running yet.
    void launch() {
        GameScene::clearBoard();
        director().reset();
        director().setFrameSize(480, 800);
        AppDelegate(nullptr).applicationDidFinishLaunching();
        gametest::registerBoardFrames();
    }
    void TearDown() override {
        engine::Bridge::instance().setActivity(nullptr);
        Flag::flag_has_native = false;
        PlayStage::TearDown();
    }

    // Frames from the first one that ends with the loading scene up to the one
    // that ends with the level; -1 when either never comes.
    static int framesShown() {
        int shownAt = -1;
        // The look comes before the step, so `frame` is the number of steps already taken: loading
        // first seen at 3 and the level at 93 gives 90.
        for (int frame = 0; frame < 400; ++frame) {
            if (shownAt < 0 && runningLayer<LoadingScene>()) shownAt = frame;
            // A level that turns up without a loading layer before it gives -1, so skipping the
            // loading scene cannot pass for a short delay.
            if (runningLayer<GameScene>()) return shownAt < 0 ? -1 : frame - shownAt;
            director().step(1);
        }
        return -1;
    }

    std::shared_ptr<engine::RecordingActivity> activity_;
};

struct Opener {
    const char* who;
    std::function<void()> open;
};

engine::Scene* plainScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    return scene;
}

TEST_F(LoadingStage, TheLevelStartsOneAndAHalfSecondsAfterTheLoadingScreenShowsWhoeverOpensIt) {
    const Opener openers[] = {
        {"the first scene", [] { director().runWithScene(LoadingScene::createScene()); }},
        {"a scene change between frames",
         [] {
             director().runWithScene(plainScene());
             director().step(3);
             director().replaceScene(LoadingScene::createScene());
         }},
        {"a dialog's callback in the middle of a frame",
         [] {
             director().runWithScene(plainScene());
             engine::Node* layer = director().getRunningScene()->getChildren().front();
             // At 60 frames a second, 0.2 s puts the scene change about 12 frames in, from inside
             // a running action.
             layer->runAction(engine::Sequence::create(engine::DelayTime::create(0.2), engine::CallFunc::create([] {
                                                           director().replaceScene(LoadingScene::createScene());
                                                       })));
         }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.who);
        const engine::LogCapture captured;
        // The opener before this one left its level running, and each opener calls runWithScene on
        // a fresh director.
        launch();
        opener.open();
        EXPECT_EQ(framesShown(), kDelayFrames);
        EXPECT_TRUE(captured.contains("This Is GameScene. 2-5")) << "the level the caller chose";
    }
}

TEST_F(LoadingStage, TheNativeAdvertisementShowsWhileLoadingAndIsHiddenWhenTheLevelStarts) {
    activity_->answer("ad_on_loading", "()Z", true);
    activity_->answer("native_hide", "()V", {});
    director().runWithScene(LoadingScene::createScene());
    EXPECT_TRUE(Flag::flag_has_native);
    // Stops at 89 frames, one short of the delay, so the single step below must be the one that
    // starts the level.
    director().step(kDelayFrames - 1);
    EXPECT_TRUE(Flag::flag_has_native);
    EXPECT_TRUE(activity_->callsTo("native_hide").empty());
    director().step(1);
    EXPECT_FALSE(Flag::flag_has_native);
    EXPECT_EQ(activity_->callsTo("native_hide").size(), 1u);
    EXPECT_NE(runningLayer<GameScene>(), nullptr);
}

}  // namespace
