/*
 * Runs the import that copies the progress of 384 levels from the activity's bridge into the
 * settings, and checks its order, result, bar and touch blocking. A recording activity answers
 * getData_Level and getData_BestScore with values computed from chapter and level, so each stored
 * number can be checked against its source. The tests measure progress by the number of
 * getData_Level calls made so far and step the director until that number is reached. showImport()
 * has to come first, as it creates the layer and takes a reference to its bar.
 */
#include "app/layer_loading_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/backend/headless/recording_activity.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/widgets/progress_timer.h"
#include "progress_store.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace {

constexpr const char* kActivity = "com/plumvex/glimmora2/MainActivity";
// Eight chapters of 48 levels each.
constexpr int kLevels = 384;
constexpr int kHoldFrames = 18;  // 0.3 s of the full bar

// What the earlier version kept: every record kind, 4 (locked) for the first level included.
int oldRecord(const int chapter, const int level) { return (chapter * 3 + level) % 5; }
// Different for every level, for example 30012 for 3-12, so a score stored under the wrong level
// is noticed.
int oldBest(const int chapter, const int level) { return chapter * 10000 + level; }

engine::Director& director() { return engine::Director::instance(); }

// A scene whose lower layer counts the touches that reach it, with the import above.
class ImportStage : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        // Taken after the reset, so nodes left from an earlier scene do not enter the count that
        // TearDown compares with.
        baseline_ = engine::Ref::liveCount();
        engine::Files::instance().setSearchPaths({GLIMMORA_BUILD_ASSETS});
        Flag::WIN_W = 480;
        Flag::WIN_H = 800;
        activity_ = std::make_shared<engine::RecordingActivity>(kActivity);
        // The signature stands for two ints in and one int out; the arguments are chapter, then
        // level.
        activity_->answerWith("getData_Level", "(II)I", [](const engine::BridgeCall& call) {
            return std::optional<engine::BridgeValue>(oldRecord(call.args.at(0), call.args.at(1)));
        });
        activity_->answerWith("getData_BestScore", "(II)I", [](const engine::BridgeCall& call) {
            return std::optional<engine::BridgeValue>(oldBest(call.args.at(0), call.args.at(1)));
        });
        engine::Bridge::instance().setActivity(activity_);
    }
    void TearDown() override {
        // This reference has to go before the live count is taken, or the bar would be reported as
        // a leak.
        bar_ = nullptr;
        director().reset();
        engine::Bridge::instance().setActivity(nullptr);
        engine::Files::instance().setSearchPaths({});
        EXPECT_EQ(engine::Ref::liveCount(), baseline_);
    }

    void showImport() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* below = engine::Layer::create();
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            ++touchesBelow_;
            return true;
        };
        below->addTouchListener(listener);
        scene->addChild(below);
        // Placed above the counting layer, so a touch reaches that layer only if the import lets
        // it through.
        scene->addChild(LayerLoadingData::make(), 10);
        // Holds the bar beyond the life of its layer, so tests can still read it once the static
        // handle has been cleared.
        bar_ = engine::RefPtr<engine::ProgressTimer>(LayerLoadingData::prog_timer);
        director().runWithScene(scene);
    }

    void tap() {
        director().injectTouchBegan(0, engine::Vec2(240, 400));
        director().injectTouchEnded(0, engine::Vec2(240, 400));
        director().step(1);
    }

    // The import asks once per level, which makes the number of calls the number of levels begun.
    int levelsAsked() const { return static_cast<int>(activity_->callsTo("getData_Level").size()); }

    // Frames until `levels` levels have been copied (a tick is shorter than a frame).
    void stepUntilCopied(const int levels) {
        // The frame limit ends the loop if the import stalls; the caller's own check then fails
        // instead of the test hanging.
        for (int frame = 0; frame < 1000 && levelsAsked() < levels; ++frame) director().step(1);
    }

    // Searches only the direct children of the running scene, where showImport() puts the layer;
    // with no scene running the answer is false.
    static bool importIsUp() {
        engine::Scene* scene = director().getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<LayerLoadingData*>(child)) return true;
        return false;
    }

    ProgressStore store_{ProgressStore::InMemory{}};
    std::shared_ptr<engine::RecordingActivity> activity_;
    engine::RefPtr<engine::ProgressTimer> bar_;
    int touchesBelow_ = 0;
    std::size_t baseline_ = 0;
};

