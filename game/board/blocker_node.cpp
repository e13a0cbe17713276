/*
 * Fits a blocker's sprite to its cell, writes the cell's marks, runs one-shot animations, finds
 * and draws target cells, and requests the crush a freed candy may cause. No state is kept here:
 * cell marks go through BoardEdit, apart from covered, and a crush is only asked for by setting
 * flags in Flag.
 */
#include "board/blocker_node.h"

#include <utility>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/log.h"
#include "engine/widgets/timeline.h"
#include "pieces/candy.h"
#include "pieces/tools.h"
#include "state/check_marks.h"
#include "state/flag.h"

float BlockerNode::place(engine::Sprite& sprite, const std::string& frame, const std::string& name, engine::Node* parent,
                         const engine::Vec2 position) {
    float scale = 1;
    if (engine::SpriteFrame* picture = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame)) {
        sprite.setSpriteFrame(picture);
        const float width = sprite.getContentSize().width;
        // Only the width counts: a picture twice as wide as Flag::Len gets scale 0.5, and one of
        // zero width keeps 1 instead of dividing by zero.
        if (width > 0) scale = Flag::Len / width;
    } else {
        engine::log("my-warning : %s is not exist.", frame.c_str());
        sprite.setContentSize(engine::Size(Flag::Len, Flag::Len));
    }
    sprite.setName(name);
    sprite.setPosition(position);
    sprite.setScale(scale);
    if (parent) parent->addChild(&sprite);
    return scale;
}

void BlockerNode::coverCell(const engine::Vec2 position, const int hasWhat) {
    Cube* cube = PlayBoard::getCube(position);
    if (!cube) return;
    BoardEdit::setContent(cube, hasWhat);
    BoardEdit::setEmpty(cube, false);
    cube->covered = true;
}

engine::Node* BlockerNode::playOnce(const std::string& file, const engine::Vec2 position, const float scale,
                                    std::function<void()> onEnd) {
    if (!PlayState::layerAnimation) {
        // The follow-up must not be lost with the animation, so callers have to expect onEnd to
        // run before this call returns.
        if (onEnd) onEnd();
        return nullptr;
    }
    return engine::Timeline::playOnce(file, *PlayState::layerAnimation, position, scale, std::move(onEnd));
}

std::vector<Cube*> BlockerNode::neighbours(const Cube& cube, const std::function<bool(const Cube&)>& accepts) {
    std::vector<Cube*> found;
    const int r = cube.row;
    const int c = cube.col;
    for (Cube* neighbour : {PlayBoard::getCube(r + 1, c), PlayBoard::getCube(r, c + 1), PlayBoard::getCube(r - 1, c),
                            PlayBoard::getCube(r, c - 1)}) {
        // The order of these tests lets accepts rely on getting an existing cell; off-board
        // neighbours never reach it.
        if (neighbour && neighbour->isExist() && accepts(*neighbour)) found.push_back(neighbour);
    }
    return found;
}

Cube* BlockerNode::pickRandom(const std::vector<Cube*>& cells) {
    if (cells.empty()) return nullptr;
    const int count = static_cast<int>(cells.size());
    // The indexing relies on getRandom(count) staying within 0 to count - 1.
    return cells[static_cast<std::size_t>(Tools::getRandom(count))];
}

void BlockerNode::crushIfLined(Candy* candy) {
    if (!candy || !candy->makeGroupCrush()) return;
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
}
