#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A platform-side object, such as the one "getObj" hands back. Opaque to the
// engine; a null handle means there is none.
struct BridgeObject {
    const void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
    bool operator==(const BridgeObject&) const = default;
};

// A method's result: nothing, a bool, an int or an object.
using BridgeValue = std::variant<std::monostate, bool, int, BridgeObject>;

// One call into the platform side, named the way the platform names it.
struct BridgeCall {
    std::string classPath;  // e.g. "org/example/MainActivity"
    std::string method;
    std::string signature;  // JNI style, e.g. "(II)V"
    bool isStatic = true;
    std::vector<int> args;
    BridgeObject target;  // what an instance method runs on; null for static calls

    bool operator==(const BridgeCall&) const = default;
};

// The answering side: the app's activity on the phone, a fake in tests.
class Activity {
public:
    virtual ~Activity() = default;
    // Looks the method up and calls it; nullopt when the lookup fails.
    virtual std::optional<BridgeValue> call(const BridgeCall& call) = 0;
};

// Calls into the host app by class path, method name and JNI signature. Every
// call that finds no method (or no activity at all, as on the desktop), or gets
// the wrong kind of result, is skipped and yields the caller's fallback. Instance
// methods run on the object the class's static "getObj" returns.
class Bridge {
public:
    static Bridge& instance();

    // Null: nobody answers.
    void setActivity(std::shared_ptr<Activity> activity) { activity_ = std::move(activity); }
    const std::shared_ptr<Activity>& activity() const { return activity_; }

    // The void calls return whether the method was found and called.
    bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                        const std::vector<int>& args = {});
    bool callStaticBool(const std::string& classPath, const std::string& method, const std::string& signature,
                        const std::vector<int>& args, bool fallback);
    int callStaticInt(const std::string& classPath, const std::string& method, const std::string& signature,
                      const std::vector<int>& args, int fallback);

    bool callInstanceVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                          const std::vector<int>& args = {});
    bool callInstanceBool(const std::string& classPath, const std::string& method, const std::string& signature,
                          const std::vector<int>& args, bool fallback);
    int callInstanceInt(const std::string& classPath, const std::string& method, const std::string& signature,
                        const std::vector<int>& args, int fallback);

private:
    std::optional<BridgeValue> callStatic(const std::string& classPath, const std::string& method,
                                          const std::string& signature, const std::vector<int>& args);
    std::optional<BridgeValue> callInstance(const std::string& classPath, const std::string& method,
                                            const std::string& signature, const std::vector<int>& args);
    std::optional<BridgeValue> send(const BridgeCall& call);

    std::shared_ptr<Activity> activity_;
};

}  // namespace engine
