#pragma once

#include <vector>

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/core/layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Candy;
class Cube;

// The tutorial of the first five levels of chapter 1: the board darkened, a
// hint picture, copies of a few candies above the dark, two of them pulsing.
// Dragging a pulsing copy the right way swaps the two real candies and the
// overlay goes. It shows 15 frames after the goal dialog has closed and
// swallows every touch while it is up.
class DialogGuide : public engine::LayerColor {
public:
    static constexpr int kShowAtStep = 14;  // the goal dialog resets the count when it closes

    // Drag directions a pulsing copy's tag asks for.
    static constexpr int kDown = 0;
    static constexpr int kUp = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;

    // A hidden overlay for PlayState::GAME_LEVEL on `parent`; the count starts again.
    static DialogGuide* make(engine::Node* parent);

    ~DialogGuide() override;
    bool init() override;

    void makeUi();
    void makeCandy();
    // The sprite-frame name of the candy in `cube`; "" when it holds none.
    static std::string getResFromCube(const Cube* cube);
    void handleSprite(engine::Sprite* copy, int tag);
    static void makeScaleAction(engine::Sprite* sprite);
    // Counts frames and shows the overlay at the right one.
    void update(float dt) override;

    static int step;
    static engine::Sprite* bg;  // the hint picture
    static engine::Size size;   // content size of PlayState::layerAnimation
    static engine::Vec2 pStart;
    static engine::Vec2 pMove;
    static engine::Vec2 pEnd;

private:
    void swallowTouches();
    // A copy of the candy in cell k above the dark; null when the cell holds none.
    engine::Sprite* copyCandy(int k);
    // The boxes of the board's visible cells, in the overlay's space.
    std::vector<engine::Rect> visibleCells() const;
    void placeClearOfBoard(engine::Sprite* hint) const;
    void addPulsingCopy(int k, int tag, engine::RefPtr<Candy>& candy);
    void onDragged(engine::Sprite* copy, int tag, engine::Vec2 point);
    void swapAndGo();

    engine::Sprite* hint_ = nullptr;
    engine::RefPtr<Candy> first_;  // the pair the lesson swaps
    engine::RefPtr<Candy> partner_;
    bool done_ = false;
};
