#pragma once

#include "app/app_delegate.h"

namespace desktop {

// The scene the game opens with: its preloading scene.
AppDelegate::SceneFactory firstSceneFactory();

}  // namespace desktop
