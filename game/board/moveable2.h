#pragma once

#include "board/moveable_cat.h"
#include "engine/base/geometry.h"

// The small cat: one hit frees the candy under it.
class Moveable2 : public MoveableCat {
public:
    static Moveable2* create();
    // A small cat on `parent` at `position`, covering the candy of that cell;
    // it shrugs off hits for its first moment.
    static Moveable2* make(engine::Node* parent, engine::Vec2 position);

    void doCrush();
    int layersLeft() const override { return 1; }
    void hit() override { doCrush(); }
    // Ends the protection of a new cat shortly.
    void resetMaking();

    bool isMaking = false;

protected:
    std::string jumpTimeline() const override { return "moveable_a.csb"; }
};
