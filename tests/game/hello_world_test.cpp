/*
 * Launches the app with the preloader as its first scene and watches it load sprite sheets and
 * sounds until the title scene appears. The tests step the director one frame at a time and
 * compare the state before and after each step: one checks the frame of every load, the other that
 * the sheets' frames are in the cache by the time the title runs. The recorder supplies the list
 * of preloaded sounds.
 */
#include "app/hello_world.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/start_scene.h"
#include "engine/backend/headless/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/property_list.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/audio.h"
#include "engine/services/files.h"
#include "progress_store.h"

namespace {

engine::Director& director() { return engine::Director::instance(); }

// Looks only at the direct children of the running scene and returns the first of type T, or null
// if there is no such child or no scene.
template <class T>
T* runningLayer() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The frame names a sheet lists.
std::vector<std::string> framesOf(const std::string& sheet) {
    // A sheet that cannot be parsed, or has no frames entry, gives an empty list; the caller has
    // to check for that.
    const std::optional<engine::PlistValue> plist = engine::parsePropertyList(engine::Files::instance().readText(sheet));
    const engine::PlistValue* frames = plist ? plist->find("frames") : nullptr;
    std::vector<std::string> names;
    if (frames)
        for (const auto& [name, frame] : frames->entries()) names.push_back(name);
    return names;
}

// The game launched as on the phone, on the build's generated art.
class Preloading : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        engine::Files::instance().setSearchPaths({GLIMMORA_BUILD_ASSETS, GLIMMORA_ASSETS});
        auto recorder = std::make_unique<engine::RecordingAudio>();
        audio_ = recorder.get();
        engine::Audio::instance().setBackend(std::move(recorder));
        director().setFrameSize(1080, 1920);
        // The delegate is a temporary and is gone after this statement; from here on the tests
        // reach the game through the director alone.
        AppDelegate([] { return HelloWorld::createScene(); }).applicationDidFinishLaunching();
    }
    void TearDown() override {
        // The scenes go first, while the recorder is still installed. After the next line audio_
        // points to nothing usable.
        director().reset();
        engine::Audio::instance().setBackend(nullptr);
        engine::Files::instance().setSearchPaths({});
    }

    std::vector<std::string> preloaded() const {
        std::vector<std::string> files;
        for (const engine::AudioEvent& event : audio_->events())
            if (event.kind == engine::AudioEvent::Kind::PreloadEffect) files.push_back(event.file);
        return files;
    }

    // A member, so it exists before SetUp launches the app and outlasts TearDown.
    ProgressStore store_{ProgressStore::InMemory{}};
    engine::RecordingAudio* audio_ = nullptr;
};

TEST_F(Preloading, SheetsLoadEveryFifthFrameFromTheFifteenthThenSoundsEveryFrameThenTheTitleThirtyFramesLater) {
    HelloWorld* preloader = runningLayer<HelloWorld>();
    ASSERT_NE(preloader, nullptr);
    // The loop still asks the preloader for its count after the step that brings the title, when
    // the scene may already have let go of it.
    engine::RefPtr<HelloWorld> keep(preloader);
    std::map<int, std::string> sheetFrames, soundFrames;
    int titleFrame = -1;
    for (int frame = 1; frame <= 200 && titleFrame < 0; ++frame) {
        const int sheets = preloader->loadedSheets();
        const std::size_t sounds = preloaded().size();
        director().step(1);
        // The count from before the step is also the index of the sheet loaded in it: with 2
        // loaded before, the new one is sheets()[2].
        if (preloader->loadedSheets() > sheets) sheetFrames[frame] = preloader->sheets()[sheets];
        if (preloaded().size() > sounds) soundFrames[frame] = preloaded().back();
        if (runningLayer<StartScene>()) titleFrame = frame;
    }
    const std::map<int, std::string> expectedSheets = {
        {15, "glimmora1-kivo-yuansu.plist"},  {20, "glimmora1-kivo-border.plist"}, {25, "glimmora1-num-kivo.plist"},
        {30, "glimmora1-kivo-barrier.plist"}, {35, "glimmora1-kivo-chp.plist"},    {40, "glimmora1-kivo-chp2.plist"},
        {45, "csb_effect1/effect.plist"},
    };
    EXPECT_EQ(sheetFrames, expectedSheets);
    const std::vector<std::string> sounds = {
        "music/msc_bomb_blast.mp3", "music/msc_boomcommon.mp3", "music/msc_boxmove.mp3", "music/msc_button_down.mp3",
        "music/msc_candymake.mp3",  "music/msc_fail.mp3",       "music/msc_hengshu.mp3", "music/msc_great.mp3",
        "music/msc_movebonus.mp3",  "music/msc_virusboom.mp3",  "music/msc_brick.mp3",
    };
    std::map<int, std::string> expectedSounds;
    // The sounds follow directly on the last sheet at frame 45: the first at 46, the eleventh at
    // 46 + 10 = 56. The title comes 30 frames later, at 86.
    for (int index = 0; index < 11; ++index) expectedSounds[46 + index] = sounds[index];
    EXPECT_EQ(soundFrames, expectedSounds);
    EXPECT_EQ(titleFrame, 56 + 30);
}

TEST_F(Preloading, EveryFrameOfEverySheetIsThereBeforeTheTitleIsMade) {
    std::vector<std::string> sheets;
    for (int frame = 0; frame < 200 && !runningLayer<StartScene>(); ++frame) {
        // Copied on every round, because the preloader can no longer be found once the title is
        // running.
        if (HelloWorld* preloader = runningLayer<HelloWorld>()) sheets = preloader->sheets();
        director().step(1);
    }
    // The loop also ends after 200 frames without a title, and this tells the two endings apart.
    ASSERT_NE(runningLayer<StartScene>(), nullptr);
    ASSERT_EQ(sheets.size(), 7u);
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    for (const std::string& sheet : sheets) {
        const std::vector<std::string> frames = framesOf(sheet);
        // With an empty list the loop below would check nothing and pass.
        EXPECT_FALSE(frames.empty()) << sheet << " has no frames among the assets";
        for (const std::string& frame : frames) EXPECT_TRUE(cache.hasFrame(frame)) << frame << " of " << sheet;
    }
}

}  // namespace
