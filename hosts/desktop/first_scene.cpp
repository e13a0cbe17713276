#include "desktop/first_scene.h"

namespace desktop {

// Becomes `return [] { return HelloWorld::createScene(); };` once the preloading scene exists.
AppDelegate::SceneFactory firstSceneFactory() { return nullptr; }

}  // namespace desktop
