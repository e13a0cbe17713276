#pragma once

// The cats' burst effect.
class BoomMoveable {
public:
    BoomMoveable() = delete;

    // A cat was hit during this turn.
    static bool flag_crush_cat;
};
