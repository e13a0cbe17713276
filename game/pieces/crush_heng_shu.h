#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"

namespace engine {
class Node;
}

class Candy;
class Cube;

// The blast of a crushed striped candy: an invisible node on the animation
// layer that crushes the candy's screen line one cell per frame, nearest cells
// first, while the line effect plays. Type 1 clears its horizontal line (its
// col), type 2 its vertical line (its row). It waits 20 frames after the last
// cell, lets the falls go on and removes itself. It counts and crushes only
// while the game is being played.
class Crush_HengShu : public engine::Sprite {
public:
    static constexpr int kTailFrames = 20;
    static constexpr float kEffectScale = 0.25f;

    static Crush_HengShu* create();
    // Starts the blast of `candy` on `parent`; null when either is missing.
    static Crush_HengShu* make(engine::Node* parent, Candy* candy);
    ~Crush_HengShu() override;

    // The existing cells of the candy's line but its own, outward from it,
    // the higher-index side first at each distance.
    static engine::RetainList<Cube> getCrushList(const Candy* candy);
    // The line effect of `colour` at `position`, turned a quarter for a horizontal blast.
    static void makeHengShuAction(int colour, bool horizontal, engine::Vec2 position);

    void update(float dt) override;

private:
    void start(Candy* candy);
    void crushNext();
    void end();

    int frames_ = 0;
    engine::RetainList<Cube> cells_;
    bool running_ = false;
    engine::RefPtr<Candy> candy_;
    Cube* origin_ = nullptr;
    int colour_ = -1;
};
