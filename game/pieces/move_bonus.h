#pragma once

#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"

class Candy;

// The end-of-level bonus that turns the moves left into specials.
class MoveBonus : public engine::Sprite {
public:
    // The bonus was started; from then on the level counts as won.
    static bool flag_movebonus;
    // The bonus is still converting moves.
    static bool is_movebonus_doing;
    // Specials waiting to be set off by the bonus; new specials join while it runs.
    static engine::RetainList<Candy> list_target;
};
