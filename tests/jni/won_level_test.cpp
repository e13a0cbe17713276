// A level played to its win with the Java activity answering, from the level's
// start event to the pop-up advertisement at the end of the success dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "end_dialog_stage.h"
#include "engine/backend/jni/jni_activity.h"
#include "engine/services/bridge.h"
#include "services/data_level.h"
#include "state/flag.h"
#include "test_vm.h"

namespace jnitest {
namespace {

class WonLevel : public gametest::EndDialogStage {
protected:
    void SetUp() override {
        EndDialogStage::SetUp();
        activity::reset();
        clearVmOutput();
        engine::Bridge::instance().setActivity(std::make_shared<engine::JniActivity>(vm()));
    }
    void TearDown() override {
        EndDialogStage::TearDown();  // lets the Java activity go
        const std::string said = vmOutput();
        EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
    }

    // The calls the activity got, without the "getObj" before each instance call.
    static std::vector<std::string> gameCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : activity::calls()) {
            if (call.rfind("S getObj ", 0) != 0) calls.push_back(call);
        }
        return calls;
    }
};

TEST_F(WonLevel, TellsJavaOfTheLevelItsScoreAndThePopUpInTheOrderTheyHappen) {
    DataLevel::setBestScore(3, 3, 9000);
    activity::answer("ad_on_win", 0);
    activity::answer("getPopOccur", 1);
    ASSERT_TRUE(win(1, 8));
    EXPECT_FALSE(Flag::flag_has_native);
    const int total = DataLevel::getAllScore();
    ASSERT_GT(total, 9000) << "the level's own score is among the best scores";
    steps(120);  // the dialog's buttons pop in; the pop-up comes after the last
    EXPECT_EQ(gameCalls(), (std::vector<std::string>{
                               "S level_start (II)V 1 8",
                               "S level_win (II)V 1 8",
                               "I ad_on_win ()Z",
                               "S getPopOccur ()Z",
                               "I submitScore (I)V " + std::to_string(total),
                               "I ShowPopAd_New_End (I)V 0",
                           }));
    EXPECT_FALSE(Flag::flag_has_pop);
}

TEST_F(WonLevel, WithoutAPopUpFromJavaNoneIsShown) {
    activity::answer("ad_on_win", 1);
    activity::answer("getPopOccur", 0);
    ASSERT_TRUE(win(1, 8));
    EXPECT_TRUE(Flag::flag_has_native) << "Java said a native advertisement is up";
    steps(120);
    EXPECT_EQ(activity::callsTo("ShowPopAd_New_End"), std::vector<std::string>{});
}

}  // namespace
}  // namespace jnitest
