#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jnitest {

// The test process's one Java VM, started on first use with the test activity
// on its class path and every JNI call checked (-Xcheck:jni). Whatever the VM
// prints goes to a buffer of its own, so its warnings can fail a test.
JavaVM* vm();
// The calling thread's environment; the thread must be attached.
JNIEnv* env();

std::string vmOutput();
void clearVmOutput();

// The test activity's own controls, called straight through JNI.
namespace activity {
void reset();
void answer(const std::string& key, int value);
void throwFrom(const std::string& method);
void handOutNothing();
void handOutStranger();
// Every call the activity got since the reset, one "kind method signature args" line each.
std::vector<std::string> calls();
std::vector<std::string> callsTo(const std::string& method);
}  // namespace activity

}  // namespace jnitest
