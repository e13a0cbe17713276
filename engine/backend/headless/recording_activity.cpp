/*
 * Keeps a table of answers keyed by method and signature together, and a log of calls in order of
 * arrival. A call is logged first and then looked up, and nullopt tells the caller that nothing
 * answered.
 */
#include "engine/backend/headless/recording_activity.h"

namespace engine {

RecordingActivity::RecordingActivity(std::string classPath) : classPath_(std::move(classPath)) {
    answer("getObj", "()Ljava/lang/Object;", object());
}

std::optional<BridgeValue> RecordingActivity::call(const BridgeCall& call) {
    calls_.push_back(call);
    if (call.classPath != classPath_) return std::nullopt;
    const auto found = answers_.find({call.method, call.signature});
    if (found == answers_.end()) return std::nullopt;
    return found->second(call);
}

void RecordingActivity::answer(const std::string& method, const std::string& signature, BridgeValue value) {
    answerWith(method, signature, [value](const BridgeCall&) { return std::optional<BridgeValue>(value); });
}

void RecordingActivity::answerWith(const std::string& method, const std::string& signature, Answer answer) {
    // Invoking an empty std::function throws bad_function_call, so an empty answer removes the
    // entry instead of being stored.
    if (!answer) return forget(method, signature);
    answers_[{method, signature}] = std::move(answer);
}

void RecordingActivity::forget(const std::string& method, const std::string& signature) {
    answers_.erase({method, signature});
}

// Matches on the method name alone, whatever the signature or class path, and returns copies that
// clearCalls does not affect.
std::vector<BridgeCall> RecordingActivity::callsTo(const std::string& method) const {
    std::vector<BridgeCall> matching;
    for (const BridgeCall& call : calls_) {
        if (call.method == method) matching.push_back(call);
    }
    return matching;
}

}  // namespace engine
