/*
 * Calls the game's wrappers in ADUtil and Flag and checks that the installed DesktopActivity
 * answers them through engine::Bridge. Results come back as return values, as cleared flags, or as
 * log lines: the activity writes "activity:" lines and a failed lookup writes a "bridge:" line. A
 * LogCapture therefore has to exist before the calls it judges.
 */
#include <gtest/gtest.h>

#include <memory>

#include "desktop/desktop_activity.h"
#include "engine/services/bridge.h"
#include "engine/services/log.h"
#include "services/ad_util.h"
#include "state/flag.h"

namespace {

using desktop::DesktopActivity;

// The game's own wrappers talk to the desktop activity through the bridge, as
// they do in the window.
class DesktopActivityCalls : public ::testing::Test {
protected:
    void install(bool offerVideo) {
        // The callback holds a pointer to this fixture, which is why TearDown takes the activity
        // off the process-wide bridge again.
        engine::Bridge::instance().setActivity(std::make_shared<DesktopActivity>(offerVideo, [this] { ++exits_; }));
    }
    void TearDown() override { engine::Bridge::instance().setActivity(nullptr); }

    int exits_ = 0;
};

TEST_F(DesktopActivityCalls, AnswersEveryMethodTheGameCallsWithoutAdsOrOldData) {
    install(false);
    engine::LogCapture log;
    // Both flags start as true, so finding them false below shows that the calls cleared them.
    Flag::flag_has_native = true;
    Flag::flag_has_pop = true;

    EXPECT_FALSE(ADUtil::ad_on_loading());
    EXPECT_FALSE(ADUtil::ad_on_paused_X());
    EXPECT_FALSE(ADUtil::ad_on_win());
    EXPECT_FALSE(ADUtil::ad_on_fail());
    EXPECT_FALSE(Flag::flag_has_native);
    EXPECT_FALSE(Flag::flag_has_pop);
    EXPECT_FALSE(ADUtil::can_PlayVideo());
    EXPECT_EQ(Flag::getData_1_1(), 0) << "no data of an earlier version";
    EXPECT_EQ(Flag::get_Y_Button(), 0);
    EXPECT_EQ(Flag::getData_Level(1, 1), 0);
    EXPECT_EQ(Flag::getData_Level(3, 12), 4);
    EXPECT_EQ(Flag::getData_BestScore(1, 1), 0);
    ADUtil::level_start(2, 5);
    ADUtil::level_win(2, 5);
    ADUtil::level_fail(2, 5);
    ADUtil::Show_1_end(0);
    ADUtil::native_hide();
    ADUtil::submitScore(1234);
    ADUtil::rank();
    ADUtil::rate();
    ADUtil::play_Video();

    EXPECT_FALSE(log.contains("bridge:")) << "every call found its method";
    EXPECT_TRUE(log.contains("activity: level_win 2-5"));
    EXPECT_TRUE(log.contains("activity: submitScore 1234"));
    EXPECT_TRUE(log.contains("activity: rate"));
    EXPECT_TRUE(log.contains("activity: rank"));
    EXPECT_EQ(exits_, 0);
}

TEST_F(DesktopActivityCalls, OffersAVideoOnlyWhenAskedAndExitsOnMyExit) {
    install(true);
    EXPECT_TRUE(ADUtil::can_PlayVideo());
    ADUtil::MyExit();
    EXPECT_EQ(exits_, 1);
}

TEST_F(DesktopActivityCalls, LeavesOtherClassesAndSignaturesUnanswered) {
    install(true);
    engine::LogCapture log;
    EXPECT_FALSE(engine::Bridge::instance().callStaticBool("org/other/Activity", "can_PlayVideo", "()Z", {}, false));
    // The class and the method name are right here and just the signature differs. The activity's
    // own answer is 0, as the first test shows, so getting 7 proves that the caller's fallback
    // came back.
    EXPECT_EQ(engine::Bridge::instance().callStaticInt(ADUtil::kActivityClass, "getData_1_1", "()Z", {}, 7), 7);
    EXPECT_TRUE(log.contains("bridge: no method can_PlayVideo()Z in org/other/Activity"));
}

}  // namespace
