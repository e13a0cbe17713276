#pragma once

#include "board/play_board.h"

// A board left without a possible move: the banner that says so, and the
// reshuffle that exchanges its free candies in random pairs. Part of the play
// layer GameScene (GameScene::flyCandy and so on).
class Reshuffle : public PlayBoard {
public:
    static constexpr double kReshuffleSwapTime = 0.75;

    // The "no more matches" banner crossing the screen.
    static void NoMoreMatch();
    // Exchanges the free candies in random pairs; false when fewer than two can move.
    static bool flyCandy();
    // One animated exchange of a reshuffle; each candy asks for a check when it lands.
    static void swapTwoCandy(Candy* a, Candy* b);

protected:
    Reshuffle() = default;
};
