#pragma once

#include "engine/core/sprite.h"

// A virus blocker; viruses spread at the end of a turn in which none was crushed.
class Virus : public engine::Sprite {
public:
    // A virus was crushed during this turn.
    static bool FLAG_VIRUS_CRUSH;
};
