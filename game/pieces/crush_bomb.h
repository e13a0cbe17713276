#pragma once

#include "engine/base/ref.h"
#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"

namespace engine {
class Node;
}

class Candy;
class Cube;

// The blast of a crushed bomb: an invisible node on the animation layer that
// crushes the cells around the bomb ring by ring, one cell per frame. Its area
// is the diamond of the twelve cells within two steps, the disc of radius 3.5
// cells after a bomb+bomb swap, or every visible cell up to nine steps away
// after a king+king swap. It waits 60 frames after the last cell, lets the
// falls go on and removes itself. It counts and crushes only while the game is
// being played.
class Crush_Bomb : public engine::Sprite {
public:
    static constexpr int kTailFrames = 60;

    static Crush_Bomb* create();
    // Starts the blast of `candy` on `parent`; null when either is missing.
    static Crush_Bomb* make(engine::Node* parent, Candy* candy);
    ~Crush_Bomb() override;

    // The existing cells of the bomb's area, in rings of distance 1, 2, ... 9
    // around its cell; never the bomb's own cell.
    static engine::RetainList<Cube> getBombCrushList(const Candy* candy);
    // Crushes the next cell; the last one finishes the blast.
    void boom();

    void update(float dt) override;
    // Its last cell is crushed, or it had none; it waits for its tail to end.
    bool isFinished() const { return finished_; }

private:
    void start(Candy* candy);
    void finish();
    void end();

    int frames_ = 0;
    engine::RetainList<Cube> cells_;
    bool running_ = false;
    bool finished_ = false;
    engine::RefPtr<Candy> candy_;
    Cube* origin_ = nullptr;
    int colour_ = -1;
};
