#include "engine/backend/jni/jni_activity.h"

#include <vector>

#include "engine/services/log.h"

namespace engine {

namespace {

// Room for everything one call makes: the class, the answer, and an
// exception with its description.
constexpr jint kLocalsPerCall = 8;

// The desktop JDK attaches into a void**, the Android NDK into a JNIEnv**.
struct EnvSlot {
    // AttachCurrentThread's parameter type picks the conversion, so the same call compiles against
    // either header.
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

// Detaches, when its thread ends, a thread this bridge attached.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        // Stays null on threads the VM already knew, so a thread that Java owns is not detached
        // here.
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadDetacher detacher;

// Every local reference made inside it goes when it goes, whatever path the call took.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kLocalsPerCall) == 0) {
        if (!pushed_) env_->ExceptionClear();  // the OutOfMemoryError of a frame that did not fit
    }
    ~LocalFrame() {
        // Popping without a successful push would drop the caller's frame. The null argument
        // carries no reference out, so an object that outlives the call needs a global one.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    explicit operator bool() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Needs at least as many parameter kinds as arguments, which `call` has checked. A jvalue is a
// union, so the member written must match the signature: {5, 2} for "(IZ)V" becomes i = 5 and z =
// JNI_TRUE.
std::vector<jvalue> javaArgs(const std::vector<int>& args, const JniSignature& signature) {
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (signature.params[i] == JniType::Boolean) {
            // Compared with zero instead of cast, since a jboolean has eight bits and 256 would
            // turn into false.
            values[i].z = args[i] != 0 ? JNI_TRUE : JNI_FALSE;
        } else {
            values[i].i = static_cast<jint>(args[i]);
        }
    }
    return values;
}

// What the pending throwable says of itself; it must already be cleared.
std::string describe(JNIEnv* env, jthrowable thrown) {
    jclass type = env->GetObjectClass(thrown);
    const jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    // A failed lookup leaves a null ID and an exception pending; the call is then skipped and the
    // check below clears it.
    jstring text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    std::string description = "an exception";
    // toString is Java code and can throw as well; that second exception is dropped and the
    // general wording stays.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        if (chars) {
            description = chars;
            env->ReleaseStringUTFChars(text, chars);
        } else {
            env->ExceptionClear();
        }
    }
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
    return description;
}

}  // namespace

JniActivity::JniActivity(JavaVM* vm) : vm_(vm) {}

JniActivity::~JniActivity() {
    if (!held_) return;
    // Deleting a global reference needs an env for the current thread, so the destructor may
    // attach the thread it runs on.
    if (JNIEnv* env = attachedEnv()) env->DeleteGlobalRef(held_);
}

// A JNIEnv belongs to one thread, so it is asked for on each call and not stored.
JNIEnv* JniActivity::attachedEnv() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Attaching helps just a detached thread; another state, such as an unsupported JNI version,
    // counts as failure.
    if (state != JNI_EDETACHED || vm_->AttachCurrentThread(EnvSlot{&env}, nullptr) != JNI_OK) {
        log("jni: this thread cannot be attached to the Java VM");
        return nullptr;
    }
    detacher.vm = vm_;
    return env;
}

std::optional<BridgeValue> JniActivity::call(const BridgeCall& call) {
    const std::optional<JniSignature> signature = JniSignature::parse(call.signature);
    if (!signature || !signature->canPass() || !signature->canReturn() || signature->params.size() != call.args.size()) {
        log("jni: cannot call %s.%s%s with %zu int arguments", call.classPath.c_str(), call.method.c_str(),
            call.signature.c_str(), call.args.size());
        return std::nullopt;
    }
    JNIEnv* const env = attachedEnv();
    if (!env) return std::nullopt;
    const LocalFrame frame(env);
    if (!frame) {
        log("jni: no room for the local references of %s.%s%s", call.classPath.c_str(), call.method.c_str(),
            call.signature.c_str());
        return std::nullopt;
    }
    return callInFrame(env, call, *signature);
}

std::optional<BridgeValue> JniActivity::callInFrame(JNIEnv* env, const BridgeCall& call, const JniSignature& signature) {
    jclass type = env->FindClass(call.classPath.c_str());
    if (clearedException(env, call, "not found") || !type) return std::nullopt;
    const jmethodID method = call.isStatic ? env->GetStaticMethodID(type, call.method.c_str(), call.signature.c_str())
                                           : env->GetMethodID(type, call.method.c_str(), call.signature.c_str());
    std::optional<BridgeValue> result;
    if (!clearedException(env, call, "not found") && method) result = invoke(env, type, method, call, signature);
    env->DeleteLocalRef(type);
    return result;
}

