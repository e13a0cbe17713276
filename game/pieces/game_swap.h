#pragma once

#include "engine/core/sprite.h"

class Candy;
class Cube;

// Drives the swap of the two candies the player picked: one instance per level
// lives on PlayState::layerAnimation_2 and checks every frame for a swap request.
// The outcome goes to the turn cycle through Flag::FLAG_SWAPCRSUH_OCCUR.
class GameSwap : public engine::Sprite {
public:
    // Both candies take this long to change places, and as long to come back.
    static constexpr double kSwapTime = 0.15;

    static GameSwap* create();
    // The level's driver, on PlayState::layerAnimation_2, updating every frame.
    static GameSwap* make();

    // Starts a requested swap and moves the score bar to the score.
    void update(float dt) override;

    // Starts the animated exchange of `a` (the dragged candy) with `b`; touch is
    // off until the turn ends or the swap is played back.
    static void SwapCandy(Candy* a, Candy* b);
    // Plays back a swap that made nothing and gives touch back when done.
    static void SwapReverse(Candy* a, Candy* b);
    // Exchanges the wx marks of two cells.
    static void setCoverredStatic(Cube* a, Cube* b);

    // The special pairs (special_swap.cpp), `a` the dragged candy on its new cell
    // and `b` the other. Each fires its pair and answers true, or answers false
    // for a pair that is not its own.
    static bool swap_king_common(Candy* a, Candy* b);        // a king and a common candy
    static bool swap_king_special(Candy* a, Candy* b);       // a king and a striped candy or a bomb
    static bool swap_bomb_hengshu(Candy* a, Candy* b);       // a bomb and a striped candy
    static bool swap_hengshu(Candy* a, Candy* b);            // two striped candies
    static bool swap_bombbomb_kingking(Candy* a, Candy* b);  // two bombs, or two kings
    // The first of the pairs above that is `a` and `b`'s, fired; false for an ordinary swap.
    static bool swapSpecialPair(Candy* a, Candy* b);

    // A swap of PlayState::candyStart with PlayState::candyEnd is requested.
    static bool flag_swap;

private:
    // When `a` has arrived on cellB (and `b` on cellA): what the swap does.
    static void resolve(Candy* a, Candy* b, Cube* cellA, Cube* cellB);
    static void ordinarySwap(Candy* a, Candy* b, Cube* cellA, Cube* cellB);
    static void moveScoreBar();
};
