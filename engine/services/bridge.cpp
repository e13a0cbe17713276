/*
 * Calls methods of the installed activity by class path, name and JNI-style signature, with int
 * arguments only. Each call goes through send, which checks the signature against the arguments,
 * asks the activity and logs when no answer comes. Instance calls first fetch their object through
 * the class's static getObj, then send a second call aimed at it. The typed wrappers reduce the
 * optional answer to a plain value, so a caller sees a failure only as false or its own fallback.
 */
#include "engine/services/bridge.h"

#include "engine/services/log.h"

namespace engine {

namespace {

// A class reached through callInstance must offer this static method, taking nothing and returning
// the object to call.
constexpr const char* kGetObj = "getObj";
constexpr const char* kGetObjSignature = "()Ljava/lang/Object;";

// The bridge passes ints only, so a method is callable when its parameter list
// is exactly one 'I' per argument. Anything else would make the platform read
// arguments that were never passed.
bool takesInts(const std::string& signature, std::size_t count) {
    const std::size_t close = signature.find(')');
    if (signature.empty() || signature.front() != '(' || close == std::string::npos) return false;
    // Something must follow the parenthesis as return type: with one argument "(I)V" passes and
    // "(I)" does not. With none, "()V" passes, as the empty list equals zero 'I's.
    if (close + 1 >= signature.size()) return false;
    const std::string params = signature.substr(1, close - 1);
    return params == std::string(count, 'I');
}

template <class T>
T resultOr(const std::optional<BridgeValue>& result, const std::string& method, const std::string& signature, T fallback) {
    // Silent because whoever produced the empty result has already logged why.
    if (!result) return fallback;
    if (const T* value = std::get_if<T>(&*result)) return *value;
    log("bridge: %s%s answered with the wrong kind of value", method.c_str(), signature.c_str());
    return fallback;
}

BridgeCall makeCall(const std::string& classPath, const std::string& method, const std::string& signature,
                    const std::vector<int>& args) {
    // Describes a static call with no target; callInstance changes both fields afterwards.
    return BridgeCall{classPath, method, signature, true, args, {}};
}

}  // namespace

Bridge& Bridge::instance() {
    static Bridge bridge;
    return bridge;
}

std::optional<BridgeValue> Bridge::send(const BridgeCall& call) {
    if (!takesInts(call.signature, call.args.size())) {
        log("bridge: %s%s cannot take %zu int arguments", call.method.c_str(), call.signature.c_str(), call.args.size());
        return std::nullopt;
    }
    // Held for the call, in case the activity replaces itself meanwhile.
    const std::shared_ptr<Activity> activity = activity_;
    // No activity gives the same empty result, and the same log line, as a method the activity
    // does not know.
    std::optional<BridgeValue> result = activity ? activity->call(call) : std::nullopt;
    if (!result) log("bridge: no method %s%s in %s", call.method.c_str(), call.signature.c_str(), call.classPath.c_str());
    return result;
}

std::optional<BridgeValue> Bridge::callStatic(const std::string& classPath, const std::string& method,
                                              const std::string& signature, const std::vector<int>& args) {
    return send(makeCall(classPath, method, signature, args));
}

std::optional<BridgeValue> Bridge::callInstance(const std::string& classPath, const std::string& method,
                                                const std::string& signature, const std::vector<int>& args) {
    // Asked for anew on every instance call, so an object replaced on the other side is picked up
    // and none is kept here.
    const std::optional<BridgeValue> holder = callStatic(classPath, kGetObj, kGetObjSignature, {});
    const BridgeObject object = resultOr(holder, kGetObj, kGetObjSignature, BridgeObject{});
    if (!object) {
        // Logged only if getObj answered at all; otherwise send has already written its line.
        if (holder) log("bridge: %s%s gave no object for %s", kGetObj, kGetObjSignature, method.c_str());
        return std::nullopt;
    }
    BridgeCall call = makeCall(classPath, method, signature, args);
    call.isStatic = false;
    call.target = object;
    return send(call);
}

bool Bridge::callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                            const std::vector<int>& args) {
    // Success means that some answer came back, so the activity must return a value even for a
    // void method that ran.
    return callStatic(classPath, method, signature, args).has_value();
}

bool Bridge::callStaticBool(const std::string& classPath, const std::string& method, const std::string& signature,
                            const std::vector<int>& args, bool fallback) {
    return resultOr(callStatic(classPath, method, signature, args), method, signature, fallback);
}

int Bridge::callStaticInt(const std::string& classPath, const std::string& method, const std::string& signature,
                          const std::vector<int>& args, int fallback) {
    // The kind must match exactly: a bool answer is not turned into 0 or 1 but gives the fallback.
    return resultOr(callStatic(classPath, method, signature, args), method, signature, fallback);
}

bool Bridge::callInstanceVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<int>& args) {
    return callInstance(classPath, method, signature, args).has_value();
}

bool Bridge::callInstanceBool(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<int>& args, bool fallback) {
    // The fallback covers a failed getObj, an unanswered method and an answer of another kind
    // alike.
    return resultOr(callInstance(classPath, method, signature, args), method, signature, fallback);
}

int Bridge::callInstanceInt(const std::string& classPath, const std::string& method, const std::string& signature,
                            const std::vector<int>& args, int fallback) {
    return resultOr(callInstance(classPath, method, signature, args), method, signature, fallback);
}

}  // namespace engine