TEST_F(ImportStage, CopiesEveryLevelOnceInOrderAsReportedAndMarksTheImportLast) {
    showImport();
    stepUntilCopied(kLevels - 1);
    // The loop stops at the first frame with at least 383 calls. If that frame had copied the last
    // level too, the unfinished state checked below could no longer be seen.
    ASSERT_EQ(levelsAsked(), kLevels - 1);
    EXPECT_FALSE(Flag::getResumeFlag()) << "the import is marked done only after its last level";
    EXPECT_TRUE(importIsUp());

    stepUntilCopied(kLevels);
    // Runs well past the end of the import, so a timer that kept going would show up as extra
    // calls.
    director().step(120);
    const std::vector<engine::BridgeCall> asked = activity_->callsTo("getData_Level");
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(kLevels)) << "nothing is copied twice";
    for (int index = 0; index < kLevels; ++index) {
        // Index 0 is 1-1, 47 is 1-48, 48 is 2-1 and 383 is 8-48.
        EXPECT_EQ(asked[index].args, (std::vector<int>{index / 48 + 1, index % 48 + 1}));
    }
    EXPECT_TRUE(Flag::getResumeFlag());
    EXPECT_TRUE(LayerLoadingData::flag_update_over);

    for (int chapter = 1; chapter <= 8; ++chapter) {
        for (int level = 1; level <= 48; ++level) {
            // Reads the setting itself with -1 as its default, so a level that was never written
            // cannot pass. getLevelData would not do here, as it does not hand back the stored 4
            // of the first level.
            EXPECT_EQ(engine::Settings::instance().getInt(DataLevel::levelKey(chapter, level), -1),
                      oldRecord(chapter, level))
                << chapter << "-" << level;
            EXPECT_EQ(DataLevel::getBestScore(chapter, level), oldBest(chapter, level));
        }
    }
    ASSERT_EQ(oldRecord(1, 1), 4);
    EXPECT_EQ(DataLevel::getLevelData(1, 1, 4), 0) << "an imported 4 must not lock the game's first level";
}

TEST_F(ImportStage, OverwritesExistingRecordsEvenWithLowerOnes) {
    DataLevel::setLevelData(1, 2, 3);  // reported as 3, stays
    DataLevel::setLevelData(1, 3, 3);  // reported as 4
    DataLevel::setBestScore(1, 3, 999999);
    showImport();
    stepUntilCopied(kLevels);
    // For 1-3 the bridge answers (3 + 3) % 5 = 1 and a best of 10003, both lower than the 3 and
    // 999999 stored before.
    EXPECT_EQ(DataLevel::getLevelData(1, 3, 4), oldRecord(1, 3));
    EXPECT_EQ(DataLevel::getBestScore(1, 3), oldBest(1, 3));
}

