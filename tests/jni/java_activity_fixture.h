#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/jni/jni_activity.h"
#include "engine/services/bridge.h"
#include "state/flag.h"
#include "test_vm.h"

namespace jnitest {

constexpr const char* kActivityClass = "com/plumvex/glimmora2/MainActivity";

// The bridge pointed at the test activity in the VM, whose record and answers
// start empty. Whatever a test does, the VM's JNI checks must have stayed silent.
class JavaActivity : public ::testing::Test {
protected:
    void SetUp() override {
        vm();
        activity::reset();
        clearVmOutput();
        activity_ = std::make_shared<engine::JniActivity>(vm());
        engine::Bridge::instance().setActivity(activity_);
        Flag::flag_has_native = false;
        Flag::flag_has_pop = false;
    }
    void TearDown() override {
        engine::Bridge::instance().setActivity(nullptr);
        activity_.reset();
        Flag::flag_has_native = false;
        Flag::flag_has_pop = false;
        const std::string said = vmOutput();
        EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
    }

    std::shared_ptr<engine::JniActivity> activity_;
};

}  // namespace jnitest
