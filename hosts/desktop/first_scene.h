#pragma once

#include "app/app_delegate.h"

namespace desktop {

// The scene the game opens with: its preloading scene. Empty while the game
// has none yet; then the window opens on nothing.
AppDelegate::SceneFactory firstSceneFactory();

}  // namespace desktop
