/*
 * Builds the two brick stages and breaks them: a hit on a Brick1 puts a Brick2 in its table slot,
 * and a hit on that one empties the slot. The slot is found from the sprite's position, so a brick
 * must stand on its cell.
 */
#include "board/brick.h"

#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/boom_brick.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/layer.h"
#include "state/flag.h"

namespace {

void setBottom(const engine::Vec2 at, engine::Sprite* brick) {
    if (const Cube* cube = PlayBoard::getCube(at)) BoardEdit::setBottom(cube->row, cube->col, brick);
}

}  // namespace

Brick1* Brick1::create() { return engine::createWith<Brick1>(); }

Brick1* Brick1::make(engine::Node* parent, const engine::Vec2 position) {
    Brick1* brick = create();
    BlockerNode::place(*brick, "brick1.png", "b_brick1", parent, position);
    return brick;
}

void Brick1::doCrush() {
    // Leaving the parent and the table may drop the last references; this one keeps the object
    // alive until the function returns.
    const engine::RefPtr<Brick1> keep(this);
    const engine::Vec2 at = getPosition();
    BoomBrick::boomFlyAction(BoomBrick::kTwoLayers, at);
    removeFromParent();
    setBottom(at, Brick2::make(PlayState::layerBottom, at));
}

Brick2* Brick2::create() { return engine::createWith<Brick2>(); }

Brick2* Brick2::make(engine::Node* parent, const engine::Vec2 position) {
    Brick2* brick = create();
    BlockerNode::place(*brick, "brick2.png", "b_brick2", parent, position);
    return brick;
}

void Brick2::doCrush() {
    const engine::RefPtr<Brick2> keep(this);
    // Counted only at the last layer, so a two-layer brick adds one to the goal, not two.
    ++Flag::num_usr_brick;
    Flag::flag_update_target = true;
    const engine::Vec2 at = getPosition();
    BoomBrick::boomFlyAction(BoomBrick::kOneLayer, at);
    removeFromParent();
    setBottom(at, nullptr);
}
