#include "pieces/game_swap.h"

#include <utility>

#include "board/board_edit.h"
#include "board/cube.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/services/log.h"
#include "engine/widgets/progress_timer.h"
#include "pieces/candy.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/play_state.h"
#include "state/sound_id.h"
#include "state/swap_outcome.h"

namespace {

// A candy that has just changed places: not falling, and remembered as swapped for a moment.
void markSwapped(Candy* candy) {
    candy->moveState = 2;
    candy->swapped = true;
    candy->resetswapped();
}

void placeOnBoard(const Cube* cube, Candy* candy) {
    if (cube) BoardEdit::setCandy(cube->row, cube->col, candy);
}

// The fruit the other candy's line left standing on an exit goes off the board at once.
void sendFruitHomeFromExit(Candy* candy) {
    if (!candy || !candy->isFruit()) return;
    const Cube* cube = candy->getCube();
    if (cube && cube->isFruitExit) candy->runFruitAction();
}

// Moves `candy` onto `to`'s current place, then calls `arrived`.
template <class Arrived>
void slide(Candy* candy, const engine::Vec2 by, Arrived arrived) {
    candy->runAction(engine::Sequence::create(engine::MoveBy::create(GameSwap::kSwapTime, by),
                                              engine::CallFunc::create(std::move(arrived))));
}

}  // namespace

bool GameSwap::flag_swap = false;

GameSwap* GameSwap::create() { return engine::createWith<GameSwap>(); }

GameSwap* GameSwap::make() {
    GameSwap* driver = create();
    if (!driver) return nullptr;
    PlayState::layerAnimation_2->addChild(driver);
    driver->scheduleUpdate();
    return driver;
}

void GameSwap::update(float) {
    if (flag_swap) {
        SwapCandy(PlayState::candyStart, PlayState::candyEnd);
        flag_swap = false;
    }
    if (Flag::flag_update_prog) moveScoreBar();
}

void GameSwap::moveScoreBar() {
    const float percent = Flag::userprog * 100;
    if (PlayState::progTimer) PlayState::progTimer->setPercentage(percent);
    engine::log("per %f", percent);
    Flag::flag_update_prog = false;
}

void GameSwap::SwapCandy(Candy* a, Candy* b) {
    if (!a || !b) return;
    a->stopBounce();
    b->stopBounce();
    const engine::Vec2 pa = a->getPosition();
    const engine::Vec2 pb = b->getPosition();
    Cube* cellA = a->getCube();
    Cube* cellB = b->getCube();
    // The move runs on `a`, so only `b` needs holding until it ends.
    slide(a, pb - pa, [a, other = engine::RefPtr<Candy>(b), cellA, cellB] { resolve(a, other.get(), cellA, cellB); });
    b->runAction(engine::Sequence::create(engine::MoveBy::create(kSwapTime, pa - pb),
                                          engine::CallFunc::create([] { engine::log("Touch two candy move end!!"); })));
    a->moveState = 1;
    b->moveState = 1;
    Flag::FLAG_TOUCH_SWAP_EN = false;
}

void GameSwap::resolve(Candy* a, Candy* b, Cube* cellA, Cube* cellB) {
    markSwapped(a);
    markSwapped(b);
    placeOnBoard(cellA, b);
    placeOnBoard(cellB, a);
    // The wx mark goes with its piece before any line is crushed: a crush next
    // to the cell the piece has just left must not take what now stands there.
    setCoverredStatic(cellA, cellB);
    // A special pair goes off whether or not it makes a line, and is never played back.
    if (swapSpecialPair(a, b)) {
        Flag::freshMoves();
        return;
    }
    ordinarySwap(a, b, cellA, cellB);
}

// Both candies are always asked, so a swap can complete two lines at once.
void GameSwap::ordinarySwap(Candy* a, Candy* b, Cube* cellA, Cube* cellB) {
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    const bool aMatched = a->makeGroupCrush();
    const bool bMatched = b->makeGroupCrush();
    if (!aMatched && !bMatched) {
        // The pieces are played back, and their wx marks with them.
        setCoverredStatic(cellA, cellB);
        Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kSwapBack;
        return;
    }
    Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kCrushed;
    Flag::freshMoves();
    sendFruitHomeFromExit(aMatched ? b : a);
}

void GameSwap::SwapReverse(Candy* a, Candy* b) {
    if (!a || !b) {
        Flag::FLAG_TOUCH_SWAP_EN = true;
        return;
    }
    const engine::Vec2 pa = a->getPosition();
    const engine::Vec2 pb = b->getPosition();
    Cube* cellA = a->getCube();
    Cube* cellB = b->getCube();
    slide(a, pb - pa, [a, other = engine::RefPtr<Candy>(b), cellA, cellB] {
        placeOnBoard(cellA, other.get());
        placeOnBoard(cellB, a);
        a->moveState = 2;
        other->moveState = 2;
        Flag::FLAG_TOUCH_SWAP_EN = true;
    });
    b->runAction(engine::MoveBy::create(kSwapTime, pa - pb));
    // Moving, so that a fall phase running meanwhile neither moves them nor ends before they land.
    a->moveState = 1;
    b->moveState = 1;
    Flag::playSound(Sound::kNotSwapped);
}

void GameSwap::setCoverredStatic(Cube* a, Cube* b) {
    if (!a || !b) return;
    std::swap(a->hasWx, b->hasWx);
}
