/*
 * Gives dialog tests a world of their own: picture files, a progress store, a fake activity and
 * known flags, set up before each test and taken down after it. SetUp starts the base stage first
 * and adds its parts on top, and TearDown drops the store and the pictures only after the base
 * stage has ended. The touch helpers step the director themselves, so a test that counts frames
 * has to include them.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/recording_activity.h"
#include "engine/core/director.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "progress_store.h"
#include "turn_stage.h"

namespace gametest {

using PictureSizes = std::map<std::string, engine::Size>;

// Whole levels with dialogs: the dialogs' pictures (header-only PNGs, as
// headless only their sizes matter) in a folder of the test's own on the
// search path, a progress store of the test's own and a fake activity that
// answers the level and advertisement calls.
class DialogStage : public TurnStage {
protected:
    static constexpr const char* kActivity = "com/plumvex/glimmora2/MainActivity";

    // Keeps pointers, not copies: the size maps must be non-null and still exist when SetUp reads
    // them.
    DialogStage(std::string folderPrefix, std::vector<const PictureSizes*> pictures)
        : folderPrefix_(std::move(folderPrefix)), pictureSizes_(std::move(pictures)) {}

    void SetUp() override {
        TurnStage::SetUp();
        // Process id and test name keep test programs running side by side apart; what an aborted
        // run left under the same name is cleared first.
        pictures_ = std::filesystem::temp_directory_path() /
                    (folderPrefix_ + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(pictures_);
        std::filesystem::create_directories(pictures_);
        for (const PictureSizes* sizes : pictureSizes_)
            for (const auto& [file, size] : *sizes) writePngHeader(pictures_ / file, size);
        std::vector<std::string> paths = engine::Files::instance().searchPaths();
        paths.push_back(pictures_.string());
        engine::Files::instance().setSearchPaths(paths);
        store_ = std::make_unique<ProgressStore>(ProgressStore::InMemory{});
        activity_ = std::make_shared<engine::RecordingActivity>(kActivity);
        // (II)V is JNI's way of writing two ints in and nothing out. Tests that want the native
        // layout add their own answer for ad_on_win or ad_on_fail.
        for (const char* method : {"level_start", "level_win", "level_fail"}) activity_->answer(method, "(II)V", {});
        for (const char* method : {"ShowPopAd_New_End", "submitScore"}) activity_->answer(method, "(I)V", {});
        activity_->answer("native_hide", "()V", {});
        engine::Bridge::instance().setActivity(activity_);
        // These are statics that outlive a test, so each test starts from known values.
        Flag::flag_en_music = true;
        Flag::flag_has_native = false;
        Flag::flag_has_pop = false;
        Flag::Y_button = 0;
    }

    void TearDown() override {
        GameScene::listOfRunningNodes.clear();
        engine::Bridge::instance().setActivity(nullptr);
        Flag::flag_has_native = false;
        Flag::flag_has_pop = false;
        Flag::Y_button = 0;
        TurnStage::TearDown();
        store_.reset();
        std::filesystem::remove_all(pictures_);
    }

    // Press and release carry the same id, 7, which makes them one touch.
    static void press(const engine::Vec2 point) {
        engine::Director::instance().injectTouchBegan(7, point);
        engine::Director::instance().step(1);
    }
    static void release(const engine::Vec2 point) {
        engine::Director::instance().injectTouchEnded(7, point);
        engine::Director::instance().step(1);
    }
    // Takes two frames, one for the press and one for the release.
    static void tapAt(const engine::Vec2 point) {
        press(point);
        release(point);
    }
    static void steps(int frames) { engine::Director::instance().step(frames); }

    // The middle of a node, on the screen.
    static engine::Vec2 middleOf(const engine::Node* node) {
        // Goes through the parents' place and scale as they are now, so on a sliding panel the
        // point is out of date a frame later.
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    void removePicture(const std::string& file) const { std::filesystem::remove(pictures_ / file); }

    std::unique_ptr<ProgressStore> store_;
    std::shared_ptr<engine::RecordingActivity> activity_;

private:
    const std::string folderPrefix_;
    const std::vector<const PictureSizes*> pictureSizes_;
    std::filesystem::path pictures_;
};

}  // namespace gametest
