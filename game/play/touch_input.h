#pragma once

#include "board/play_board.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
struct Touch;
}  // namespace engine

// The player's hands on the play layer: a touch on a free candy holds it, a
// drag of half a cell asks the swap driver for a swap; the back key asks for
// the pause or slides the pause dialog away. Part of the play layer GameScene,
// which listens for the touches and keys and hands them here.
class TouchInput : public PlayBoard {
public:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    // Any key released: the device's back key.
    void onBackKey();

    int touchPhase = 0;  // 0 nothing held, 1 a candy held, 2 drag direction taken
    engine::Vec2 touchBeganAt{0, 0};
    engine::Vec2 touchMovedAt{0, 0};

protected:
    // Touches are taken in the space of `layer`, the play layer.
    explicit TouchInput(const engine::Node& layer) : layer_(layer) {}

private:
    void holdCandy(Candy* candy);
    static void bounceOffStick(Cube* start, Cube* target);
    static void requestSwap(Cube* target);

    const engine::Node& layer_;
};
