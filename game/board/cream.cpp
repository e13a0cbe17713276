/*
 * Builds creams and peels them one layer a hit, with layer_ rising from 1 to kLayers. A hit plays
 * the burst, takes the sprite off its parent, then either puts the next layer in the barrier table
 * or opens the cell. The cell is found from the sprite's position, so a cream must stand on its
 * cell.
 */
#include "board/cream.h"

#include <string>

#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/boom_cream.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/layer.h"
#include "state/flag.h"

template <class T>
T* Cream::makeAs(engine::Node* parent, const engine::Vec2 position) {
    // The default constructor of T fixes the layer, and the names follow from it: a Cream3 gets
    // cream3.png and b_cream3.
    T* cream = engine::createWith<T>();
    const std::string layer = std::to_string(cream->getLayer());
    BlockerNode::place(*cream, "cream" + layer + ".png", "b_cream" + layer, parent, position);
    BlockerNode::coverCell(position, Cube::kCream);
    return cream;
}

Cream1* Cream1::make(engine::Node* parent, const engine::Vec2 position) { return makeAs<Cream1>(parent, position); }
Cream2* Cream2::make(engine::Node* parent, const engine::Vec2 position) { return makeAs<Cream2>(parent, position); }
Cream3* Cream3::make(engine::Node* parent, const engine::Vec2 position) { return makeAs<Cream3>(parent, position); }
Cream4* Cream4::make(engine::Node* parent, const engine::Vec2 position) { return makeAs<Cream4>(parent, position); }
Cream5* Cream5::make(engine::Node* parent, const engine::Vec2 position) { return makeAs<Cream5>(parent, position); }

Cream* Cream::make(const int layer, engine::Node* parent, const engine::Vec2 position) {
    switch (layer) {
        case 1: return Cream1::make(parent, position);
        case 2: return Cream2::make(parent, position);
        case 3: return Cream3::make(parent, position);
        case 4: return Cream4::make(parent, position);
        case 5: return Cream5::make(parent, position);
        default: return nullptr;
    }
}

void Cream::doCrush() {
    // Holds the cream through its own removal, since layer_ is still read afterwards.
    const engine::RefPtr<Cream> keep(this);
    const engine::Vec2 at = getPosition();
    // Layer 5 is the last one, so a Cream1 takes five hits and counts once, on the fifth.
    if (layer_ == kLayers) {
        ++Flag::num_usr_cream;
        Flag::flag_update_target = true;
    }
    BoomCream::boomAction(layer_, at);
    removeFromParent();
    if (layer_ < kLayers) {
        replaceByNextLayer(at);
    } else {
        clearCell(at);
    }
}

void Cream::replaceByNextLayer(const engine::Vec2 at) const {
    Cream* next = make(layer_ + 1, PlayState::layerBarrier, at);
    // make has already covered the cell for the new layer; the table entry still has to be moved
    // from the old sprite to the new one.
    if (const Cube* cube = PlayBoard::getCube(at)) BoardEdit::setBarrier(cube->row, cube->col, next);
}

void Cream::clearCell(const engine::Vec2 at) {
    Cube* cube = PlayBoard::getCube(at);
    if (!cube) return;
    // Cube::getCandy answers null while this mark is up, so it must go down before a candy that
    // falls in can be seen.
    cube->covered = false;
    BoardEdit::setBarrier(cube, nullptr);
    BoardEdit::take(cube);
}
