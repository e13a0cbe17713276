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

// A king going off against one colour: an invisible node on the animation
// layer. After the king's opening effect it sets off the candies of the colour
// one every two frames, in board order; each jumps, shows its colour's flash
// and is crushed (a locked one only loses its lock). Fifty frames after the
// last one the king takes the colour's crush effect and leaves the board (a
// target still flashing then goes with it), is counted as used, lets the falls
// go on and asks for the board to be checked. It counts and acts only while
// the game is being played.
class Crush_King : public engine::Sprite {
public:
    static constexpr int kTargetEvery = 2;  // frames between two targets
    static constexpr int kTailFrames = 50;  // frames after the last target
    static constexpr float kOpeningScale = 0.5f;
    static constexpr float kTargetEffectScale = 0.25f;

    static Crush_King* create();
    // Starts `king` against the colour of `target`; null when a piece is missing.
    static Crush_King* make(engine::Node* parent, Candy* king, Candy* target);

    // The free candies of the target's colour in the visible cells, locked ones
    // included, in board order; each is reserved for the king.
    static engine::RetainList<Candy> getCrushList(const Candy* king, const Candy* target);

    void makeKingStartBoom(engine::Vec2 position);  // the opening effect on the king
    void onStartActionOver();                       // the opening has ended: targets go from now on
    void playTargetCandyAction(Candy* candy);       // sets one target off: its flash and jump
    void onTargetActionOver(Candy* candy);          // its flash has ended: swell, shrink, crush

    void update(float dt) override;

    int colour() const { return colour_; }                                     // the colour being cleared
    const engine::RetainList<Candy>& targetsLeft() const { return targets_; }  // not yet set off

private:
    void start(Candy* king, Candy* target);
    void setOffNext();
    void crushTarget(Candy* candy);
    void settleTargetsInFlight();
    void finish();
    void takeKingOff();

    engine::RetainList<Candy> targets_;
    int frames_ = 0;
    bool running_ = false;
    engine::RefPtr<Candy> king_;
    Cube* origin_ = nullptr;
    engine::Vec2 kingPosition_;
    int colour_ = -1;
    // Targets set off whose crush has not come yet.
    engine::RetainList<Candy> inFlight_;
};
