/*
 * Pins the candy of a cell until the lock is hit once. Placing a lock marks both cell and candy
 * and keeps a reference to that candy; breaking it undoes the marks and clears the barrier slot.
 * The cell is found by node position, and where there is none only the lock's own node is placed
 * or removed.
 */
#include "board/lock.h"

#include "board/blocker_burst.h"
#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "pieces/candy.h"
#include "state/sound_id.h"

namespace {

void unlock(Candy* candy) {
    if (!candy) return;
    candy->isLocked = false;
    // While this flag is set, setStraightOnly() does not count the candy as one that will come
    // down.
    candy->isIncluded = false;
}

}  // namespace

Lock* Lock::create() { return engine::createWith<Lock>(); }

Lock::~Lock() = default;

Lock* Lock::make(engine::Node* parent, const engine::Vec2 position) {
    Lock* lock = create();
    BlockerNode::place(*lock, "lock.png", "b_lock", parent, position);
    Cube* cube = PlayBoard::getCube(position);
    if (!cube) return lock;
    BoardEdit::setContent(cube, Cube::kLock);
    // The cell counts as filled even when its slot holds no candy; doCrush() sets that right.
    BoardEdit::setEmpty(cube, false);
    lock->candy = PlayState::array_candy[cube->row][cube->col];
    if (lock->candy) lock->candy->isLocked = true;
    return lock;
}

Lock* Lock::get(const engine::Vec2 position) {
    Blocker* barrier = Blocker::of(PlayBoard::getBarrier(position));
    // Lock is the only class of its kind.
    return barrier && barrier->kind() == BlockerKind::kLock ? static_cast<Lock*>(barrier) : nullptr;
}

void Lock::doCrush(Lock* lock) {
    if (!lock) return;
    const engine::RefPtr<Lock> keep(lock);
    const engine::Vec2 at = lock->getPosition();
    boomAction(at);
    lock->removeFromParent();
    lock->candy.reset();
    Cube* cube = PlayBoard::getCube(at);
    if (!cube) return;
    BoardEdit::setBarrier(cube->row, cube->col, nullptr);
    // The board's slot decides which candy is freed, not the lock's own reference, which is
    // already released.
    Candy* inSlot = PlayState::array_candy[cube->row][cube->col];
    unlock(inSlot);
    // A lock whose candy is gone leaves a hole for gravity to fill.
    BoardEdit::setContent(cube, inSlot ? Cube::kCandy : Cube::kNothing);
    BoardEdit::setEmpty(cube, !inSlot);
}

void Lock::boomAction(const engine::Vec2 position) {
    BlockerBurst::play(Sound::kLockBreak, "csb_effect1/piece_lock.png", position);
}