// The bar fills with the import: full when the last level is copied, and
// shown full a moment before the layer goes.
TEST_F(ImportStage, TheBarFillsWithTheImportAndShowsFullBeforeTheLayerGoesWithItsHandle) {
    showImport();
    ASSERT_TRUE(bar_);
    EXPECT_EQ(bar_->getPercentage(), 0);
    EXPECT_EQ(bar_->getMidpoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(bar_->getBarChangeRate(), engine::Vec2(1, 0));
    stepUntilCopied(100);
    // After 100 levels the bar stands at 100 / 384, about 26 percent.
    EXPECT_FLOAT_EQ(bar_->getPercentage(), 100.0f / kLevels * 100);

    stepUntilCopied(kLevels);
    EXPECT_FLOAT_EQ(bar_->getPercentage(), 100);
    EXPECT_TRUE(Flag::getResumeFlag()) << "done as the last level is copied";
    // Sixteen frames into the hold the layer must still be there, and after three more, nineteen
    // in all, it must be gone. That leaves a little room around the 18 frames for where the last
    // tick fell.
    director().step(kHoldFrames - 2);
    EXPECT_TRUE(importIsUp()) << "the full bar shows";
    EXPECT_NE(LayerLoadingData::prog_timer, nullptr);
    director().step(3);
    EXPECT_FALSE(importIsUp());
    EXPECT_EQ(LayerLoadingData::prog_timer, nullptr) << "the handle must not outlive the bar";
}

// A record outside 0..4 would take the level's icon away and block the way on
// for good: it is stored as an open level, with one line saying so.
TEST_F(ImportStage, ARecordNoLevelCanHaveIsStoredAsOpen) {
    activity_->answerWith("getData_Level", "(II)I", [](const engine::BridgeCall& call) {
        const int level = call.args.at(1);
        // In chapter 1, levels 5 and 6 get values just outside what is allowed or beyond, 7 and 8
        // get the valid 4 and 3, and the rest get 0. Other chapters answer 4.
        const int record = level == 5 ? 7 : level == 6 ? -1 : level == 7 ? 4 : level == 8 ? 3 : 0;
        return std::optional<engine::BridgeValue>(call.args.at(0) == 1 ? record : 4);
    });
    engine::LogCapture log;
    showImport();
    stepUntilCopied(kLevels);
    const std::vector<std::pair<int, int>> stored = {{5, 0}, {6, 0}, {7, 4}, {8, 3}, {9, 0}};
    for (const auto& [level, record] : stored) {
        // The default is -9 because -1 is one of the reported records and would hide a raw copy.
        EXPECT_EQ(engine::Settings::instance().getInt(DataLevel::levelKey(1, level), -9), record) << level;
    }
    EXPECT_TRUE(log.contains("import: level 1-5 had record 7, stored as 0"));
    EXPECT_TRUE(log.contains("import: level 1-6 had record -1, stored as 0"));
    int lines = 0;
    // rfind with position 0 matches only at the start of a line, so this counts lines that begin
    // with the prefix.
    for (const std::string& line : log.lines()) lines += line.rfind("import: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 2) << "one line per such record";
}

TEST_F(ImportStage, TouchesBelowAreSwallowedUntilTheImportIsDone) {
    showImport();
    director().step(1);
    tap();
    stepUntilCopied(200);
    tap();
    EXPECT_EQ(touchesBelow_, 0);
    stepUntilCopied(kLevels);
    // The layer blocks touches through the hold of the full bar as well, so the last tap waits
    // until that is over.
    director().step(kHoldFrames);
    tap();
    EXPECT_EQ(touchesBelow_, 1);
}

TEST_F(ImportStage, AnImportCutShortStartsAgainFromTheFirstLevel) {
    showImport();
    stepUntilCopied(150);
    director().reset();  // the app closed
    EXPECT_FALSE(Flag::getResumeFlag());
    EXPECT_EQ(LayerLoadingData::prog_timer, nullptr);

    // Without this the 150 old calls would end the wait for the first level at once, and front()
    // would show the first run's call.
    activity_->clearCalls();
    bar_ = nullptr;
    showImport();
    stepUntilCopied(1);
    const std::vector<engine::BridgeCall> asked = activity_->callsTo("getData_Level");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().args, (std::vector<int>{1, 1}));
    // The counter rises by 2 per level and must start from zero again; carried over from the first
    // run it would already stand near 300. Comparing with the calls made allows for a frame that
    // copies more than one level.
    EXPECT_EQ(LayerLoadingData::prog_val, 2 * static_cast<int>(asked.size()));
}

}  // namespace
