/*
 * Sorts blockers by how they stand a neighbouring crush, and finds the Blocker behind a sprite
 * pointer by dynamic_cast, which yields null for a null pointer too.
 */
#include "board/blocker.h"

bool Blocker::isHitBesideACrush() const {
    switch (kind()) {
        case BlockerKind::kIce:
        case BlockerKind::kCream:
        case BlockerKind::kVirus: return true;
        // A cat with two layers left ignores the crush; with one left it is hit.
        case BlockerKind::kCat: return layersLeft() == 1;
        case BlockerKind::kBrick:
        case BlockerKind::kLock:
        case BlockerKind::kVirusShooter: return false;
    }
    return false;
}

Blocker* Blocker::of(engine::Sprite* entry) { return dynamic_cast<Blocker*>(entry); }

const Blocker* Blocker::of(const engine::Sprite* entry) { return dynamic_cast<const Blocker*>(entry); }
