#pragma once

#include "board/blocker.h"
#include "engine/base/geometry.h"

// Ice covers the candy of its cell: the cell reports no candy until the last
// layer breaks. A blast over the cell or a crush next to it breaks one layer.

// The upper of two ice layers; a hit leaves an Ice_Xia in its place.
class Ice_Shang : public Blocker {
public:
    static Ice_Shang* create();
    // Ice on `parent` at `position` over the candy of that cell; the caller
    // stores it in array_barrier.
    static Ice_Shang* make(engine::Node* parent, engine::Vec2 position);
    void doCrush();
    static void boomAction(engine::Vec2 position);

    BlockerKind kind() const override { return BlockerKind::kIce; }
    int layersLeft() const override { return 2; }
    void hit() override { doCrush(); }
};

// The last ice layer; breaking it frees the candy, which crushes at once when
// it stands in a line.
class Ice_Xia : public Blocker {
public:
    static Ice_Xia* create();
    static Ice_Xia* make(engine::Node* parent, engine::Vec2 position);
    void doCrush();
    static void boomAction(engine::Vec2 position);

    BlockerKind kind() const override { return BlockerKind::kIce; }
    int layersLeft() const override { return 1; }
    void hit() override { doCrush(); }
};
