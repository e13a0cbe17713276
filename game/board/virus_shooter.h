#pragma once

#include "board/blocker.h"
#include "engine/base/geometry.h"

// A virus shooter: it cannot be destroyed, and fires a new virus into a
// neighbouring candy cell after a turn in which no ordinary virus spread.
class VirusShooter : public Blocker {
public:
    static VirusShooter* create();
    // A shooter on `parent` at `position`; the cell there is taken, without a candy.
    static VirusShooter* make(engine::Node* parent, engine::Vec2 position);

    // The firing animation.
    void doJumpAction();

    // Every shooter that can fires; true when one did. Quiet in a turn in which
    // a virus was crushed.
    static bool makeAllExtend();

    BlockerKind kind() const override { return BlockerKind::kVirusShooter; }
    int layersLeft() const override { return kNeverGone; }
    // Nothing breaks a shooter.
    void hit() override {}

    float baseScale = 1;
};
