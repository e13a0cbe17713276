#pragma once

#include "engine/core/sprite.h"

namespace engine {
class Node;
}

// The one-second clock of timed levels. It spends a second of the level's time
// per tick once the player has touched a candy, and only while play runs.
class MyTimer : public engine::Sprite {
public:
    static constexpr double kTick = 1.0;

    static MyTimer* create();
    // On timed levels, a running clock added to `parent`; nothing (null) on move levels.
    static MyTimer* make(engine::Node* parent);

    // One tick: a second less, and a check of the board when the time is spent.
    void Func(float dt);
};
