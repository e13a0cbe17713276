#include "pieces/match.h"

#include "board/cube.h"
#include "play/game_scene.h"

bool Match::flag_match = false;

bool Match::hasMatch() {
    for (const Cube* cube : GameScene::list_Cube) {
        if (cube->hasMatch() && cube->getCandy()) return true;
    }
    return false;
}
