// The JNI activity itself: marshalling, failed lookups, Java exceptions,
// threads and local references, against the test activity in the VM.
#include "engine/backend/jni/jni_activity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/bridge.h"
#include "engine/services/log.h"
#include "java_activity_fixture.h"
#include "services/ad_util.h"
#include "state/flag.h"

namespace jnitest {
namespace {

using Lines = std::vector<std::string>;

engine::Bridge& bridge() { return engine::Bridge::instance(); }

// Builds a static call on the test activity; the last, empty field is the target object, which a
// static call does not need. The arguments are not matched against the signature here, so tests
// can build calls that disagree.
engine::BridgeCall staticCall(const std::string& method, const std::string& signature, std::vector<int> args = {}) {
    return engine::BridgeCall{kActivityClass, method, signature, true, std::move(args), {}};
}

using Marshalling = JavaActivity;

// Java's echoFlag gives the number back for true and negated for false: 0 with 5 comes back as -5.
// The record shows -3 and 2 arriving as 1, so the int is turned into a proper JNI boolean and not
// passed on as it is.
TEST_F(Marshalling, ABooleanParameterIsTrueForAnyNonZeroInt) {
    struct Case {
        int flag;
        int number;
        int expected;
    };
    for (const Case& c : {Case{1, 5, 5}, Case{0, 5, -5}, Case{-3, 7, 7}, Case{2, -2147483647, -2147483647}}) {
        // Asks the activity directly and not through the bridge, so that a refused call would show
        // as an empty optional and not as a fallback value.
        const std::optional<engine::BridgeValue> answer = activity_->call(
            staticCall("echoFlag", "(ZI)I", {c.flag, c.number}));
        ASSERT_TRUE(answer) << c.flag;
        EXPECT_EQ(std::get<int>(*answer), c.expected) << c.flag << " " << c.number;
    }
    EXPECT_EQ(activity::callsTo("echoFlag"), (Lines{"S echoFlag (ZI)I 1 5", "S echoFlag (ZI)I 0 5", "S echoFlag (ZI)I 1 7",
                                                    "S echoFlag (ZI)I 1 -2147483647"}));
}

// The argument count has to be checked too: level_start with (II)V does exist in Java, so with one
// int a lookup would succeed and the call would lack its second argument.
TEST_F(Marshalling, SignaturesItCannotPassOrReadAreRefusedBeforeJavaIsAsked) {
    engine::LogCapture log;
    const std::vector<engine::BridgeCall> refused = {
        staticCall("getData_1_1", "()J"),            // a long back
        staticCall("getData_1_1", "()[I"),           // an array back
        staticCall("level_start", "(JI)V", {1, 2}),  // a long in
        staticCall("level_start", "(Ljava/lang/String;I)V", {1, 2}),
        staticCall("level_start", "(II)V", {1}),   // too few ints
        staticCall("level_start", "(II", {1, 2}),  // malformed
        staticCall("level_start", "II)V", {1, 2}),
        staticCall("level_start", "(II)VV", {1, 2}),
        staticCall("level_start", "(IL;)V", {1, 2}),
    };
    for (const engine::BridgeCall& call : refused) {
        EXPECT_EQ(activity_->call(call), std::nullopt) << call.signature;
        // The log has to name class, method and signature together, as that is what tells a
        // maintainer which call was refused.
        EXPECT_TRUE(log.contains("jni: cannot call " + std::string(kActivityClass) + "." + call.method + call.signature))
            << call.signature;
    }
    // Checked once after the loop, as the record is not reset in between: none of the refused
    // calls got through.
    EXPECT_EQ(activity::calls(), Lines{});
}

// Calls whose method Java does not have as asked, each with its fallback.
struct Missing {
    // Names the case in failure messages.
    const char* what;
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<int> args;
    // Chooses between callStaticInt and callInstanceInt, so a method can be asked for in the wrong
    // way on purpose.
    bool isStatic;
};

using FailedLookups = JavaActivity;

// The cases differ in which lookup fails: the class, the name, the signature or the static or
// instance kind. For the caller they all end in the same fallback.
TEST_F(FailedLookups, GiveTheCallersFallbackAndCallNothing) {
    const std::vector<Missing> cases = {
        {"unknown method", kActivityClass, "getCoins", "()I", {}, true},
        {"known method, other signature", kActivityClass, "getData_Level", "(I)I", {2}, true},
        {"instance method asked as static", kActivityClass, "ad_on_win", "()I", {}, true},
        {"static method asked on the object", kActivityClass, "getData_1_1", "()I", {}, false},
        {"unknown class", "com/plumvex/glimmora2/OtherActivity", "getData_1_1", "()I", {}, true},
    };
    for (const Missing& c : cases) {
        activity::reset();
        // Were the method reached after all, the result would be 9 and not the fallback of 77.
        activity::answer(c.method, 9);
        engine::LogCapture log;
        const int answer = c.isStatic ? bridge().callStaticInt(c.classPath, c.method, c.signature, c.args, 77)
                                      : bridge().callInstanceInt(c.classPath, c.method, c.signature, c.args, 77);
        EXPECT_EQ(answer, 77) << c.what;
        // Looks for the method alone and not for an empty record, because the instance route may
        // first fetch the object through getObj.
        EXPECT_EQ(activity::callsTo(c.method), Lines{}) << c.what;
        EXPECT_TRUE(log.contains(std::string(c.classPath) + "." + c.method + c.signature)) << c.what;
    }
    // Java has no answer set for getData_Level at this point and returns 0. The fallback is 4, so
    // 0 proves that the call went through.
    EXPECT_EQ(bridge().callStaticInt(kActivityClass, "getData_Level", "(II)I", {3, 3}, 4), 0)
        << "after all those, the right call still gets Java's answer";
}

// Tried with no object and with a foreign one. The record still holds getPopOccur, which is static
// and needs no object.
TEST_F(FailedLookups, WithoutTheActivityObjectNoInstanceMethodRuns) {
    for (const auto handOut : {activity::handOutNothing, activity::handOutStranger}) {
        activity::reset();
        activity::answer("ad_on_win", 1);
        handOut();
        // Set to true beforehand, so that finding false shows the failed call clearing the flag
        // and not merely leaving it.
        Flag::flag_has_native = true;
        EXPECT_FALSE(ADUtil::ad_on_win());
        EXPECT_FALSE(Flag::flag_has_native);
        EXPECT_EQ(activity::calls(), (Lines{"S getObj ()Ljava/lang/Object;", "S getPopOccur ()Z"}));
    }
}

// The address of a local int stands for a handle from elsewhere. It has to be recognised as
// unknown before it gets to JNI, where using it as an object reference would be undefined
// behaviour.
TEST_F(FailedLookups, AnObjectHandleTheActivityNeverGaveIsNotCalledOn) {
    int stranger = 0;
    engine::BridgeCall call{kActivityClass, "ad_on_win", "()Z", false, {}, engine::BridgeObject{&stranger}};
    EXPECT_EQ(activity_->call(call), std::nullopt);
    // The same call with an empty handle is turned down as well.
    call.target = engine::BridgeObject{};
    EXPECT_EQ(activity_->call(call), std::nullopt);
    EXPECT_EQ(activity::calls(), Lines{});
}

using JavaExceptions = JavaActivity;

// Each round lets one method throw and checks three things: the caller gets its default, the log
// names the call and the exception, and a later call still works.
TEST_F(JavaExceptions, AThrowingMethodIsLoggedAndGivesTheDefault) {
    struct Case {
        const char* method;
        const char* signature;
        // True when the caller saw the default for a failed call; written per case, as the
        // defaults differ, for example 4 for level 2-2 but 0 for level 1-1.
        std::function<bool()> givesDefault;
    };
    const std::vector<Case> cases = {
        {"ad_on_win", "()Z", [] { return !ADUtil::ad_on_win() && !Flag::flag_has_native; }},
        {"getPopOccur", "()Z", [] { return ADUtil::ad_on_win() && !Flag::flag_has_pop; }},
        {"can_PlayVideo", "()Z", [] { return !ADUtil::can_PlayVideo(); }},
        {"getData_Level", "(II)I", [] { return Flag::getData_Level(2, 2) == 4 && Flag::getData_Level(1, 1) == 0; }},
        {"getData_BestScore", "(II)I", [] { return Flag::getData_BestScore(2, 2) == 0; }},
        {"getData_1_1", "()I", [] { return Flag::getData_1_1() == 0; }},
        {"level_start", "(II)V",
         [] {
             // The void calls have no value to fall back on, so their bool result reports the
             // failure.
             return !bridge().callStaticVoid(kActivityClass, "level_start", "(II)V", {1, 1});
         }},
        {"submitScore", "(I)V", [] { return !bridge().callInstanceVoid(kActivityClass, "submitScore", "(I)V", {10}); }},
        {"getObj", "()Ljava/lang/Object;", [] { return !ADUtil::ad_on_win() && !Flag::flag_has_native; }},
    };
    for (const Case& c : cases) {
        activity::reset();
        // With 3 as the answer everywhere, a default such as 0, 4 or false cannot be mistaken for
        // what Java returned.
        for (const char* method : {"ad_on_win", "getPopOccur", "can_PlayVideo", "getData_Level", "getData_BestScore",
                                   "getData_1_1", "get_Y_Button"}) {
            activity::answer(method, 3);
        }
        activity::throwFrom(c.method);
        engine::LogCapture log;
        EXPECT_TRUE(c.givesDefault()) << c.method;
        const std::string called = std::string(kActivityClass) + "." + c.method + c.signature;
        EXPECT_TRUE(log.contains(called + " threw: java.lang.IllegalStateException: " + c.method + " is out of order"))
            << c.method;
        // While an exception is pending JNI allows hardly any calls, so getting the 3 shows that
        // it was cleared.
        EXPECT_EQ(Flag::get_Y_Button(), 3) << "the exception is cleared: " << c.method;
    }
}

// Both calls are made on the activity object, so the second one shows that the object can still be
// fetched and used after the first has thrown.
TEST_F(JavaExceptions, AMethodThatThrowsOnTheObjectLeavesItUsableForTheNextCall) {
    activity::answer("ad_on_fail", 1);
    activity::throwFrom("ad_on_win");
    EXPECT_FALSE(ADUtil::ad_on_win());
    EXPECT_TRUE(ADUtil::ad_on_fail());
}

// The checked VM warns once a thread holds more local references than it made
// room for, so a reference left behind by each call shows after a few dozen.
using LocalReferences = JavaActivity;

// Each round mixes the ways a call can end: a normal return with and without the object, a Java
// exception, an unknown method and an unknown class. Two hundred rounds are enough for even one
// reference left per round to pile up.
TEST_F(LocalReferences, NoneOutliveACallWhateverItsOutcome) {
    activity::answer("getData_Level", 2);
    activity::throwFrom("getData_BestScore");
    // Captures the log, as three calls in each round fail on purpose.
    const engine::LogCapture quiet;
    for (int round = 0; round < 200; ++round) {
        ADUtil::level_win(1, round);
        ADUtil::ad_on_win();
        ADUtil::submitScore(round);
        EXPECT_EQ(Flag::getData_Level(1, 2), 2);
        Flag::getData_BestScore(1, 2);  // throws
        bridge().callStaticInt(kActivityClass, "getCoins", "()I", {}, 0);
        bridge().callStaticInt("com/plumvex/glimmora2/OtherActivity", "getCoins", "()I", {}, 0);
    }
    EXPECT_EQ(vmOutput().find("WARNING"), std::string::npos) << vmOutput();
}

// Tests the check that the other tests rely on: without it, an empty VM output could also mean
// that the VM was not checking.
TEST_F(LocalReferences, TheVmsCheckReportsReferencesLeftBehind) {
    // A thread of its own, so the references go with it when it detaches.
    std::thread leaker([] {
        JNIEnv* env = nullptr;
        ASSERT_EQ(vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        // None of the 64 references is released, far more than a thread has room for by default.
        for (int i = 0; i < 64; ++i) env->NewStringUTF("left behind");
        vm()->DetachCurrentThread();
    });
    leaker.join();
    EXPECT_NE(vmOutput().find("WARNING: JNI local refs"), std::string::npos) << vmOutput();
    clearVmOutput();  // the fixture's own check is for the bridge
}

// Every run starts a new thread that has no JNIEnv of its own yet, so the attaching has to work
// afresh each time and then serve 51 calls in a row.
TEST_F(LocalReferences, ThreadsTheVmHasNotSeenAreAttachedForTheirCalls) {
    activity::answer("ad_on_loading", 1);
    activity::answer("getData_Level 5 5", 3);
    for (int run = 0; run < 3; ++run) {
        bool shown = false;
        // Neither start value is an answer Java gives here, so the thread must have replaced both.
        int record = -1;
        std::thread gameThread([&] {
            for (int call = 0; call < 50; ++call) shown = ADUtil::ad_on_loading();
            record = Flag::getData_Level(5, 5);
        });
        // The two locals are read only after the join, which is why they need no lock.
        gameThread.join();
        EXPECT_TRUE(shown);
        EXPECT_EQ(record, 3);
    }
    // Three runs of 50 calls, so no call was dropped on the way.
    EXPECT_EQ(activity::callsTo("ad_on_loading").size(), 150u);
}

}  // namespace
}  // namespace jnitest
