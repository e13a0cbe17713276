#pragma once

#include "engine/core/sprite.h"

// Drives the swap of the two candies the player picked.
class GameSwap : public engine::Sprite {
public:
    // A swap of GameScene::candyStart with GameScene::candyEnd is requested.
    static bool flag_swap;
};
