/*
 * Starts a Java VM inside the test process and drives the test activity's static controls through
 * JNI. The first use of vm() creates the VM, and every control then fetches the calling thread's
 * environment and runs in a local frame, so the helpers add no references to those being tested.
 * What the VM prints goes through a hook into a buffer behind a lock, which tests read and clear.
 */
#include "test_vm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>

namespace jnitest {

namespace {

constexpr const char* kActivityClass = "com/plumvex/glimmora2/MainActivity";

// Guards the buffer below, because the VM may print from threads other than the test's.
std::mutex outputLock;
std::string& output() {
    static std::string text;
    return text;
}

jint JNICALL keepOutput(FILE*, const char* format, va_list args) {
    // A longer piece is cut to 4095 characters, though the length returned is still that of the
    // full text, as vfprintf would report it.
    char line[4096];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    const std::lock_guard<std::mutex> hold(outputLock);
    output() += line;
    return length;
}

JavaVM* startVm() {
    // The options keep a pointer into this string, so it has to live until the VM has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + GLIMMORA_JAVA_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // Small and single-threaded where it can be: many test processes run side by side.
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(keepOutput)},
    };
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_6;
    init.nOptions = sizeof options / sizeof options[0];
    init.options = options;
    // An option the VM does not know makes the start fail, rather than letting the tests run
    // without their JNI checks.
    init.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // Creating the VM also attaches the calling thread, so that thread can use env() straight
    // away.
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
        ADD_FAILURE() << "the Java VM did not start";
        std::abort();
    }
    return vm;
}

// Calls a static control of the test activity in a local frame of its own.
template <class Body>
void withActivityClass(Body body) {
    JNIEnv* const e = env();
    ASSERT_EQ(e->PushLocalFrame(8), 0);
    jclass type = e->FindClass(kActivityClass);
    ASSERT_FALSE(e->ExceptionCheck());
    ASSERT_NE(type, nullptr);
    body(e, type);
    // Remembered before it is cleared, so that the frame can be popped first and the failure
    // reported after. An ASSERT inside body leaves only body, so the pop still happens.
    const bool threw = e->ExceptionCheck();
    if (threw) {
        e->ExceptionDescribe();
        e->ExceptionClear();
    }
    e->PopLocalFrame(nullptr);
    ASSERT_FALSE(threw) << "a control of the test activity threw";
}

// Without a text the control is called with no arguments and number is ignored; with one, both are
// passed. The signature given must match that choice.
void callControl(const char* method, const char* signature, const std::string* text = nullptr, int number = 0) {
    withActivityClass([&](JNIEnv* e, jclass type) {
        const jmethodID id = e->GetStaticMethodID(type, method, signature);
        ASSERT_NE(id, nullptr) << method;
        if (!text) return e->CallStaticVoidMethod(type, id);
        jstring arg = e->NewStringUTF(text->c_str());
        e->CallStaticVoidMethod(type, id, arg, static_cast<jint>(number));
    });
}

}  // namespace

JavaVM* vm() {
    // A static local is initialised once even when several threads arrive together. The VM is kept
    // until the process ends.
    static JavaVM* const started = startVm();
    return started;
}

JNIEnv* env() {
    JNIEnv* e = nullptr;
    // On a thread that is not attached this sets the pointer to null, and null is what the caller
    // gets.
    vm()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    return e;
}

std::string vmOutput() {
    const std::lock_guard<std::mutex> hold(outputLock);
    return output();
}

void clearVmOutput() {
    const std::lock_guard<std::mutex> hold(outputLock);
    output().clear();
}

namespace activity {

void reset() { callControl("reset", "()V"); }

void answer(const std::string& key, const int value) { callControl("answer", "(Ljava/lang/String;I)V", &key, value); }

// Has its own body because callControl would pass a number along with the text, which this control
// does not take.
void throwFrom(const std::string& method) {
    withActivityClass([&](JNIEnv* e, jclass type) {
        const jmethodID id = e->GetStaticMethodID(type, "throwFrom", "(Ljava/lang/String;)V");
        ASSERT_NE(id, nullptr);
        e->CallStaticVoidMethod(type, id, e->NewStringUTF(method.c_str()));
    });
}

void handOutNothing() { callControl("handOutNothing", "()V"); }

void handOutStranger() { callControl("handOutStranger", "()V"); }

std::vector<std::string> calls() {
    std::string joined;
    withActivityClass([&](JNIEnv* e, jclass type) {
        const jmethodID id = e->GetStaticMethodID(type, "calls", "()Ljava/lang/String;");
        ASSERT_NE(id, nullptr);
        jstring text = static_cast<jstring>(e->CallStaticObjectMethod(type, id));
        // Has to come before the string is read, since JNI forbids that while an exception is
        // pending. Leaving here keeps joined empty, which gives an empty list.
        ASSERT_FALSE(e->ExceptionCheck());
        const char* chars = e->GetStringUTFChars(text, nullptr);
        // Copies the characters, as the pointer is no longer valid once released.
        joined = chars;
        e->ReleaseStringUTFChars(text, chars);
    });
    std::vector<std::string> lines;
    std::istringstream in(joined);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> callsTo(const std::string& method) {
    std::vector<std::string> matching;
    for (const std::string& line : calls()) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        // Compares the whole second word, so a method whose name merely begins the same way is not
        // counted. "S getData_Level (II)I 1 1" gives the kind S and the name getData_Level.
        if (name == method) matching.push_back(line);
    }
    return matching;
}

}  // namespace activity

}  // namespace jnitest
