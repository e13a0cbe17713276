#pragma once

#include <string>

#include "engine/base/geometry.h"

// The burst of a cat or a virus when it is hit.
class BoomMoveable {
public:
    BoomMoveable() = delete;

    static constexpr int kBigCat = 1;    // the two-hit cat
    static constexpr int kSmallCat = 2;  // the one-hit cat

    // A cat of `kind` bursts at `position`; the big cat's burst also books that
    // a cat was hit this turn, which keeps every cat still at its end.
    static void boomAction(int kind, engine::Vec2 position);
    // The blockers' particle burst at `position`, its pieces drawn from `piecePicture`.
    static void burst(const std::string& piecePicture, engine::Vec2 position);

    // A cat was hit during this turn.
    static bool flag_crush_cat;
};
