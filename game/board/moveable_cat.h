#pragma once

#include <string>

#include "board/blocker.h"
#include "engine/base/geometry.h"

// A cat sitting on a candy and covering it; it jumps to a neighbouring candy
// at the end of every turn. Moveable1 (two hits) and Moveable2 (one hit) differ
// in their pictures, their jump animation and what a hit does.
class MoveableCat : public Blocker {
public:
    // The jump animation toward `target`; while it runs the cat shrugs off hits
    // and the fall phase waits for it.
    void doJumpAction(engine::Vec2 target);

    BlockerKind kind() const final { return BlockerKind::kCat; }

    float baseScale = 1;
    bool isJumping = false;

protected:
    // The timeline file of the jump animation.
    virtual std::string jumpTimeline() const = 0;
    // Puts the cat on `parent` at `position` and covers the cell's candy.
    void sitDown(const std::string& frame, const std::string& name, engine::Node* parent, engine::Vec2 position);
};
