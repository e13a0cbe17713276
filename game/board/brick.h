#pragma once

#include "board/blocker.h"
#include "engine/base/geometry.h"

// Bricks lie under a candy in PlayState::array_bottom. Every crush of the candy
// on a brick, and a blast over its empty cell, breaks one layer.

// A brick of two layers; a hit leaves a Brick2 in its place.
class Brick1 : public Blocker {
public:
    static Brick1* create();
    // A brick on `parent` at `position`; the caller stores it in array_bottom.
    static Brick1* make(engine::Node* parent, engine::Vec2 position);
    void doCrush();

    BlockerKind kind() const override { return BlockerKind::kBrick; }
    int layersLeft() const override { return 2; }
    void hit() override { doCrush(); }
};

// The last layer of a brick; breaking it counts toward the brick goal.
class Brick2 : public Blocker {
public:
    static Brick2* create();
    static Brick2* make(engine::Node* parent, engine::Vec2 position);
    void doCrush();

    BlockerKind kind() const override { return BlockerKind::kBrick; }
    int layersLeft() const override { return 1; }
    void hit() override { doCrush(); }
};
