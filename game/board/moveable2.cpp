/*
 * Builds the small cat and takes it off the board when it is hit. A new cat drops hits until a
 * timed action clears isMaking, and a jumping cat drops them too. A hit that counts detaches the
 * sprite first, then gives the cell back to its candy, or to gravity as a hole when no candy is
 * left.
 */
#include "board/moveable2.h"

#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/actions.h"
#include "pieces/candy.h"

namespace {

constexpr double kMakingTime = 0.1;

// The cell the cat sat on holds its candy again; without one it is a hole to fill.
void freeCell(Cube& cube) {
    BoardEdit::setBarrier(cube.row, cube.col, nullptr);
    cube.covered = false;
    Candy* candy = cube.getCandy();
    if (!candy) {
        BoardEdit::setContent(&cube, Cube::kNothing);
        BoardEdit::setEmpty(&cube, true);
        return;
    }
    BoardEdit::setContent(&cube, Cube::kCandy);
    BoardEdit::setEmpty(&cube, false);
    // The line check runs last, so that it meets a cell already uncovered and marked as a candy.
    if (Candy::isNormal(candy)) BlockerNode::crushIfLined(candy);
}

}  // namespace

Moveable2* Moveable2::create() { return engine::createWith<Moveable2>(); }

Moveable2* Moveable2::make(engine::Node* parent, const engine::Vec2 position) {
    Moveable2* cat = create();
    cat->sitDown("moveable.png", "b_moveable2", parent, position);
    cat->isMaking = true;
    cat->resetMaking();
    return cat;
}

void Moveable2::resetMaking() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kMakingTime),
                                       engine::CallFunc::create([this] { isMaking = false; })));
}

void Moveable2::doCrush() {
    if (isMaking || isJumping) return;
    // This reference keeps the cat alive after removeFromParent and the clearing of its barrier
    // entry, until the method returns.
    const engine::RefPtr<Moveable2> keep(this);
    const engine::Vec2 at = getPosition();
    BoomMoveable::boomAction(BoomMoveable::kSmallCat, at);
    removeFromParent();
    if (Cube* cube = PlayBoard::getCube(at)) freeCell(*cube);
}
