#pragma once

#include "board/moveable_cat.h"
#include "engine/base/geometry.h"

class Cube;

// The big cat: a hit splits it into two small cats, one staying on its cell and
// one landing on a neighbouring candy.
class Moveable1 : public MoveableCat {
public:
    static Moveable1* create();
    // A big cat on `parent` at `position`, covering the candy of that cell.
    static Moveable1* make(engine::Node* parent, engine::Vec2 position);

    void doCrush();

    int layersLeft() const override { return 2; }
    void hit() override { doCrush(); }

protected:
    std::string jumpTimeline() const override { return "moveable_b.csb"; }

private:
    static void splitOntoNeighbour(const Cube& cube);
};
