/*
 * Forwards the game's requests to the app's activity through the engine bridge, by static or by
 * instance call. The advertisement screens share showAd, which refreshes both advertisement flags
 * in Flag from the activity's answers. Show_1_end and native_hide each lower one of those flags
 * again.
 */
#include "services/ad_util.h"

#include "engine/services/bridge.h"
#include "state/flag.h"

namespace {

constexpr const char* kNoArgs = "()V";
constexpr const char* kChapterLevel = "(II)V";
constexpr const char* kOneInt = "(I)V";
constexpr const char* kAsksYesNo = "()Z";

engine::Bridge& bridge() { return engine::Bridge::instance(); }

// The number of values in args must match the I's in the signature, as kChapterLevel goes with a
// chapter and a level.
void callStatic(const char* method, const char* signature, const std::vector<int>& args = {}) {
    bridge().callStaticVoid(ADUtil::kActivityClass, method, signature, args);
}

void callInstance(const char* method, const char* signature, const std::vector<int>& args = {}) {
    bridge().callInstanceVoid(ADUtil::kActivityClass, method, signature, args);
}

}  // namespace

void ADUtil::level_start(const int chapter, const int level) {
    callStatic("level_start", kChapterLevel, {chapter, level});
}

void ADUtil::level_win(const int chapter, const int level) { callStatic("level_win", kChapterLevel, {chapter, level}); }

void ADUtil::level_fail(const int chapter, const int level) { callStatic("level_fail", kChapterLevel, {chapter, level}); }

bool ADUtil::showAd(const char* method) {
    // The show call comes first, because the next question is whether a pop-up came with it. Both
    // flags become false when the activity gives no answer.
    Flag::flag_has_native = bridge().callInstanceBool(kActivityClass, method, kAsksYesNo, {}, false);
    Flag::flag_has_pop = bridge().callStaticBool(kActivityClass, "getPopOccur", kAsksYesNo, {}, false);
    return Flag::flag_has_native;
}

bool ADUtil::ad_on_loading() { return showAd("ad_on_loading"); }

// The activity's method has no _X in its name, so the string differs from the C++ name.
bool ADUtil::ad_on_paused_X() { return showAd("ad_on_paused"); }

bool ADUtil::ad_on_win() { return showAd("ad_on_win"); }

bool ADUtil::ad_on_fail() { return showAd("ad_on_fail"); }

void ADUtil::Show_1_end(const int which) {
    callInstance("ShowPopAd_New_End", kOneInt, {which});
    Flag::flag_has_pop = false;
}

void ADUtil::native_hide() {
    // Lowered without waiting for an answer, so the flag is false even if the call is skipped.
    Flag::flag_has_native = false;
    callInstance("native_hide", kNoArgs);
}

void ADUtil::submitScore(const int total) { callInstance("submitScore", kOneInt, {total}); }

void ADUtil::rank() { callInstance("rank", kNoArgs); }

void ADUtil::rate() { callStatic("rate", kNoArgs); }

void ADUtil::MyExit() { callStatic("MyExit", kNoArgs); }

bool ADUtil::can_PlayVideo() { return bridge().callStaticBool(kActivityClass, "can_PlayVideo", kAsksYesNo, {}, false); }

void ADUtil::play_Video() { callStatic("play_Video", kNoArgs); }
