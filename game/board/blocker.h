#pragma once

#include <limits>

#include "engine/core/sprite.h"

// What a blocker is, whatever picture it shows. Bricks lie in
// PlayState::array_bottom, every other kind in PlayState::array_barrier.
enum class BlockerKind { kBrick, kLock, kIce, kCream, kVirus, kVirusShooter, kCat };

// What every blocker on the board answers: its kind, the hits it takes before
// it is gone and one hit. A hit that leaves a layer puts the next layer's
// object in the blocker's table entry, so read the entry again after a hit.
// The node's name stays its picture's name; nothing decides by it.
class Blocker : public engine::Sprite {
public:
    // The layers of a virus shooter: no hit ever destroys it.
    static constexpr int kNeverGone = std::numeric_limits<int>::max();

    virtual BlockerKind kind() const = 0;
    virtual int layersLeft() const = 0;
    // One hit, as a blast over the cell or a crush beside it deals it. A blocker
    // in its animation or its first moment shrugs the hit off.
    virtual void hit() = 0;

    // A candy crushed in a neighbouring cell hits it: ice, cream, viruses and
    // one-hit cats. Locks, two-hit cats and shooters stand such crushes.
    bool isHitBesideACrush() const;

    // The blocker held by an entry of array_barrier or array_bottom; null for
    // an empty entry or one that holds no blocker.
    static Blocker* of(engine::Sprite* entry);
    static const Blocker* of(const engine::Sprite* entry);
};
