/*
 * Looks for a possible move by asking the cubes in list order, and shows it by nudging two
 * candies. `makeMatch` tags the nudges indirectly through the candies' actions and raises
 * `flag_match`; `stopMatch` undoes both.
 */
#include "pieces/match.h"

#include "board/cube.h"
#include "engine/base/ref.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

bool Match::flag_match = false;

bool Match::hasMatch() {
    for (const Cube* cube : GameScene::list_Cube) {
        if (cube->hasMatch() && cube->getCandy()) return true;
    }
    return false;
}

// Only the first cell with a move is looked at, even when it has no candy to show.
bool Match::makeMatch() {
    for (const Cube* cube : GameScene::list_Cube) {
        Candy* partner = cube->hasMatch();
        if (!partner) continue;
        Candy* own = cube->getCandy();
        if (!own) return false;
        own->doStickAction_forever(partner->getCube());
        partner->doStickAction_forever(cube);
        flag_match = true;
        return true;
    }
    return false;
}

void Match::stopMatch() {
    flag_match = false;
    GameScene::stepCount = 0;
    // Goes over a snapshot, so the loop does not depend on the live list.
    for (Candy* candy : GameScene::list_Candy.snapshot()) {
        if (!candy->getActionByTag(kHintActionTag)) continue;
        candy->stopActionByTag(kHintActionTag);
        // A nudge can be stopped halfway, which would leave the candy off centre.
        if (const Cube* cube = candy->getCube()) candy->setPosition(cube->getPosition());
    }
}
