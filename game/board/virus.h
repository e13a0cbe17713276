#pragma once

#include "board/blocker.h"
#include "engine/base/geometry.h"

// A virus taking a whole cell. After every turn in which no virus was crushed,
// one virus spreads into a neighbouring candy cell.
class Virus : public Blocker {
public:
    static Virus* create();
    // A virus on `parent` at `position`; the cell there is taken, without a candy.
    static Virus* make(engine::Node* parent, engine::Vec2 position);

    // A hit destroys the virus and leaves an empty hole for gravity to fill.
    void doCrush();
    // The appearing animation of a virus that has just spread to `position`.
    void doJumpActionX(engine::Vec2 position);

    // The first virus in cell-index order that can spreads; true when one did.
    static bool makeAllExtend();

    BlockerKind kind() const override { return BlockerKind::kVirus; }
    int layersLeft() const override { return 1; }
    void hit() override { doCrush(); }

    float baseScale = 1;
    bool isJumping = false;

    // A virus was crushed during this turn.
    static bool FLAG_VIRUS_CRUSH;
};
