#include "board/moveable_jump.h"

#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/moveable_cat.h"
#include "board/play_board.h"
#include "engine/services/log.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {

MoveableCat* catOn(const Cube& cube) { return dynamic_cast<MoveableCat*>(PlayBoard::getBarrier(cube.getPosition())); }

// A cat may land on a candy that is free, and never on the wx piece.
bool canTakeCat(const Cube& cube) { return cube.hasWhat == Cube::kCandy && !cube.hasWx; }

}  // namespace

// Any cat that jumps counts, not only the last one tried: the turn must run
// its crush-and-fall cycle for every candy a cat let go.
bool MoveableJump::makeAllExtend() {
    if (BoomMoveable::flag_crush_cat) return false;
    bool jumped = false;
    for (Cube* cube : PlayState::list_Cube.snapshot()) {
        if (!cube->isExist() || cube->hasWhat != Cube::kCat || !cube->canBeJumped) continue;
        engine::log("has a moveable extend.");
        if (cube->setMoveableExtend()) jumped = true;
    }
    return jumped;
}

bool MoveableJump::hasJumping() {
    for (const Cube* cube : PlayState::list_Cube) {
        if (!cube->isExist() || cube->hasWhat != Cube::kCat) continue;
        if (const MoveableCat* cat = catOn(*cube); cat && cat->isJumping) return true;
    }
    return false;
}

bool Cube::setMoveableExtend() {
    if (hasWhat != kCat) return false;
    MoveableCat* cat = catOn(*this);
    if (!cat) return false;
    Cube* target = BlockerNode::pickRandom(BlockerNode::neighbours(*this, canTakeCat));
    if (!target) return false;
    Flag::playSound(Sound::kCatMove);
    engine::log("moveable jump!!");
    cat->doJumpAction(target->getPosition());
    cat->setPosition(target->getPosition());

    covered = false;
    // The cat may have sat on a cell whose candy went meanwhile (a colour bomb
    // that ended under it): the cell it leaves is then a hole for gravity.
    if (getCandy()) {
        BoardEdit::setContent(this, kCandy);
    } else {
        BoardEdit::mark(this, kNothing, true);
    }
    BoardEdit::setBarrier(row, col, nullptr);
    target->covered = true;
    BoardEdit::setContent(target, kCat);
    BoardEdit::setBarrier(target->row, target->col, cat);
    target->canBeJumped = false;

    BlockerNode::crushIfLined(getCandy());
    return true;
}
