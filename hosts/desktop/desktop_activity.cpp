/*
 * Stands in for the game's Android activity on the desktop. The constructor fills a table of
 * handlers keyed by method name and signature, and call() looks each request up there. Handlers
 * log the call, return a fixed answer, or use what the constructor was given.
 */
#include "desktop/desktop_activity.h"

#include "engine/services/log.h"
#include "services/ad_util.h"

namespace desktop {

namespace {

using engine::BridgeCall;
using engine::BridgeValue;

// A missing argument reads as 0, so handlers need not check the count.
int argument(const BridgeCall& call, std::size_t index) { return index < call.args.size() ? call.args[index] : 0; }

BridgeValue nothing(const BridgeCall&) { return std::monostate{}; }
BridgeValue no(const BridgeCall&) { return false; }
BridgeValue zero(const BridgeCall&) { return 0; }

BridgeValue logged(const BridgeCall& call) {
    // Logs at most two numbers: level_win with 1 and 5 gives "level_win 1-5".
    if (call.args.empty()) engine::log("activity: %s", call.method.c_str());
    else if (call.args.size() == 1) engine::log("activity: %s %d", call.method.c_str(), argument(call, 0));
    else engine::log("activity: %s %d-%d", call.method.c_str(), argument(call, 0), argument(call, 1));
    return std::monostate{};
}

// What an install without an earlier version reports: chapter 1 level 1 open
// and unplayed, every other level locked.
BridgeValue noOldLevel(const BridgeCall& call) {
    // Arguments (1, 1) give 0; (1, 2) or (2, 1) give 4.
    constexpr int kOpen = 0, kLocked = 4;
    return argument(call, 0) == 1 && argument(call, 1) == 1 ? kOpen : kLocked;
}

}  // namespace

DesktopActivity::DesktopActivity(bool offerVideo, std::function<void()> exitGame)
    : offerVideo_(offerVideo), exitGame_(std::move(exitGame)) {
    addMethods();
}

void DesktopActivity::add(const std::string& name, const std::string& signature, Method method) {
    // The signature is part of the key, so overloads can coexist; adding the same pair again
    // replaces its handler.
    methods_[{name, signature}] = std::move(method);
}

void DesktopActivity::addMethods() {
    // This handler and the others capturing `this` are valid only while the object stays alive at
    // the same address.
    add("getObj", "()Ljava/lang/Object;", [this](const BridgeCall&) { return engine::BridgeObject{this}; });
    for (const char* event : {"level_start", "level_win", "level_fail"}) add(event, "(II)V", logged);
    for (const char* ad : {"ad_on_loading", "ad_on_paused", "ad_on_win", "ad_on_fail"}) add(ad, "()Z", no);
    add("getPopOccur", "()Z", no);
    add("ShowPopAd_New_End", "(I)V", nothing);
    add("native_hide", "()V", nothing);
    add("submitScore", "(I)V", logged);
    add("rank", "()V", logged);
    add("rate", "()V", logged);
    add("MyExit", "()V", [this](const BridgeCall& call) {
        logged(call);
        // An empty std::function would throw when called, so without an exit callback the request
        // is only logged.
        if (exitGame_) exitGame_();
        return BridgeValue(std::monostate{});
    });
    add("can_PlayVideo", "()Z", [this](const BridgeCall&) { return BridgeValue(offerVideo_); });
    add("play_Video", "()V", logged);
    add("getData_1_1", "()I", zero);
    add("get_Y_Button", "()I", zero);
    add("getData_Level", "(II)I", noOldLevel);
    add("getData_BestScore", "(II)I", zero);
}

std::optional<BridgeValue> DesktopActivity::call(const BridgeCall& call) {
    // nullopt means no handler matched, unlike the monostate a void method returns.
    if (call.classPath != ADUtil::kActivityClass) return std::nullopt;
    const auto method = methods_.find({call.method, call.signature});
    if (method == methods_.end()) return std::nullopt;
    return method->second(call);
}

}  // namespace desktop
