#include "board/moveable1.h"

#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/moveable2.h"
#include "board/play_board.h"
#include "engine/core/layer.h"

namespace {

constexpr int kSlotsBelow = 9;

// A small cat on `cube`, written into the barrier table so the cell points at
// the cat that is really there.
void putSmallCat(const Cube& cube) {
    BoardEdit::setBarrier(cube.row, cube.col, Moveable2::make(PlayState::layerBarrier, cube.getPosition()));
}

}  // namespace

Moveable1* Moveable1::create() { return engine::createWith<Moveable1>(); }

Moveable1* Moveable1::make(engine::Node* parent, const engine::Vec2 position) {
    Moveable1* cat = create();
    cat->sitDown("moveableX.png", "b_moveable1", parent, position);
    return cat;
}

void Moveable1::doCrush() {
    if (isJumping) return;
    const engine::RefPtr<Moveable1> keep(this);
    const engine::Vec2 at = getPosition();
    BoomMoveable::boomAction(BoomMoveable::kBigCat, at);
    removeFromParent();
    const Cube* cube = PlayBoard::getCube(at);
    if (!cube) return;
    putSmallCat(*cube);
    splitOntoNeighbour(*cube);
}

// The second small cat lands on a neighbouring candy; the slots under it are no
// longer fed straight from above, and a door entry it covers feeds no more.
void Moveable1::splitOntoNeighbour(const Cube& cube) {
    Cube* target = BlockerNode::pickRandom(BlockerNode::neighbours(cube, [](const Cube& n) { return n.hasCandy(); }));
    if (!target) return;
    putSmallCat(*target);
    for (int below = 1; below <= kSlotsBelow; ++below) {
        if (Cube* slot = PlayBoard::getCube(target->row, target->col - below)) slot->_isStraightCube = false;
    }
    target->checkGoodDoorOut();
}
