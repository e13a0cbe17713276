// The game's calls into its activity, made through JNI to a Java activity.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/start_scene.h"
#include "dialogs/dialog_rate.h"
#include "dialogs/dialog_video.h"
#include "engine/services/log.h"
#include "java_activity_fixture.h"
#include "play/game_scene.h"
#include "progress_store.h"
#include "services/ad_util.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace jnitest {
namespace {

using Lines = std::vector<std::string>;

// The static call that fetches the activity object. It comes before an instance call, so the
// expected records below start with it wherever the method runs on the object.
const std::string kGetObj = "S getObj ()Ljava/lang/Object;";

struct GameCall {
    const char* what;
    std::function<void()> call;
    Lines reached;  // as the Java side wrote them down, in order
};

using GameCalls = JavaActivity;

// The whole record is compared, so an extra call, a missing one or a changed order fails as surely
// as a wrong signature. Two-argument calls use different numbers, such as 3 and 17, so that
// swapped arguments show.
TEST_F(GameCalls, EachReachesItsJavaMethodByNameSignatureKindAndArguments) {
    const std::vector<GameCall> cases = {
        {"level_start", [] { ADUtil::level_start(3, 17); }, {"S level_start (II)V 3 17"}},
        {"level_win", [] { ADUtil::level_win(2, 48); }, {"S level_win (II)V 2 48"}},
        {"level_fail", [] { ADUtil::level_fail(8, 1); }, {"S level_fail (II)V 8 1"}},
        {"ad_on_loading", [] { ADUtil::ad_on_loading(); }, {kGetObj, "I ad_on_loading ()Z", "S getPopOccur ()Z"}},
        {"ad_on_paused_X", [] { ADUtil::ad_on_paused_X(); }, {kGetObj, "I ad_on_paused ()Z", "S getPopOccur ()Z"}},
        {"ad_on_win", [] { ADUtil::ad_on_win(); }, {kGetObj, "I ad_on_win ()Z", "S getPopOccur ()Z"}},
        {"ad_on_fail", [] { ADUtil::ad_on_fail(); }, {kGetObj, "I ad_on_fail ()Z", "S getPopOccur ()Z"}},
        {"Show_1_end", [] { ADUtil::Show_1_end(0); }, {kGetObj, "I ShowPopAd_New_End (I)V 0"}},
        {"native_hide", [] { ADUtil::native_hide(); }, {kGetObj, "I native_hide ()V"}},
        {"DataLevel::submitScore", [] { DataLevel::submitScore(1234567); }, {kGetObj, "I submitScore (I)V 1234567"}},
        {"StartScene::Rank_GooglePlay", [] { StartScene::Rank_GooglePlay(); }, {kGetObj, "I rank ()V"}},
        {"StartScene::Rate_GooglePlay", [] { StartScene::Rate_GooglePlay(); }, {"S rate ()V"}},
        {"DialogRate::Rate_GooglePlay", [] { DialogRate::Rate_GooglePlay(); }, {"S rate ()V"}},
        {"MyExit", [] { ADUtil::MyExit(); }, {"S MyExit ()V"}},
        {"DialogVideo::can_Play_Video", [] { DialogVideo::can_Play_Video(); }, {"S can_PlayVideo ()Z"}},
        {"DialogVideo::play_Video", [] { DialogVideo::play_Video(); }, {"S play_Video ()V"}},
        {"Flag::getData_1_1", [] { Flag::getData_1_1(); }, {"S getData_1_1 ()I"}},
        {"Flag::get_Y_Button", [] { Flag::get_Y_Button(); }, {"S get_Y_Button ()I"}},
        {"Flag::getData_Level", [] { Flag::getData_Level(4, 9); }, {"S getData_Level (II)I 4 9"}},
        {"Flag::getData_BestScore", [] { Flag::getData_BestScore(5, 30); }, {"S getData_BestScore (II)I 5 30"}},
    };
    for (const GameCall& c : cases) {
        // The record is emptied for each case; otherwise the lines of the earlier cases would be
        // compared too.
        activity::reset();
        c.call();
        EXPECT_EQ(activity::calls(), c.reached) << c.what;
    }
}

// Each show function gives Java's answer back and also keeps it in flag_has_native, while the
// separate getPopOccur answer goes into flag_has_pop.
TEST_F(GameCalls, TheAdvertisementAnswersFromJavaSetTheGamesFlags) {
    using Show = bool (*)();
    // The answers are set under Java's method names, which is why ad_on_paused stands beside
    // ADUtil::ad_on_paused_X.
    const std::vector<std::pair<const char*, Show>> shows = {
        {"ad_on_loading", ADUtil::ad_on_loading},
        {"ad_on_paused", ADUtil::ad_on_paused_X},
        {"ad_on_win", ADUtil::ad_on_win},
        {"ad_on_fail", ADUtil::ad_on_fail},
    };
    for (const auto& [method, show] : shows) {
        activity::answer(method, 1);
        activity::answer("getPopOccur", 0);
        EXPECT_TRUE(show()) << method;
        EXPECT_TRUE(Flag::flag_has_native) << method;
        EXPECT_FALSE(Flag::flag_has_pop) << method;

        // Both answers are turned round, so a flag left over from the first half, or one flag
        // filled from the other's answer, cannot pass.
        activity::answer(method, 0);
        activity::answer("getPopOccur", 1);
        EXPECT_FALSE(show()) << method;
        EXPECT_FALSE(Flag::flag_has_native) << method;
        EXPECT_TRUE(Flag::flag_has_pop) << method;
    }
    // The last round of the loop left flag_has_pop true, so there is something to clear here.
    ADUtil::Show_1_end(0);
    EXPECT_FALSE(Flag::flag_has_pop) << "the pop-up is over once shown";
}

// An answer set with arguments goes before the one for the bare name: getData_Level 3 2 gives 2,
// while 2 3 falls back to 4. That also shows the two arguments arriving in order.
TEST_F(GameCalls, TheNumbersJavaAnswersAreTheOnesTheGameGets) {
    activity::answer("getData_1_1", 2);
    activity::answer("get_Y_Button", 640);
    activity::answer("getData_Level", 4);
    activity::answer("getData_Level 3 2", 2);
    // The largest int, and a negative number below, must come through unchanged.
    activity::answer("getData_BestScore 1 1", 2147483647);
    activity::answer("getData_BestScore 1 2", -5);
    activity::answer("can_PlayVideo", 1);
    EXPECT_EQ(Flag::getData_1_1(), 2);
    EXPECT_EQ(Flag::get_Y_Button(), 640);
    EXPECT_EQ(Flag::getData_Level(3, 2), 2);
    EXPECT_EQ(Flag::getData_Level(2, 3), 4);
    EXPECT_EQ(Flag::getData_BestScore(1, 1), 2147483647);
    EXPECT_EQ(Flag::getData_BestScore(1, 2), -5);
    EXPECT_TRUE(DialogVideo::can_Play_Video());
    activity::answer("can_PlayVideo", 0);
    EXPECT_FALSE(DialogVideo::can_Play_Video());
}

TEST_F(GameCalls, AWonLevelSubmitsTheTotalOfTheBestScoresOfTheEightChapters) {
    // Keeps the scores in memory for as long as the test runs, so it has to be made before the
    // first setBestScore.
    const ProgressStore store{ProgressStore::InMemory{}};
    DataLevel::setBestScore(1, 1, 1200);
    DataLevel::setBestScore(4, 48, 30000);
    DataLevel::setBestScore(8, 17, 5);
    DataLevel::setBestScore(9, 1, 777777);  // past the last chapter: not counted
    // These statics describe the level just won, 2-5, and setDataForSuccess works from them.
    GameScene::GAME_CHARPTER = 2;
    GameScene::GAME_LEVEL = 5;
    Flag::userprog = 0.65f;
    Flag::step_left = 0;
    Flag::num_usr_score = 4000;  // the level's new best, counted too
    DataLevel::setDataForSuccess();
    // Put back before the check, so that later tests do not start from this level's numbers.
    GameScene::GAME_CHARPTER = GameScene::GAME_LEVEL = 1;
    Flag::userprog = 0;
    Flag::num_usr_score = 0;
    // 1200 + 30000 + 5 + 4000 = 35205, sent once. With chapter 9 counted the total would be
    // 812982.
    EXPECT_EQ(activity::callsTo("submitScore"), Lines{"I submitScore (I)V 35205"});
}

}  // namespace
}  // namespace jnitest