std::optional<BridgeValue> JniActivity::invoke(JNIEnv* env, jclass type, jmethodID method, const BridgeCall& call,
                                               const JniSignature& signature) {
    jobject const target = call.isStatic ? nullptr : instanceTarget(env, type, call);
    // `run` reads a null target as a static call, so an instance call without its object has to
    // end here.
    if (!call.isStatic && !target) return std::nullopt;
    const std::vector<jvalue> args = javaArgs(call.args, signature);
    const BridgeValue value = run(env, type, target, method, args.data(), signature.result);
    // After a Java exception the value from `run` means nothing, so it is dropped. A void method
    // that succeeds gives monostate, which differs from nullopt.
    if (clearedException(env, call, "threw")) return std::nullopt;
    return value;
}

jobject JniActivity::instanceTarget(JNIEnv* env, jclass type, const BridgeCall& call) const {
    // The handle is compared as a pointer and not used as a reference, since `hold` may have
    // deleted the one it names.
    if (!held_ || call.target.handle != held_) {
        log("jni: %s.%s%s needs the object the activity handed out", call.classPath.c_str(), call.method.c_str(),
            call.signature.c_str());
        return nullptr;
    }
    // The method ID was looked up in `type`; using it on an object of an unrelated class is
    // undefined in JNI.
    if (!env->IsInstanceOf(held_, type)) {
        log("jni: the object the activity handed out is no %s, so %s%s is not called", call.classPath.c_str(),
            call.method.c_str(), call.signature.c_str());
        return nullptr;
    }
    return held_;
}

// Calls the method on `target`, or on the class when there is none, and reads its answer.
BridgeValue JniActivity::run(JNIEnv* env, jclass type, jobject target, jmethodID method, const jvalue* args,
                             const JniType result) {
    switch (result) {
        case JniType::Void:
            target ? env->CallVoidMethodA(target, method, args) : env->CallStaticVoidMethodA(type, method, args);
            return std::monostate{};
        case JniType::Boolean:
            return (target ? env->CallBooleanMethodA(target, method, args)
                           : env->CallStaticBooleanMethodA(type, method, args)) != JNI_FALSE;
        case JniType::Int:
            return static_cast<int>(target ? env->CallIntMethodA(target, method, args)
                                           : env->CallStaticIntMethodA(type, method, args));
        case JniType::Object: {
            jobject answer = target ? env->CallObjectMethodA(target, method, args)
                                    : env->CallStaticObjectMethodA(type, method, args);
            const BridgeObject object = env->ExceptionCheck() ? BridgeObject{} : hold(env, answer);
            if (answer) env->DeleteLocalRef(answer);
            return object;
        }
        case JniType::Other: break;  // refused before any lookup
    }
    return std::monostate{};
}

BridgeObject JniActivity::hold(JNIEnv* env, jobject object) {
    if (!object) return BridgeObject{};
    // Two references to one object can differ as pointers, hence IsSameObject. Keeping the old
    // reference for the same object leaves handles already given out valid.
    if (!held_ || !env->IsSameObject(held_, object)) {
        jobject const fresh = env->NewGlobalRef(object);
        if (!fresh) {
            env->ExceptionClear();
            return BridgeObject{};
        }
        // Deleted after the new reference exists, so a failed NewGlobalRef leaves the held object
        // usable.
        if (held_) env->DeleteGlobalRef(held_);
        held_ = fresh;
    }
    return BridgeObject{held_};
}

bool JniActivity::clearedException(JNIEnv* env, const BridgeCall& call, const char* outcome) const {
    if (!env->ExceptionCheck()) return false;
    // Fetched before clearing, which would lose it, and described after, because `describe` calls
    // into Java.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    const std::string description = thrown ? describe(env, thrown) : "an exception";
    if (thrown) env->DeleteLocalRef(thrown);
    log("jni: %s.%s%s %s: %s", call.classPath.c_str(), call.method.c_str(), call.signature.c_str(), outcome,
        description.c_str());
    return true;
}

}  // namespace engine
