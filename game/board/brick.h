#pragma once

#include "engine/base/geometry.h"
#include "engine/core/sprite.h"

// Bricks lie under a candy in GameScene::array_bottom. Every crush of the candy
// on a brick, and a blast over its empty cell, breaks one layer.

// A brick of two layers; a hit leaves a Brick2 in its place.
class Brick1 : public engine::Sprite {
public:
    static Brick1* create();
    // A brick on `parent` at `position`; the caller stores it in array_bottom.
    static Brick1* make(engine::Node* parent, engine::Vec2 position);
    void doCrush();
};

// The last layer of a brick; breaking it counts toward the brick goal.
class Brick2 : public engine::Sprite {
public:
    static Brick2* create();
    static Brick2* make(engine::Node* parent, engine::Vec2 position);
    void doCrush();
};
