#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Candy;
class Cube;

// What the moving blockers (cats, viruses, shooters) share: how they sit on the
// board and how they play their one-shot animations.
class BlockerNode {
public:
    BlockerNode() = delete;

    // Shows sheet frame `frame` on `sprite`, names it `name`, puts it on `parent`
    // at `position` and fits it to one cell. Returns that scale, the blocker's
    // base scale. Without the frame the blocker still takes one cell.
    static float place(engine::Sprite& sprite, const std::string& frame, const std::string& name, engine::Node* parent,
                       engine::Vec2 position);

    // Marks the cell at `position` as taken by a covering blocker of kind `hasWhat`.
    static void coverCell(engine::Vec2 position, int hasWhat);

    // Plays timeline `file` once at `position` on the animation layer with `scale`;
    // at its last frame calls `onEnd` and removes the animation. Returns the
    // animation's node so callers can move it meanwhile; null without an animation
    // layer, in which case `onEnd` has already run.
    static engine::Node* playOnce(const std::string& file, engine::Vec2 position, float scale,
                                  std::function<void()> onEnd);

    // The neighbours of `cube` in the order right, above, left, below that `accepts`.
    static std::vector<Cube*> neighbours(const Cube& cube, const std::function<bool(const Cube&)>& accepts);
    // One of `cells` drawn with the game's random source; null for none.
    static Cube* pickRandom(const std::vector<Cube*>& cells);

    // A candy a blocker has just let go crushes at once when it stands in a line.
    static void crushIfLined(Candy* candy);

    // A scale small enough to hide a blocker while its animation stands in for it.
    static constexpr float kHiddenScale = 0.001f;
};
