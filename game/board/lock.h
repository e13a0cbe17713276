#pragma once

#include "board/blocker.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

class Candy;

// A lock holds the candy of its cell in place: the candy cannot be swapped or
// fall, and a crush of it only breaks the lock.
class Lock final : public Blocker {
public:
    static Lock* create();
    ~Lock() override;  // out of line: the held candy's type is complete there
    // A lock on `parent` at `position` holding the candy of that cell; the
    // caller stores it in array_barrier.
    static Lock* make(engine::Node* parent, engine::Vec2 position);
    // The lock at `position`; null off the board or where no lock is.
    static Lock* get(engine::Vec2 position);

    // Breaks the lock and frees its candy; nothing for a null lock.
    static void doCrush(Lock* lock);
    void doCrush() { doCrush(this); }
    static void boomAction(engine::Vec2 position);

    BlockerKind kind() const override { return BlockerKind::kLock; }
    int layersLeft() const override { return 1; }
    void hit() override { doCrush(); }

    // The candy the lock holds.
    engine::RefPtr<Candy> candy;
};
