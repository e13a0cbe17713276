#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine_fixture.h"

namespace enginetest {

// An engine test whose assets are the widget fixtures, with helpers that
// touch the running scene the way a finger would: each phase is delivered
// at the start of its own frame.
class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedPaths_ = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({std::string(GLIMMORA_FIXTURES) + "/engine/widgets"});
    }
    void TearDown() override {
        engine::Files::instance().setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }

    void touchDown(engine::Vec2 point, int id = 1) {
        director().injectTouchBegan(id, point);
        director().step(1);
    }
    void touchMove(engine::Vec2 point, int id = 1) {
        director().injectTouchMoved(id, point);
        director().step(1);
    }
    void touchUp(engine::Vec2 point, int id = 1) {
        director().injectTouchEnded(id, point);
        director().step(1);
    }
    void tap(engine::Vec2 point) {
        touchDown(point);
        touchUp(point);
    }

    // Steps whole frames until `seconds` of game time have passed.
    void runFor(double seconds) { director().step(int(std::lround(seconds * 60))); }

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace enginetest
