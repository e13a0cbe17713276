#pragma once

// The cats' moves at the end of a turn.
class MoveableJump {
public:
    MoveableJump() = delete;

    // Every cat that may still move this turn jumps to a neighbouring candy;
    // nothing moves in a turn in which a big cat was hit. True when a cat jumped.
    static bool makeAllExtend();
    // Some cat is in the middle of its jump.
    static bool hasJumping();
};
