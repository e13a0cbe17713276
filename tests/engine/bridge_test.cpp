/*
 * Checks the bridge that turns C++ calls into Java-style method calls named by class, method and
 * signature. A RecordingActivity stands at the far end: a test tells it which methods to answer,
 * makes calls through the Bridge singleton, then compares the calls that arrived. BridgeCalls
 * covers calls that succeed, both static ones and those made on the object that getObj returns.
 * BridgeFallback reuses that fixture for a table of calls that get no usable answer, checking the
 * returned default, how far the call got and the logged reason.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/recording_activity.h"
#include "engine/services/bridge.h"
#include "engine/services/log.h"

namespace {

using engine::Bridge;
using engine::BridgeCall;
using engine::BridgeObject;
using engine::BridgeValue;
using engine::RecordingActivity;

const std::string kClass = "org/example/app/MainActivity";
const std::string kGetObjSig = "()Ljava/lang/Object;";

// Keeps the names alone, in call order, so a table row can say how far a call got without spelling
// out whole BridgeCall values.
std::vector<std::string> methodsOf(const std::vector<BridgeCall>& calls) {
    std::vector<std::string> methods;
    for (const BridgeCall& call : calls) methods.push_back(call.method);
    return methods;
}

// The activity is shared between the fixture and the bridge. A test can therefore take it away
// from the bridge and still ask activity_ which calls it saw. GoogleTest builds a new fixture
// object for each test, so the list of calls starts empty.
class BridgeCalls : public ::testing::Test {
protected:
    void SetUp() override { Bridge::instance().setActivity(activity_); }
    void TearDown() override { Bridge::instance().setActivity(nullptr); }
    static Bridge& bridge() { return Bridge::instance(); }

    std::shared_ptr<RecordingActivity> activity_ = std::make_shared<RecordingActivity>(kClass);
};

TEST_F(BridgeCalls, StaticCallsReachTheActivityWithTheirExactNamesAndArguments) {
    // A void method is answered with std::monostate; without an answer the method would count as
    // missing and callStaticVoid would return false.
    activity_->answer("level_start", "(II)V", std::monostate{});
    // The answer is computed from the arguments so that their order matters: {2, 7} gives 2 * 100
    // + 7 = 207, while swapped arguments would give 702.
    activity_->answerWith("getData_Level", "(II)I",
                          [](const BridgeCall& call) { return BridgeValue(call.args[0] * 100 + call.args[1]); });
    activity_->answer("can_PlayVideo", "()Z", true);

    EXPECT_TRUE(bridge().callStaticVoid(kClass, "level_start", "(II)V", {3, 12}));
    // The last argument is the caller's default. It differs from the expected 207, so a fallback
    // could not pass for an answer.
    EXPECT_EQ(bridge().callStaticInt(kClass, "getData_Level", "(II)I", {2, 7}, 4), 207);
    EXPECT_TRUE(bridge().callStaticBool(kClass, "can_PlayVideo", "()Z", {}, false));

    // The fourth field marks a static call, and the last one is the target object, which stays
    // empty for static calls.
    const std::vector<BridgeCall> expected = {
        {kClass, "level_start", "(II)V", true, {3, 12}, {}},
        {kClass, "getData_Level", "(II)I", true, {2, 7}, {}},
        {kClass, "can_PlayVideo", "()Z", true, {}, {}},
    };
    EXPECT_EQ(activity_->calls(), expected);
}

TEST_F(BridgeCalls, InstanceCallsRunOnTheObjectThatGetObjReturns) {
    activity_->answer("ad_on_win", "()Z", true);
    activity_->answer("submitScore", "(I)V", std::monostate{});
    activity_->answer("count", "()I", 5);

    EXPECT_TRUE(bridge().callInstanceBool(kClass, "ad_on_win", "()Z", {}, false));
    EXPECT_TRUE(bridge().callInstanceVoid(kClass, "submitScore", "(I)V", {123456}));
    EXPECT_EQ(bridge().callInstanceInt(kClass, "count", "()I", {}, 0), 5);

    // Getting the object is itself a static call. It appears before each of the three instance
    // calls below, so the bridge does not keep the object from one call to the next. No answer for
    // getObj is arranged here because the recorder supplies one by itself.
    const BridgeCall getObj{kClass, "getObj", kGetObjSig, true, {}, {}};
    const std::vector<BridgeCall> expected = {
        getObj, {kClass, "ad_on_win", "()Z", false, {}, activity_->object()},
        getObj, {kClass, "submitScore", "(I)V", false, {123456}, activity_->object()},
        getObj, {kClass, "count", "()I", false, {}, activity_->object()},
    };
    EXPECT_EQ(activity_->calls(), expected);
}

// Every way a call can go unanswered, and what the caller gets instead.
struct Unanswered {
    // Also becomes the last part of the test's name, so it must be unique in the table and use
    // only characters GoogleTest accepts there.
    const char* name;
    // Prepares the activity before the call; it may be empty when the recorder's initial state is
    // enough.
    std::function<void(RecordingActivity&)> arrange;
    // Results are brought to int so one table can hold every return type: a bool or a void call's
    // success flag becomes 0 or 1.
    std::function<int()> call;
    int expected;
    std::vector<std::string> reached;  // methods the activity saw, in order
    std::string logged;                // part of the line that says why
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Unanswered& c, std::ostream* out) { *out << c.name; }

// BridgeCalls already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BridgeFallback : public BridgeCalls, public ::testing::WithParamInterface<Unanswered> {};

TEST_P(BridgeFallback, GivesTheCallersDefault) {
    const Unanswered& c = GetParam();
    if (c.arrange) c.arrange(*activity_);
    // The capture starts after the arranging step and before the call, so it must exist by the
    // time the bridge logs its reason.
    engine::LogCapture capture;
    EXPECT_EQ(c.call(), c.expected);
    // An empty list means the bridge gave up before asking the activity; a list with just getObj
    // means the instance method itself was not tried.
    EXPECT_EQ(methodsOf(activity_->calls()), c.reached);
    EXPECT_TRUE(capture.contains(c.logged)) << "missing log line: " << c.logged;
}

// The table's lambdas are not members of the fixture and cannot use its protected bridge().
Bridge& b() { return Bridge::instance(); }
void noActivity(RecordingActivity&) { Bridge::instance().setActivity(nullptr); }

// Rows run from no activity at all, through methods that do not match by name, signature or class,
// to answers of the wrong kind, a failing getObj and bad signatures or arguments. Kinds are not
// converted: an int 1 does not serve as a bool, nor true as an int. Where the signature does not
// fit the arguments, as with (II)V and the single argument 3, the call stops before the activity
// sees it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeFallback,
    ::testing::Values(Unanswered{"NoActivityStaticBool",
                                 noActivity,
                                 [] { return int(b().callStaticBool(kClass, "getPopOccur", "()Z", {}, true)); },
                                 1,
                                 {},
                                 "bridge: no method getPopOccur()Z"},
                      Unanswered{"NoActivityStaticVoid",
                                 noActivity,
                                 [] { return int(b().callStaticVoid(kClass, "MyExit", "()V")); },
                                 0,
                                 {},
                                 "bridge: no method MyExit()V"},
                      Unanswered{"NoActivityInstanceInt",
                                 noActivity,
                                 [] { return b().callInstanceInt(kClass, "x", "()I", {}, 4); },
                                 4,
                                 {},
                                 "bridge: no method getObj()Ljava/lang/Object;"},
                      Unanswered{"UnknownMethod",
                                 nullptr,
                                 [] { return b().callStaticInt(kClass, "get_Y_Button", "()I", {}, 0); },
                                 0,
                                 {"get_Y_Button"},
                                 "bridge: no method get_Y_Button()I"},
                      Unanswered{"SameNameOtherSignature",
                                 [](RecordingActivity& a) { a.answer("getData_Level", "(II)I", 3); },
                                 [] { return b().callStaticInt(kClass, "getData_Level", "(I)I", {1}, 4); },
                                 4,
                                 {"getData_Level"},
                                 "bridge: no method getData_Level(I)I"},
                      Unanswered{"OtherClass",
                                 [](RecordingActivity& a) { a.answer("rate", "()V", std::monostate{}); },
                                 [] { return int(b().callStaticVoid("org/other/Main", "rate", "()V")); },
                                 0,
                                 {"rate"},
                                 "bridge: no method rate()V in org/other/Main"},
                      Unanswered{"WrongKindForBool",
                                 [](RecordingActivity& a) { a.answer("can_PlayVideo", "()Z", 1); },
                                 [] { return int(b().callStaticBool(kClass, "can_PlayVideo", "()Z", {}, false)); },
                                 0,
                                 {"can_PlayVideo"},
                                 "wrong kind"},
                      Unanswered{"WrongKindForInt",
                                 [](RecordingActivity& a) { a.answer("getData_1_1", "()I", true); },
                                 [] { return b().callStaticInt(kClass, "getData_1_1", "()I", {}, 0); },
                                 0,
                                 {"getData_1_1"},
                                 "wrong kind"},
                      Unanswered{"InstanceWithoutGetObj",
                                 [](RecordingActivity& a) {
                                     // The recorder answers getObj unless told to forget it, so
                                     // the missing method has to be arranged.
                                     a.forget("getObj", kGetObjSig);
                                     // The target method does have an answer, and true differs
                                     // from the default false, so only the missing object can
                                     // explain the result.
                                     a.answer("ad_on_paused", "()Z", true);
                                 },
                                 [] { return int(b().callInstanceBool(kClass, "ad_on_paused", "()Z", {}, false)); },
                                 0,
                                 {"getObj"},
                                 "bridge: no method getObj()Ljava/lang/Object;"},
                      Unanswered{"InstanceWithNullObject",
                                 [](RecordingActivity& a) {
                                     // Here getObj succeeds but hands back an empty object, which
                                     // is logged differently from a missing method.
                                     a.answer("getObj", kGetObjSig, BridgeObject{});
                                     a.answer("native_hide", "()V", std::monostate{});
                                 },
                                 [] { return int(b().callInstanceVoid(kClass, "native_hide", "()V")); },
                                 0,
                                 {"getObj"},
                                 "no object"},
                      Unanswered{"InstanceWhenGetObjGivesAnInt",
                                 [](RecordingActivity& a) {
                                     // An int where an object is due is reported as a wrong kind,
                                     // and rank is not called.
                                     a.answer("getObj", kGetObjSig, 17);
                                     a.answer("rank", "()V", std::monostate{});
                                 },
                                 [] { return int(b().callInstanceVoid(kClass, "rank", "()V")); },
                                 0,
                                 {"getObj"},
                                 "wrong kind"},
                      Unanswered{"TooFewArguments",
                                 [](RecordingActivity& a) { a.answer("level_win", "(II)V", std::monostate{}); },
                                 [] { return int(b().callStaticVoid(kClass, "level_win", "(II)V", {3})); },
                                 0,
                                 {},
                                 "level_win(II)V"},
                      Unanswered{"NonIntParameter",
                                 [](RecordingActivity& a) { a.answer("name", "(Ljava/lang/String;)V", std::monostate{}); },
                                 [] { return int(b().callStaticVoid(kClass, "name", "(Ljava/lang/String;)V", {1})); },
                                 0,
                                 {},
                                 "name"},
                      Unanswered{"MalformedSignature",
                                 [](RecordingActivity& a) { a.answer("f", "II", 1); },
                                 [] {
                                     // The activity would answer this exact name and signature
                                     // with 1. The default 9 and the empty list of calls show that
                                     // a signature without parentheses is turned down before the
                                     // activity is asked.
                                     return b().callStaticInt(kClass, "f", "II", {1, 2}, 9);
                                 },
                                 9,
                                 {},
                                 "f"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
