// The one-time import of the earlier version's progress, read from Java.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layer_loading_data.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "java_activity_fixture.h"
#include "progress_store.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace jnitest {
namespace {

// Eight chapters of 48 levels each.
constexpr int kLevels = 384;

engine::Director& director() { return engine::Director::instance(); }

// Adds to the JNI fixture what a running scene needs: a freshly reset director, the built assets
// on the search path and a window size of 480 by 800.
class Import : public JavaActivity {
protected:
    void SetUp() override {
        JavaActivity::SetUp();
        director().reset();
        engine::Files::instance().setSearchPaths({GLIMMORA_BUILD_ASSETS});
        Flag::WIN_W = 480;
        Flag::WIN_H = 800;
    }
    // Undone in reverse: the scene goes while the bridge still has its activity, which the base
    // class then takes away.
    void TearDown() override {
        director().reset();
        engine::Files::instance().setSearchPaths({});
        JavaActivity::TearDown();
    }

    // Runs the import over an empty scene until it is done, or a bound of frames.
    void runImport() {
        // The resume flag marks the end of the import. It must be unset on entry, or no frame runs
        // at all, and callers assert it afterwards because reaching the 2000-frame bound is not
        // reported here.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(LayerLoadingData::make(), 10);
        director().runWithScene(scene);
        for (int frame = 0; frame < 2000 && !Flag::getResumeFlag(); ++frame) director().step(1);
    }

    // A member, so each test gets its own store before SetUp runs and one test's import cannot be
    // seen by the next.
    ProgressStore store_{ProgressStore::InMemory{}};
};

TEST_F(Import, StoresEachLevelAsJavaReportsItAskingForEveryLevelOnce) {
    // The answer for levels without one of their own, such as 5-5 below.
    activity::answer("getData_Level", 4);
    activity::answer("getData_Level 1 2", 3);
    activity::answer("getData_Level 2 48", 0);
    activity::answer("getData_Level 8 48", 1);
    activity::answer("getData_Level 1 1", 4);  // the first level stays open all the same
    activity::answer("getData_BestScore 1 2", 45678);
    activity::answer("getData_BestScore 8 48", 2000000000);
    const engine::LogCapture quiet;

    runImport();

    ASSERT_TRUE(Flag::getResumeFlag());
    const std::vector<std::string> asked = activity::callsTo("getData_Level");
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(kLevels));
    EXPECT_EQ(asked.front(), "S getData_Level (II)I 1 1");
    // Levels are asked for chapter by chapter: index 100 is 2 * 48 + 4, the fifth level of chapter
    // 3.
    EXPECT_EQ(asked[100], "S getData_Level (II)I 3 5");
    EXPECT_EQ(asked.back(), "S getData_Level (II)I 8 48");
    EXPECT_EQ(activity::callsTo("getData_BestScore").size(), static_cast<std::size_t>(kLevels));

    // The fallback of -1 is no value Java reported, so a level that was not stored would show. A
    // stored 0, as for 2-48, stays distinct from that.
    EXPECT_EQ(DataLevel::getLevelData(1, 2, -1), 3);
    EXPECT_EQ(DataLevel::getLevelData(2, 48, -1), 0);
    EXPECT_EQ(DataLevel::getLevelData(8, 48, -1), 1);
    EXPECT_EQ(DataLevel::getLevelData(5, 5, -1), 4);
    EXPECT_EQ(DataLevel::getLevelData(1, 1, -1), 0);
    EXPECT_EQ(DataLevel::getBestScore(1, 2), 45678);
    EXPECT_EQ(DataLevel::getBestScore(8, 48), 2000000000);
    EXPECT_EQ(DataLevel::getBestScore(3, 3), 0);
}

// Java would answer 2 if it did not throw, so the 4 found below can only be the game's own
// default; 1-1 has the default 0.
TEST_F(Import, AThrowingActivityLeavesTheLevelsAsTheGameDefaultsThem) {
    activity::answer("getData_Level", 2);
    activity::answer("getData_BestScore", 500);
    activity::throwFrom("getData_Level");
    const engine::LogCapture quiet;

    runImport();

    ASSERT_TRUE(Flag::getResumeFlag());
    EXPECT_EQ(DataLevel::getLevelData(1, 1, -1), 0);
    EXPECT_EQ(DataLevel::getLevelData(1, 2, -1), 4);
    EXPECT_EQ(DataLevel::getLevelData(7, 30, -1), 4);
    EXPECT_EQ(DataLevel::getBestScore(7, 30), 500) << "the other half of a level still comes over";
}

}  // namespace
}  // namespace jnitest
