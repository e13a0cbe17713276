/*
 * Sizes a tree root to the Director's window at init time, with its anchor at (0, 0).
 */
#include "engine/core/scene.h"

#include "engine/core/director.h"

namespace engine {

Scene* Scene::create() { return createWith<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace engine
