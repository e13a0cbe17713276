#include <gtest/gtest.h>

#include <string>

#include "candy_board.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "play/game_scene.h"

namespace gametest {
namespace {

class SwapWhileBouncing : public CandyBoard {};

// The player may swap a candy that still bounces from its landing. The swap
// takes the candy over: it slides while moving (so no blast or fall can take it
// mid-slide, which once left a freed candy in a cell), and both candies end on
// cells' centres (here, a swap that makes no line, back where they started).
TEST_F(SwapWhileBouncing, TheSlidingCandiesStayMovingAndEndOnTheCellCentres) {
    setBoard(bottom({"R G B . . . . . .", "B R G . . . . . ."}));
    Candy* bouncing = at(1, 1);
    Candy* other = at(1, 0);
    bouncing->moveState = 2;
    bouncing->doSringAction();
    step(frames(0.1));  // halfway up: the bounce ends 0.1 s from now, within the 0.15 s slide
    GameScene::candyStart = bouncing;
    GameScene::candyEnd = other;
    GameSwap::flag_swap = true;
    step(1);
    for (int frame = 1; frame < frames(GameSwap::kSwapTime); ++frame) {
        ASSERT_EQ(bouncing->moveState, 1) << "frame " << frame << " of the slide";
        ASSERT_EQ(other->moveState, 1) << "frame " << frame << " of the slide";
        step(1);
    }
    step(frames(0.5));
    EXPECT_EQ(at(1, 1), bouncing);
    EXPECT_EQ(bouncing->getPosition(), cubeAt(1, 1)->getPosition());
    EXPECT_EQ(other->getPosition(), cubeAt(1, 0)->getPosition());
}

}  // namespace
}  // namespace gametest
