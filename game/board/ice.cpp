/*
 * Breaks the ice over a board cell one layer per hit. Crushing the upper layer puts a lower one at
 * the same position and in the same barrier slot; crushing the lower one clears the slot and hands
 * the cell back to its candy, or leaves it empty when it has none. Both layers look up their cell
 * by node position.
 */
#include "board/ice.h"

#include "board/blocker_burst.h"
#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/layer.h"
#include "pieces/candy.h"
#include "state/sound_id.h"

namespace {

const char* const kPieces = "csb_effect1/piece_ice.png";

// The cell holds its candy again; without one it is a hole for gravity to fill.
void thaw(Cube& cube) {
    BoardEdit::setBarrier(cube.row, cube.col, nullptr);
    cube.covered = false;
    Candy* candy = PlayState::array_candy[cube.row][cube.col];
    BoardEdit::setContent(&cube, candy ? Cube::kCandy : Cube::kNothing);
    BoardEdit::setEmpty(&cube, !candy);
    // Comes last, so that a crush started here finds the barrier gone and the cell already marked
    // as holding an uncovered candy.
    if (Candy::isNormal(candy)) BlockerNode::crushIfLined(candy);
}

}  // namespace

Ice_Shang* Ice_Shang::create() { return engine::createWith<Ice_Shang>(); }

Ice_Shang* Ice_Shang::make(engine::Node* parent, const engine::Vec2 position) {
    Ice_Shang* ice = create();
    BlockerNode::place(*ice, "ice_shang.png", "b_ice_shang", parent, position);
    BlockerNode::coverCell(position, Cube::kIce);
    return ice;
}

void Ice_Shang::doCrush() {
    // Leaving the parent may drop the last other reference, so this one keeps the object alive
    // until the function returns.
    const engine::RefPtr<Ice_Shang> keep(this);
    const engine::Vec2 at = getPosition();
    boomAction(at);
    removeFromParent();
    Ice_Xia* lower = Ice_Xia::make(PlayState::layerBarrier, at);
    // make() does not store the new layer; this write replaces the broken one in the slot.
    if (const Cube* cube = PlayBoard::getCube(at)) BoardEdit::setBarrier(cube->row, cube->col, lower);
}

void Ice_Shang::boomAction(const engine::Vec2 position) { BlockerBurst::play(Sound::kIceBreak, kPieces, position); }

Ice_Xia* Ice_Xia::create() { return engine::createWith<Ice_Xia>(); }

Ice_Xia* Ice_Xia::make(engine::Node* parent, const engine::Vec2 position) {
    Ice_Xia* ice = create();
    BlockerNode::place(*ice, "ice_xia.png", "b_ice_xia", parent, position);
    BlockerNode::coverCell(position, Cube::kIce);
    return ice;
}

void Ice_Xia::doCrush() {
    const engine::RefPtr<Ice_Xia> keep(this);
    const engine::Vec2 at = getPosition();
    boomAction(at);
    removeFromParent();
    if (Cube* cube = PlayBoard::getCube(at)) thaw(*cube);
}

void Ice_Xia::boomAction(const engine::Vec2 position) { BlockerBurst::play(Sound::kIceBreak, kPieces, position); }
