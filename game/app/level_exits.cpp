// Where the buttons of the dialogs over a level lead. The dialogs lie under the
// scenes of the app, so they are handed these scenes' makers here.

#include "app/chp_scene_scroll.h"
#include "app/loading_scene.h"
#include "dialogs/level_exit.h"

const LevelExit::Scenes LevelExit::scenes = {&LoadingScene::createScene, &ChpScene_Scroll::createScene};
