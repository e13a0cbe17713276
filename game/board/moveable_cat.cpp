/*
 * Puts a cat on its cell and plays its hop. The sprite shrinks to a hidden scale while a separate
 * animation node makes the trip, and the animation's callback restores the scale and clears
 * isJumping.
 */
#include "board/moveable_cat.h"

#include "board/blocker_node.h"
#include "board/cube.h"
#include "engine/core/actions.h"
#include "state/flag.h"

namespace {

constexpr double kJumpDelay = 0.16;
constexpr double kJumpTime = 0.24;

}  // namespace

void MoveableCat::sitDown(const std::string& frame, const std::string& name, engine::Node* parent,
                          const engine::Vec2 position) {
    baseScale = BlockerNode::place(*this, frame, name, parent, position);
    BlockerNode::coverCell(position, Cube::kCat);
}

// The cat hides while its animation hops from the old cell to the target.
void MoveableCat::doJumpAction(const engine::Vec2 target) {
    setScale(BlockerNode::kHiddenScale);
    isJumping = true;
    // Read now because Cube::setMoveableExtend moves the cat to the target straight after this
    // call.
    const engine::Vec2 from = getPosition();
    // The callback shares this reference, so the cat outlives a hop that ends after it left the
    // board.
    const engine::RefPtr<MoveableCat> self(this);
    engine::Node* animation = BlockerNode::playOnce(jumpTimeline(), from, baseScale, [self] {
        self->setScale(self->baseScale);
        self->isJumping = false;
    });
    if (!animation) return;
    animation->runAction(engine::Sequence::create(engine::DelayTime::create(kJumpDelay),
                                                  engine::JumpBy::create(kJumpTime, target - from, Flag::Len / 2, 1)));
}
