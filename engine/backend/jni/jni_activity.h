#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "engine/backend/jni/jni_signature.h"
#include "engine/services/bridge.h"

namespace engine {

// The app's Java activity, reached through the Java VM the native library was
// loaded into. Each call looks the class and method up afresh, calls it and
// leaves no local reference behind; a failed lookup or a Java exception is
// cleared, logged and answered with nullopt, so the game takes its default.
//
// An object a method hands back (the activity that "getObj" returns) is kept
// as a global reference, the latest one only; instance calls must run on it.
// A thread the VM does not know yet is attached on its first call and
// detached when it ends.
class JniActivity : public Activity {
public:
    explicit JniActivity(JavaVM* vm);
    ~JniActivity() override;
    JniActivity(const JniActivity&) = delete;
    JniActivity& operator=(const JniActivity&) = delete;

    std::optional<BridgeValue> call(const BridgeCall& call) override;

private:
    JNIEnv* attachedEnv();
    std::optional<BridgeValue> callInFrame(JNIEnv* env, const BridgeCall& call, const JniSignature& signature);
    std::optional<BridgeValue> invoke(JNIEnv* env, jclass type, jmethodID method, const BridgeCall& call,
                                      const JniSignature& signature);
    // The held object, when `call` runs on it and it is of the call's class; else null, logged.
    jobject instanceTarget(JNIEnv* env, jclass type, const BridgeCall& call) const;
    BridgeValue run(JNIEnv* env, jclass type, jobject target, jmethodID method, const jvalue* args, JniType result);
    BridgeObject hold(JNIEnv* env, jobject object);
    // Clears a pending exception and logs it as `call`'s `outcome`; true when there was one.
    bool clearedException(JNIEnv* env, const BridgeCall& call, const char* outcome) const;

    JavaVM* vm_;
    jobject held_ = nullptr;  // global reference
};

}  // namespace engine
