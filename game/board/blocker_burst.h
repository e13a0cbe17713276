#pragma once

#include <string>

#include "engine/base/geometry.h"

// The burst ice, locks and cream break with: the kind's sound and pieces of the
// kind's picture flying apart where the blocker stood.
class BlockerBurst {
public:
    BlockerBurst() = delete;

    static void play(int sound, const std::string& piecePicture, engine::Vec2 position);
};
