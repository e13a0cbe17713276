#pragma once

#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"

// One piece on the board.
class Candy : public engine::Sprite {
public:
    // Candies waiting to be crushed, in crush order.
    static engine::RetainList<Candy> list_CommonCrush;
    // A fruit is flying to its goal icon; no new fruit is made meanwhile.
    static bool flag_fruit_flying;
};
