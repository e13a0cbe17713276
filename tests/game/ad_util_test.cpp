/*
 * Checks the calls that ADUtil and Flag make through the engine's bridge to the Android activity,
 * with a recording activity in the place of a real one. A test first scripts the answers, then
 * runs a wrapper, then reads back either the recorded calls or the flags the wrapper left behind.
 * The bridge and the flags are shared by the whole process, so the fixture resets them around each
 * test. A parameterized fixture runs the same wrappers with nobody to answer and pins the values
 * the game then falls back to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/recording_activity.h"
#include "engine/services/bridge.h"
#include "play/game_scene.h"
#include "services/ad_util.h"
#include "state/flag.h"

namespace {

constexpr const char* kActivity = "com/plumvex/glimmora2/MainActivity";

class ActivityCalls : public ::testing::Test {
protected:
    // The new activity has no answers yet, so a test must register the ones it needs before it
    // calls a wrapper.
    void SetUp() override {
        activity_ = std::make_shared<engine::RecordingActivity>(kActivity);
        engine::Bridge::instance().setActivity(activity_);
        Flag::flag_has_native = false;
        Flag::flag_has_pop = false;
    }
    // The bridge singleton and the static flags outlive the fixture. Without this reset, a later
    // test in the same process would start with this test's activity or flags.
    void TearDown() override {
        engine::Bridge::instance().setActivity(nullptr);
        Flag::flag_has_native = false;
        Flag::flag_has_pop = false;
    }

    // Makes every method the game calls known to the activity, answering `yes`
    // for the questions and `number` for the int ones.
    void answerEverything(const bool yes, const int number) {
        // A method is registered under its name together with its JNI signature: ()Z takes nothing
        // and returns a boolean, (II)V takes two ints and returns nothing.
        for (const char* method :
             {"ad_on_loading", "ad_on_paused", "ad_on_win", "ad_on_fail", "getPopOccur", "can_PlayVideo"}) {
            activity_->answer(method, "()Z", yes);
        }
        for (const char* method : {"level_start", "level_win", "level_fail"}) activity_->answer(method, "(II)V", {});
        for (const char* method : {"ShowPopAd_New_End", "submitScore"}) activity_->answer(method, "(I)V", {});
        for (const char* method : {"native_hide", "rank", "rate", "MyExit", "play_Video"}) {
            activity_->answer(method, "()V", {});
        }
        for (const char* method : {"getData_1_1", "get_Y_Button"}) activity_->answer(method, "()I", number);
        for (const char* method : {"getData_Level", "getData_BestScore"}) activity_->answer(method, "(II)I", number);
    }

    // Shared with the bridge. The fixture keeps its own pointer so that tests can script answers
    // and read the record after the wrapper has returned.
    std::shared_ptr<engine::RecordingActivity> activity_;
};

// One wrapper and the record it must leave. The wrapper name only labels failures and may differ
// from the method reached: ad_on_paused_X ends in ad_on_paused.
struct CallCase {
    const char* wrapper;
    std::function<void()> call;
    const char* method;
    const char* signature;
    // Also decides the expected target: none for a static method, the activity's object for an
    // instance method.
    bool isStatic;
    std::vector<int> args;
};

TEST_F(ActivityCalls, EachWrapperReachesItsMethodWithItsSignatureKindAndArguments) {
    // The returned values don't matter here, only that each method is known to the activity.
    answerEverything(false, 0);
    const std::vector<CallCase> cases = {
        {"level_start", [] { ADUtil::level_start(3, 17); }, "level_start", "(II)V", true, {3, 17}},
        {"level_win", [] { ADUtil::level_win(2, 48); }, "level_win", "(II)V", true, {2, 48}},
        {"level_fail", [] { ADUtil::level_fail(8, 1); }, "level_fail", "(II)V", true, {8, 1}},
        {"ad_on_loading", [] { ADUtil::ad_on_loading(); }, "ad_on_loading", "()Z", false, {}},
        {"ad_on_paused_X", [] { ADUtil::ad_on_paused_X(); }, "ad_on_paused", "()Z", false, {}},
        {"ad_on_win", [] { ADUtil::ad_on_win(); }, "ad_on_win", "()Z", false, {}},
        {"ad_on_fail", [] { ADUtil::ad_on_fail(); }, "ad_on_fail", "()Z", false, {}},
        {"Show_1_end", [] { ADUtil::Show_1_end(0); }, "ShowPopAd_New_End", "(I)V", false, {0}},
        {"native_hide", [] { ADUtil::native_hide(); }, "native_hide", "()V", false, {}},
        {"submitScore", [] { ADUtil::submitScore(123456); }, "submitScore", "(I)V", false, {123456}},
        {"rank", [] { ADUtil::rank(); }, "rank", "()V", false, {}},
        {"rate", [] { ADUtil::rate(); }, "rate", "()V", true, {}},
        {"MyExit", [] { ADUtil::MyExit(); }, "MyExit", "()V", true, {}},
        {"can_PlayVideo", [] { ADUtil::can_PlayVideo(); }, "can_PlayVideo", "()Z", true, {}},
        {"play_Video", [] { ADUtil::play_Video(); }, "play_Video", "()V", true, {}},
        {"getData_1_1", [] { Flag::getData_1_1(); }, "getData_1_1", "()I", true, {}},
        {"get_Y_Button", [] { Flag::get_Y_Button(); }, "get_Y_Button", "()I", true, {}},
        {"getData_Level", [] { Flag::getData_Level(4, 9); }, "getData_Level", "(II)I", true, {4, 9}},
        {"getData_BestScore", [] { Flag::getData_BestScore(5, 30); }, "getData_BestScore", "(II)I", true, {5, 30}},
    };
    for (const CallCase& c : cases) {
        // Drops the calls of the previous row, so that the count below covers this wrapper alone.
        activity_->clearCalls();
        c.call();
        // Filtered by name because some wrappers make further calls; the ad_on_ ones also ask
        // getPopOccur.
        const std::vector<engine::BridgeCall> calls = activity_->callsTo(c.method);
        // Has to be an ASSERT: with no recorded call, reading calls[0] below would be out of
        // range.
        ASSERT_EQ(calls.size(), 1u) << c.wrapper;
        const engine::BridgeCall& call = calls[0];
        EXPECT_EQ(call.classPath, kActivity) << c.wrapper;
        EXPECT_EQ(call.signature, c.signature) << c.wrapper;
        EXPECT_EQ(call.isStatic, c.isStatic) << c.wrapper;
        EXPECT_EQ(call.args, c.args) << c.wrapper;
        EXPECT_EQ(call.target, c.isStatic ? engine::BridgeObject{} : activity_->object()) << c.wrapper;
    }
}

TEST_F(ActivityCalls, AnAdvertisementAsksForThePopUpAfterwardsAndStoresBothAnswers) {
    using Show = bool (*)();
    // Pairs the activity's method name with the wrapper that reaches it; the name serves both to
    // script the answer and to check the order.
    const std::vector<std::pair<const char*, Show>> shows = {
        {"ad_on_loading", ADUtil::ad_on_loading},
        {"ad_on_paused", ADUtil::ad_on_paused_X},
        {"ad_on_win", ADUtil::ad_on_win},
        {"ad_on_fail", ADUtil::ad_on_fail},
    };
    for (const auto& [method, show] : shows) {
        // The two answers are always opposite, so a wrapper that stored them in each other's flag
        // would fail.
        activity_->answer(method, "()Z", true);
        activity_->answer("getPopOccur", "()Z", false);
        activity_->clearCalls();
        EXPECT_TRUE(show()) << method;
        EXPECT_TRUE(Flag::flag_has_native) << method;
        EXPECT_FALSE(Flag::flag_has_pop) << method;
        std::vector<std::string> order;
        for (const engine::BridgeCall& call : activity_->calls()) {
            // Calls to getObj are left out of the comparison; what remains must be exactly the
            // advertisement and then the pop-up question.
            if (call.method != "getObj") order.push_back(call.method);
        }
        EXPECT_EQ(order, (std::vector<std::string>{method, "getPopOccur"}));

        // Both answers are now reversed while the flags still hold the first round's values, which
        // shows that a flag is overwritten in either direction and not just set.
        activity_->answer(method, "()Z", false);
        activity_->answer("getPopOccur", "()Z", true);
        EXPECT_FALSE(show()) << method;
        EXPECT_FALSE(Flag::flag_has_native) << method;
        EXPECT_TRUE(Flag::flag_has_pop) << method;
    }
}

TEST_F(ActivityCalls, AnswersArePassedThrough) {
    // The answer is computed from the arguments, so exchanged ones would show: (3, 2) gives 3 * 10
    // + 2 = 32, the other way round 23.
    activity_->answerWith("getData_Level", "(II)I", [](const engine::BridgeCall& call) {
        return std::optional<engine::BridgeValue>(call.args[0] * 10 + call.args[1]);
    });
    activity_->answer("getData_BestScore", "(II)I", 98765);
    activity_->answer("getData_1_1", "()I", 2);
    activity_->answer("get_Y_Button", "()I", 640);
    activity_->answer("can_PlayVideo", "()Z", true);
    EXPECT_EQ(Flag::getData_Level(1, 1), 11);
    EXPECT_EQ(Flag::getData_Level(3, 2), 32);
    EXPECT_EQ(Flag::getData_BestScore(1, 1), 98765);
    EXPECT_EQ(Flag::getData_1_1(), 2);
    EXPECT_EQ(Flag::get_Y_Button(), 640);
    EXPECT_TRUE(ADUtil::can_PlayVideo());
}

// Nobody answers: no activity at all, or one that lacks every method.
class NobodyAnswers : public ActivityCalls, public ::testing::WithParamInterface<bool> {
protected:
    // True keeps the activity without any answers, false takes it away. The base must run first,
    // since it installs an activity and would undo the removal.
    void SetUp() override {
        ActivityCalls::SetUp();
        if (!GetParam()) engine::Bridge::instance().setActivity(nullptr);
    }
};

TEST_P(NobodyAnswers, TheGameFallsBackToItsDefaults) {
    // Both flags start as true, so finding them false proves that the wrapper wrote them.
    Flag::flag_has_native = true;
    Flag::flag_has_pop = true;
    EXPECT_FALSE(ADUtil::ad_on_win());
    EXPECT_FALSE(Flag::flag_has_native);
    EXPECT_FALSE(Flag::flag_has_pop);
    EXPECT_FALSE(ADUtil::can_PlayVideo());
    EXPECT_EQ(Flag::getData_1_1(), 0);
    EXPECT_EQ(Flag::get_Y_Button(), 0);
    EXPECT_EQ(Flag::getData_BestScore(1, 1), 0);
    EXPECT_EQ(Flag::getData_BestScore(6, 20), 0);
}

TEST_P(NobodyAnswers, OnlyTheFirstLevelIsOpenWithoutARecord) {
    EXPECT_EQ(Flag::getData_Level(1, 1), 0);
    // {1, 2} shares the chapter of the first level and {2, 1} its level number, so a fallback that
    // looked at only one of the two would fail.
    for (const auto& [chapter, level] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 48}, {8, 48}}) {
        EXPECT_EQ(Flag::getData_Level(chapter, level), 4) << chapter << "-" << level;
    }
}

TEST_P(NobodyAnswers, HidingTheNativeAdAndEndingThePopUpClearTheirFlagsAnyway) {
    Flag::flag_has_native = true;
    ADUtil::native_hide();
    EXPECT_FALSE(Flag::flag_has_native);
    Flag::flag_has_pop = true;
    ADUtil::Show_1_end(0);
    EXPECT_FALSE(Flag::flag_has_pop);
    // These three have no result to compare; the test only requires that they return normally when
    // nobody answers.
    ADUtil::level_start(1, 1);
    ADUtil::MyExit();
    ADUtil::rank();
}

// Bool() supplies false and true, so each TEST_P above runs once without an activity and once with
// a silent one.
INSTANTIATE_TEST_SUITE_P(ActivityAbsentOrSilent, NobodyAnswers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SilentActivity" : "NoActivity";
                         });

TEST_F(ActivityCalls, TheNativeAdFlagIsClearedBeforeTheActivityIsAsked) {
    // Starts as true so that the final check also fails if the callback never runs.
    bool flagWhenAsked = true;
    // Runs in the middle of native_hide, which makes the order visible; checking the flag
    // afterwards could not tell which step came first.
    activity_->answerWith("native_hide", "()V", [&flagWhenAsked](const engine::BridgeCall&) {
        flagWhenAsked = Flag::flag_has_native;
        return std::optional<engine::BridgeValue>(std::monostate{});
    });
    Flag::flag_has_native = true;
    ADUtil::native_hide();
    EXPECT_FALSE(flagWhenAsked);
}

}  // namespace
