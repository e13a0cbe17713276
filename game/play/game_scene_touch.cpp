// The player's gesture on the board: touch a candy, drag it toward a
// neighbour, and the swap driver takes over.

#include "board/cube.h"
#include "engine/core/input.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/match.h"
#include "play/flag.h"
#include "play/game_scene.h"
#include "play/game_state.h"
#include "play/game_swap.h"
#include "play/sound_id.h"

namespace {

constexpr float kHeldScale = 0.9f;    // a held candy shrinks a little
constexpr float kDragToSwap = 0.5f;   // of a cell edge

}  // namespace

bool GameScene::onTouchBegan(engine::Touch* touch) {
    if (STATE_OF_GAME != GameState::kPlaying) return false;
    Match::stopMatch();
    touchBeganAt = convertToNodeSpace(touch->getLocation());
    engine::log("touch enable , pos: %f,%f", touchBeganAt.x, touchBeganAt.y);
    const Cube* cube = getCube(touchBeganAt);
    Candy* candy = cube ? cube->getCandy() : nullptr;
    if (!Flag::FLAG_TOUCH_SWAP_EN) {
        engine::log("touch enable false....");
        return false;
    }
    if (candy) {
        if (candy->isLocked) return false;
        if (touchPhase == 0) holdCandy(candy);
    } else {
        engine::log("your touch candy is null.");
    }
    // Claimed even without a candy, so the rest of the gesture goes nowhere else.
    engine::log("touch Began");
    return true;
}

void GameScene::holdCandy(Candy* candy) {
    engine::log("you touch candy is exist");
    candyStart = candy;
    candy->setScale(kHeldScale * candy->baseScale);
    Flag::flag_touch_start = true;
    touchPhase = 1;
    candy->printCandyInfo();
}

// A gesture makes at most one swap: the first time the drag passes half a cell.
void GameScene::onTouchMoved(engine::Touch* touch) {
    touchMovedAt = convertToNodeSpace(touch->getLocation());
    const bool farEnough = touchBeganAt.distance(touchMovedAt) >= kDragToSwap * Flag::Len;
    if (!Flag::FLAG_TOUCH_SWAP_EN || !farEnough || touchPhase != 1 || !candyStart) return;
    touchPhase = 2;
    const engine::Vec2 drag = touchMovedAt - touchBeganAt;
    Cube* start = candyStart->getCube();
    Cube* target = getEndCube(start, getDirection(drag.x, drag.y));
    candyStart->touchScaleAction();
    if (!start || !target || !target->isExist()) return;
    engine::log("cube start index : %d", start->getCubeIndex());
    engine::log("cube end   index : %d", target->getCubeIndex());
    if (start->hasStick(target)) {
        bounceOffStick(start, target);
    } else {
        requestSwap(target);
    }
}

// Two candies a stick separates nudge toward each other and stay where they are.
void GameScene::bounceOffStick(Cube* start, Cube* target) {
    engine::log("has stick here.");
    candyStart->doStickAction(target);
    candyEnd = target->getCandy();
    if (candyEnd) candyEnd->doStickAction(start);
    Flag::playSound(Sound::kNotSwapped);
}

void GameScene::requestSwap(Cube* target) {
    engine::log("no stick here.");
    candyEnd = target->getCandy();
    if (!candyEnd) {
        engine::log("candy end is nullptr");
        return;
    }
    if (candyEnd->isLocked) {
        candyEnd = nullptr;
        return;
    }
    engine::log("candy end is not nullptr");
    GameSwap::flag_swap = true;
}

// candyStart keeps its value: the swap in flight still needs it.
void GameScene::onTouchEnded(engine::Touch*) {
    engine::log("==================================touch end==================================");
    if (touchPhase == 1 && candyStart) candyStart->touchScaleAction();
    touchPhase = 0;
}
