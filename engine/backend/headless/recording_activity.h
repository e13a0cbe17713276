#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/bridge.h"

namespace engine {

// A stand-in for the host app's activity, for tests and headless tools. It
// answers the methods it was told about, on its own class path only, and
// records every call it receives, answered or not. Its "getObj" hands out the
// activity itself as the object, as a real activity does; `forget` it to test
// an activity without one.
class RecordingActivity : public Activity {
public:
    using Answer = std::function<std::optional<BridgeValue>(const BridgeCall&)>;

    explicit RecordingActivity(std::string classPath);

    std::optional<BridgeValue> call(const BridgeCall& call) override;

    // `method` with `signature`, static or instance, answers `value`.
    void answer(const std::string& method, const std::string& signature, BridgeValue value);
    // ... or whatever `answer` computes from the call (nullopt: lookup fails).
    void answerWith(const std::string& method, const std::string& signature, Answer answer);
    void forget(const std::string& method, const std::string& signature);

    // The object "getObj" returns.
    BridgeObject object() const { return BridgeObject{this}; }
    const std::vector<BridgeCall>& calls() const { return calls_; }
    std::vector<BridgeCall> callsTo(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

private:
    std::string classPath_;
    std::map<std::pair<std::string, std::string>, Answer> answers_;
    std::vector<BridgeCall> calls_;
};

}  // namespace engine
