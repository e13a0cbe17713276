// Gravity meets the cell edges and the cats: candies passing through a door, a
// stick holding a candy up, and a fall phase that waits for a jumping cat.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/moveable2.h"
#include "board/moveable_jump.h"
#include "engine/core/director.h"
#include "engine/services/files.h"
#include "fall_board.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

namespace {

using falltest::linesBoard;

class EdgesAndFalls : public falltest::FallBoardTest {};

// Line 0 feeds line 2 through a door from its cell at col 5 (k 27) to the top
// cell of line 2 (k 2), and nothing else feeds line 2. The candy standing in
// the entry when the fall begins leaves through the door although the cell
// under the entry (k 36) is empty.
TEST_F(EdgesAndFalls, ACandyStandingInAnEntryLeavesThroughItsDoorEvenOverAnEmptyCell) {
    build(linesBoard({{0, "G R Y P . # # # #"}, {2, ". . . . . # # # #"}}));
    door(27, 2);
    finish();
    Candy* standing = candyAt(27);
    ASSERT_TRUE(cell(2)->goodDoorOut) << "the entry holds a candy, so the exit is fed";

    startFalling();
    settle();

    EXPECT_EQ(candyAt(38), standing) << "it went through the door and down line 2";
    for (int k : {2, 11, 20, 29, 38})
        EXPECT_NE(candyAt(k), nullptr) << "line 2, fed only through the door, is full at " << k;
    EXPECT_NE(candyAt(27), nullptr);
    EXPECT_TRUE(cell(2)->goodDoorOut) << "a candy waits in the entry for a place at the exit";
    EXPECT_TRUE(faults().empty()) << faults().front();
}

// The entry is the lone, non-spawning cell of line 0, so nothing ever comes
// through; the exit (k 20) and the cell under it (k 29) fill by slides from line 1.
TEST_F(EdgesAndFalls, AnExitWhoseEntryIsEmptyFillsFromTheSide) {
    build(linesBoard({{0, ". # # # # # # # #"}, {1, "G R Y P B # # # #"}, {2, "# # . . # # # # #"}}));
    door(0, 20);
    stopSpawning(0);
    finish();
    EXPECT_FALSE(cell(20)->goodDoorOut);

    startFalling();
    settle();

    EXPECT_NE(candyAt(20), nullptr);
    EXPECT_NE(candyAt(29), nullptr);
    EXPECT_EQ(emptyCells(), std::vector<int>{0});
    EXPECT_TRUE(faults().empty()) << faults().front();
}

// A stick on the bottom edge of k 18 (row 0, col 6) holds its candy up; the
// cell under it (k 27) fills from line 1 beside it.
TEST_F(EdgesAndFalls, AStickHoldsACandyUpWhileTheCellUnderItFillsFromTheSide) {
    build(linesBoard({{0, "G R Y . B # # # #"}, {1, "P B G R Y # # # #"}}));
    stick(18, Cube::kStickBottom);
    finish();
    Candy* held = candyAt(18);
    EXPECT_FALSE(cell(27)->_isStraightCube) << "the straight run from the top stops at the stick";

    startFalling();
    settle();

    EXPECT_EQ(candyAt(18), held) << "no candy falls across a stick";
    EXPECT_NE(candyAt(27), nullptr) << "the cell under the stick was filled by a slide";
    EXPECT_TRUE(emptyCells().empty());
    EXPECT_TRUE(faults().empty()) << faults().front();
}

// A crushed cell that only a door or a slide can fill. It refuses candies for
// the 0.3 s it booms, and nothing else shows it is still to be filled: the fall
// phase must stay open until it is, or the player gets the board back with a
// hole that fills under the next swap.
struct BoomingHole {
    const char* name;
    std::vector<std::pair<int, std::string>> lines;
    int entry, exit;  // a door, or -1
    int stickAbove;   // a cell with a stick on its bottom edge, or -1
    int crushed;
};

void PrintTo(const BoomingHole& hole, std::ostream* out) { *out << hole.name; }

class FilledAfterBooming : public EdgesAndFalls, public ::testing::WithParamInterface<BoomingHole> {};

TEST_P(FilledAfterBooming, TheFallPhaseEndsOnlyOnceTheCrushedCellIsFilled) {
    const BoomingHole& hole = GetParam();
    build(linesBoard(hole.lines));
    if (hole.entry >= 0) door(hole.entry, hole.exit);
    if (hole.stickAbove >= 0) stick(hole.stickAbove, Cube::kStickBottom);
    finish();
    takeOff(hole.crushed);
    cell(hole.crushed)->isBooming = true;  // as a crush leaves its cell
    cell(hole.crushed)->boomCount = 0;

    startFalling();
    const int frames = settle();

    ASSERT_EQ(settles(), 1);
    EXPECT_GT(frames, falltest::framesFor(0.3)) << "the phase ended while the cell was still booming";
    EXPECT_NE(candyAt(hole.crushed), nullptr) << "the phase ended with the crushed cell empty";
    EXPECT_TRUE(emptyCells().empty());
    EXPECT_TRUE(faults().empty()) << faults().front();
}

// The exit (k 38) tops line 2 under hidden slots and is fed by the entry (k 27)
// on line 0; the stick under k 18 leaves k 27 to be filled from line 1 beside it.
INSTANTIATE_TEST_SUITE_P(
    Board, FilledAfterBooming,
    ::testing::Values(BoomingHole{"DoorExit", {{0, "G R Y P B # # # #"}, {2, "# # # # Y P B G R"}}, 27, 38, -1, 38},
                      BoomingHole{"UnderAStick", {{0, "G R Y P B # # # #"}, {1, "P B G R Y # # # #"}}, -1, -1, 18, 27}),
    [](const auto& info) { return std::string(info.param.name); });

// A jump animation of half a second stands in for the small cat's jump.
class JumpingCat : public EdgesAndFalls {
protected:
    void SetUp() override {
        EdgesAndFalls::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("glimmora-jump-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "moveable_a.csb") << "csb 1\nframes 30\n";
        savedPaths_ = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({folder_.string()});
    }
    void TearDown() override {
        engine::Files::instance().setSearchPaths(savedPaths_);
        std::filesystem::remove_all(folder_);
        EdgesAndFalls::TearDown();
    }

private:
    std::filesystem::path folder_;
    std::vector<std::string> savedPaths_;
};

TEST_F(JumpingCat, TheFallPhaseWaitsUntilTheCatHasLanded) {
    build(linesBoard({{0, "G R # # # # # # #"}}));
    finish();
    Cube* seat = cell(0);
    BoardEdit::setBarrier(seat->row, seat->col, Moveable2::make(GameScene::layerBarrier, seat->getPosition()));
    ASSERT_TRUE(seat->setMoveableExtend());

    startFalling();
    engine::Director::instance().step(20);
    EXPECT_TRUE(MoveableJump::hasJumping());
    EXPECT_EQ(settles(), 0) << "the phase stays open while the cat is in the air";

    settle(100);
    EXPECT_EQ(settles(), 1);
    EXPECT_FALSE(MoveableJump::hasJumping());
}

}  // namespace
