#pragma once

#include "engine/base/geometry.h"

// The piece of a broken brick layer flying off the board.
class BoomBrick {
public:
    BoomBrick() = delete;

    static constexpr int kTwoLayers = 1;  // the piece of a Brick1
    static constexpr int kOneLayer = 2;   // the piece of a Brick2

    // The piece of brick `kind` spins away from `position` toward the nearer
    // side of the screen and below it, for one second.
    static void boomFlyAction(int kind, engine::Vec2 position);
};
