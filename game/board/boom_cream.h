#pragma once

#include "engine/base/geometry.h"

// The burst of a cream layer breaking.
class BoomCream {
public:
    BoomCream() = delete;

    // Layer `layer` (1..5) of a cream breaks at `position`.
    static void boomAction(int layer, engine::Vec2 position);
};
