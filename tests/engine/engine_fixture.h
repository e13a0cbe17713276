#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"

namespace enginetest {

// Starts every test from a clean Director with a running scene, and checks
// that the test leaves no object behind once the Director is torn down.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        baseline_ = engine::Ref::liveCount();
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
    }

    void TearDown() override {
        director().reset();
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "objects outlived the Director reset";
    }

    static engine::Director& director() { return engine::Director::instance(); }
    engine::Scene* scene() const { return scene_; }

    // A plain node added to `parent` (the scene when null).
    engine::Node* addNode(engine::Node* parent = nullptr, int z = 0, const std::string& name = "") {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        (parent ? parent : scene_)->addChild(node, z);
        return node;
    }

    std::size_t baseline_ = 0;

private:
    engine::Scene* scene_ = nullptr;
};

}  // namespace enginetest
