// The player's gesture on the board: touch a candy, drag it toward a
// neighbour, and the swap driver takes over; and the back key.

#include "play/touch_input.h"

#include "board/cube.h"
#include "dialogs/dialog_paused.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "pieces/match.h"
#include "pieces/move_bonus.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/sound_id.h"

namespace {

constexpr float kHeldScale = 0.9f;   // a held candy shrinks a little
constexpr float kDragToSwap = 0.5f;  // of a cell edge

}  // namespace

bool TouchInput::onTouchBegan(engine::Touch* touch) {
    if (STATE_OF_GAME != GameState::kPlaying) return false;
    Match::stopMatch();
    touchBeganAt = layer_.convertToNodeSpace(touch->getLocation());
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

void TouchInput::holdCandy(Candy* candy) {
    engine::log("you touch candy is exist");
    candyStart = candy;
    candy->setScale(kHeldScale * candy->baseScale);
    Flag::flag_touch_start = true;
    touchPhase = 1;
    candy->printCandyInfo();
}

// A gesture makes at most one swap: the first time the drag passes half a cell.
void TouchInput::onTouchMoved(engine::Touch* touch) {
    touchMovedAt = layer_.convertToNodeSpace(touch->getLocation());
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
void TouchInput::bounceOffStick(Cube* start, Cube* target) {
    engine::log("has stick here.");
    candyStart->doStickAction(target);
    candyEnd = target->getCandy();
    if (candyEnd) candyEnd->doStickAction(start);
    Flag::playSound(Sound::kNotSwapped);
}

void TouchInput::requestSwap(Cube* target) {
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
void TouchInput::onTouchEnded(engine::Touch*) {
    engine::log("==================================touch end==================================");
    if (touchPhase == 1 && candyStart) candyStart->touchScaleAction();
    touchPhase = 0;
}

void TouchInput::onBackKey() {
    engine::log("BACK CLICKED");
    Flag::playSound(Sound::kButton);
    if (MoveBonus::flag_movebonus) return;
    if (STATE_OF_GAME == GameState::kPlaying) STATE_OF_GAME = GameState::kPauseRequested;
    if (!dialogPaused || DialogPaused::flag_moving) return;
    engine::log("On Back Pressed-3");
    if (Flag::flag_has_native) {
        dialogPaused->closeAtOnce();
    } else {
        dialogPaused->Move_back(DialogPaused::bg);
    }
}
