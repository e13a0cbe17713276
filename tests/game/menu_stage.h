#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/chp_scene_scroll.h"
#include "app/small_level_scene.h"
#include "app/start_scene.h"
#include "engine/backend/headless/recording_activity.h"
#include "engine/backend/headless/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/audio.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "progress_store.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace gametest {

// The layer of type T in the running scene, or null.
template <class T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The menus as a player meets them: the game started on a 480 × 800 phone over
// the generated assets with the sheets loaded, an empty progress store, an
// activity that records every call and an audio output that records every sound.
class MenuStage : public ::testing::Test {
protected:
    static constexpr const char* kActivity = "com/plumvex/glimmora2/MainActivity";
    static constexpr const char* kClick = "music/msc_button_down.mp3";

    void SetUp() override {
        director().reset();
        baseline_ = engine::Ref::liveCount();
        savedPaths_ = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({GLIMMORA_BUILD_ASSETS});
        relaunch();
        freshAudio();
        activity_ = std::make_shared<engine::RecordingActivity>(kActivity);
        engine::Bridge::instance().setActivity(activity_);
        DataLevel::getEnMusic();
        DataLevel::getEnSound();
    }

    void TearDown() override {
        director().reset();
        engine::Bridge::instance().setActivity(nullptr);
        engine::Audio::instance().setBackend(nullptr);
        engine::Files::instance().setSearchPaths(savedPaths_);
        Flag::flag_en_music = Flag::flag_en_sound = true;
        Flag::scrollPercent = 100;
        Flag::CURRENT_CHARPTER = Flag::CURRENT_CHARPTER_RECORD = 1;
        Flag::Y_button = 0;
        SmallLevelScene::CURRENT_INDEX = 0;
        ChpScene_Scroll::flag_fresh_smalllevel = false;
        EXPECT_EQ(engine::Ref::liveCount(), baseline_);
    }

    static engine::Director& director() { return engine::Director::instance(); }

    // The game started afresh on a device frame of `width` × `height` pixels,
    // with the menu sheets loaded as the preloading scene leaves them.
    static void relaunch(const float width = 480, const float height = 800) {
        director().reset();
        director().setFrameSize(width, height);
        AppDelegate(nullptr).applicationDidFinishLaunching();
        for (const char* sheet : {"glimmora1-num-kivo.plist", "glimmora1-kivo-chp.plist", "glimmora1-kivo-chp2.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }

    // Shows `scene` and lets its entry run.
    static void show(engine::Scene* scene) {
        director().runWithScene(scene);
        director().step(1);
    }

    template <class T>
    static T* running() {
        return runningLayer<T>();
    }

    // The middle of `node` on screen.
    static engine::Vec2 middleOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    static void tap(const engine::Vec2 point) {
        director().injectTouchBegan(0, point);
        director().injectTouchEnded(0, point);
        director().step(1);
    }
    static void tap(const engine::Node* node) { tap(middleOf(node)); }

    // A finger put down at `from` and dragged by `delta` in `moves` even steps,
    // one frame each, then lifted.
    static void drag(const engine::Vec2 from, const engine::Vec2 delta, const int moves = 8) {
        director().injectTouchBegan(0, from);
        director().step(1);
        for (int i = 1; i <= moves; ++i) {
            director().injectTouchMoved(0, from + delta * (static_cast<float>(i) / static_cast<float>(moves)));
            director().step(1);
        }
        director().injectTouchEnded(0, from + delta);
        director().step(1);
    }

    static void back() {
        director().injectKeyReleased(engine::Key::Back);
        director().step(1);
    }

    // A silent output with nothing recorded yet.
    void freshAudio() {
        auto recorder = std::make_unique<engine::RecordingAudio>();
        audio_ = recorder.get();
        engine::Audio::instance().setBackend(std::move(recorder));
    }

    int clicks() const {
        int count = 0;
        for (const engine::AudioEvent& event : audio_->events())
            if (event.kind == engine::AudioEvent::Kind::PlayEffect && event.file == kClick) ++count;
        return count;
    }
    bool musicPlaying() const { return audio_->isBackgroundMusicPlaying(); }
    std::size_t callsTo(const std::string& method) const { return activity_->callsTo(method).size(); }

    ProgressStore store_{ProgressStore::InMemory{}};
    std::shared_ptr<engine::RecordingActivity> activity_;
    engine::RecordingAudio* audio_ = nullptr;  // owned by the audio engine

private:
    std::vector<std::string> savedPaths_;
    std::size_t baseline_ = 0;
};

}  // namespace gametest
