/*
 * The factory returned here calls HelloWorld::createScene() whenever it is run.
 */
#include "desktop/first_scene.h"

#include "app/hello_world.h"

namespace desktop {

AppDelegate::SceneFactory firstSceneFactory() {
    return [] { return HelloWorld::createScene(); };
}

}  // namespace desktop
