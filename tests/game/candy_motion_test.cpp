/*
 * Steps the director by counted frames to check how candies nudge, fall, slide, bounce and leave
 * through fruit exits. A test builds a board, settles it with finish, starts one move by hand and
 * compares position, moveState and the grid just before, at and after the moment the move should
 * end. In a fall moveState runs from 1 on the way to 2 in the bounce and 0 at rest. The grid
 * arrays, cube marks and fruit counters are shared static state, so a move is judged by what it
 * leaves there as well as by where the candy stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/board_invariant.h"
#include "board/cube.h"
#include "board/fall.h"
#include "engine/core/director.h"
#include "fall_board.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

using falltest::FallBoardTest;
using falltest::framesFor;
using falltest::linesBoard;

engine::Director& director() { return engine::Director::instance(); }

// Compares with a tolerance because positions are summed up over frames in floating point; the
// text tells which moment of the move failed.
void expectAt(const Candy* candy, engine::Vec2 where, const std::string& when) {
    EXPECT_NEAR(candy->getPositionX(), where.x, 1e-3) << when;
    EXPECT_NEAR(candy->getPositionY(), where.y, 1e-3) << when;
}

// ------------------------------------------------------------ nudges

TEST_F(FallBoardTest, AStickNudgeGoesAThirdOfTheWayAndBackOnce) {
    // A string lists its row from the top cell down, so the last letter is col 0. Colours
    // alternate along and across the two rows, which keeps any line of three from forming and
    // disturbing the nudge.
    build(linesBoard({{3, "G R G R G R G R G"}, {4, "R G R G R G R G R"}}));
    finish();
    Candy* candy = candyAt(cellIndex(3, 0));
    const engine::Vec2 home = candy->getPosition();
    // The full step to the neighbouring cell; the expected positions are fractions of it measured
    // from home.
    const engine::Vec2 toward = GameScene::getCube(4, 0)->getPosition() - home;

    candy->doStickAction(GameScene::getCube(4, 0));
    director().step(framesFor(0.1));
    expectAt(candy, home + toward / 3, "at the end of the nudge");
    director().step(framesFor(0.1));
    expectAt(candy, home, "back");
    director().step(framesFor(2.2));
    expectAt(candy, home, "the nudge is not repeated");
}

TEST_F(FallBoardTest, TheHintNudgeRepeatsAFifthOfTheWayUntilStoppedByItsTag) {
    build(linesBoard({{3, "G R G R G R G R G"}, {4, "R G R G R G R G R"}}));
    finish();
    Candy* candy = candyAt(cellIndex(3, 0));
    const engine::Vec2 home = candy->getPosition();
    const engine::Vec2 toward = GameScene::getCube(4, 0)->getPosition() - home;

    candy->doStickAction_forever(GameScene::getCube(4, 0));
    // The tag is the only handle the test has on the endless action, so it must be findable before
    // it can be stopped.
    ASSERT_NE(candy->getActionByTag(9999), nullptr);
    // One round lasts 0.1 s out, 0.1 s back and 2.0 s at rest. Going through three rounds also
    // shows that no offset builds up from one to the next.
    for (int round = 0; round < 3; ++round) {
        director().step(framesFor(0.1));
        expectAt(candy, home + toward / 5, "out, round " + std::to_string(round));
        director().step(framesFor(0.1));
        expectAt(candy, home, "back, round " + std::to_string(round));
        director().step(framesFor(2.0));
        expectAt(candy, home, "resting, round " + std::to_string(round));
    }
    candy->stopActionByTag(9999);
    director().step(framesFor(2.2));
    EXPECT_EQ(candy->getActionByTag(9999), nullptr);
}

// ------------------------------------------------------------ coming to rest

struct RestCase {
    const char* name;
    bool slide;
    // Serves as the expected value of isReadyCrush too, as both marks share the same fate.
    bool stillIncluded;  // isIncluded after the candy is at rest
};

class ComingToRest : public FallBoardTest, public ::testing::WithParamInterface<RestCase> {};

// A slide ends at once with its marks untouched; a fall ends with a bounce that clears them.
TEST_P(ComingToRest, OnlyTheBounceClearsTheCrushMarks) {
    // The empty cell (3, 0) is the target of both moves: straight down from (3, 1) or diagonally
    // from (4, 1).
    build(linesBoard({{3, "G R G R G R G R ."}, {4, "R G R G R G R G R"}}));
    finish();
    Candy* candy = candyAt(GetParam().slide ? cellIndex(4, 1) : cellIndex(3, 1));
    // Both marks are set before the move starts, so a change seen afterwards comes from the way
    // the move ended.
    candy->isIncluded = true;
    candy->isReadyCrush = true;
    if (GetParam().slide) {
        takeOff(cellIndex(4, 0));  // keep it from falling: the slide is started by hand
        candy->moveByForDiagonal(GameScene::getCube(3, 0));
    } else {
        candy->moveByForStraight(GameScene::getCube(3, 0));
    }
    // The two moves differ in length, 0.18 s for the slide and 0.22 s for the fall; stepping
    // exactly that far catches the fall at the start of its bounce.
    director().step(framesFor(GetParam().slide ? 0.18 : 0.22));
    EXPECT_EQ(candyAt(cellIndex(3, 0)), candy);
    EXPECT_EQ(candy->moveState, GetParam().slide ? 0 : 2);
    // Long enough for the bounce to finish; the slide is already at rest and must simply stay so.
    director().step(framesFor(0.2));
    EXPECT_EQ(candy->moveState, 0);
    EXPECT_EQ(candy->isIncluded, GetParam().stillIncluded);
    EXPECT_EQ(candy->isReadyCrush, GetParam().stillIncluded);
}

INSTANTIATE_TEST_SUITE_P(Moves, ComingToRest,
                         ::testing::Values(RestCase{"Slide", true, true}, RestCase{"Fall", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell opens under a candy that is still bouncing: it falls on at once, and
// the bounce it left neither ends the fall early nor shifts where it lands.
TEST_F(FallBoardTest, ABouncingCandyFallsOnWhenTheCellUnderItOpens) {
    // Cells 0 and 2 of the row are empty, with a candy above each, at cells 1 and 3. The upper one
    // can land on the lower one and later follow it down.
    build(linesBoard({{4, "G R G R G R . R ."}}));
    finish();
    Candy* below = candyAt(cellIndex(4, 1));
    Candy* lander = candyAt(cellIndex(4, 3));
    ASSERT_TRUE(Fall::One_StrFall(lander));
    // The fall takes 0.22 s; three more frames put the lander inside its bounce, not yet at rest.
    director().step(framesFor(0.22) + 3);
    ASSERT_EQ(candyAt(cellIndex(4, 2)), lander);
    ASSERT_EQ(lander->moveState, 2) << "the lander is bouncing";

    // The lower candy has to go first, as its leaving is what opens cell 1 for the lander.
    ASSERT_TRUE(Fall::One_StrFall(below));
    ASSERT_TRUE(Fall::One_StrFall(lander));
    // Checked on each frame up to the one before landing: an old bounce still running would end
    // somewhere in this stretch and change moveState from 1.
    for (int frame = 1; frame < framesFor(0.22); ++frame) {
        director().step(1);
        ASSERT_EQ(lander->moveState, 1) << "frame " << frame;
    }
    director().step(1);
    EXPECT_EQ(candyAt(cellIndex(4, 0)), below);
    EXPECT_EQ(candyAt(cellIndex(4, 1)), lander);
    expectAt(lander, GameScene::getCube(4, 1)->getPosition(), "on landing");
    // Gives the second bounce time to end, so a shift left by the first one would show in the
    // final position.
    director().step(framesFor(0.2));
    EXPECT_EQ(lander->moveState, 0);
    expectAt(lander, GameScene::getCube(4, 1)->getPosition(), "after its own bounce");
}

// A crush that reaches the cell a candy is falling into marks it empty; the
// candy landing there claims it again, or gravity would send a second candy
// into the same cell.
TEST_F(FallBoardTest, ALandingCandyClaimsItsCellThoughACrushMarkedItEmpty) {
    build(linesBoard({{4, ". . . . . . Y R G"}}));
    finish();
    Cube* target = GameScene::getCube(4, 1);
    // Opens the cell beneath the yellow candy at cell 2, which then has one step to fall.
    takeOff(cellIndex(4, 1));
    Candy* lander = candyAt(cellIndex(4, 2));
    ASSERT_TRUE(Fall::One_StrFall(lander));
    ASSERT_FALSE(target->isEmpty) << "the fall reserves its target";
    // Two frames bring the candy between cells, so the mark below hits a reserved target before
    // the landing.
    director().step(2);
    BoardEdit::mark(target, Cube::kNothing, true);  // what a crush of the cell leaves
    director().step(framesFor(0.22) + 1);
    ASSERT_EQ(candyAt(cellIndex(4, 1)), lander);
    // The landing has to restore both marks, emptiness and content, since the crush overwrote them
    // together.
    EXPECT_FALSE(target->isEmpty);
    EXPECT_EQ(target->hasWhat, Cube::kCandy);
    EXPECT_EQ(BoardInvariant::firstBroken(), "");
}

// ------------------------------------------------------------ fruit exits

enum class Route { Straight, Diagonal, Top, Door };

struct ExitCase {
    const char* name;
    Route route;
    double seconds;  // the move's duration
};

// Runs one fruit over four kinds of move onto an exit. startMove picks the board by route, and
// startOn holds the order of steps the routes share.
class FruitExit : public FallBoardTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    // Lays out a board for the route and starts the fruit's move; answers the exit cell.
    Cube* startMove(Candy*& fruit) {
        switch (GetParam().route) {
            case Route::Straight:
                build(linesBoard({{4, "R G R G R G R F0 ."}}));
                // The assignment inside the argument hands the fruit to the test through the
                // reference parameter and to startOn in one go.
                return startOn(cellIndex(4, 0), fruit = candyAt(cellIndex(4, 1)),
                               [](Candy* f, Cube* exit) { f->moveByForStraight(exit); });
            case Route::Diagonal:
                build(linesBoard({{3, "R G R G R G R F0 G"}, {4, "G R G R G R G R ."}}));
                // The fruit stands at (3, 1) on a filled cell, with the exit at (4, 0) diagonally
                // below it.
                return startOn(cellIndex(4, 0), fruit = candyAt(cellIndex(3, 1)),
                               [](Candy* f, Cube* exit) { f->moveByForDiagonal(exit); });
            case Route::Top: {
                build(linesBoard({{4, ". R G R G R G R G"}}));
                const Cube* top = GameScene::list_TopCube[4];
                // Made one cell length above the top cell, so it has no place in the grid yet and
                // is only listed.
                fruit = Candy::make(GameScene::layerCandy, top->getPosition() + engine::Vec2(0, Flag::Len),
                                    Candy::kFruitColor, Candy::kFruit0, false);
                fruit->setVisible(false);
                fruit->hideUntilReachingBoard();
                BoardEdit::list(fruit);
                return startOn(cellIndex(4, 8), fruit, [](Candy* f, Cube* exit) { f->moveByForTop(exit); });
            }
            case Route::Door:
                build(linesBoard({{2, "G R G R F0 # # # #"}, {6, ". R G R G R G R G"}}));
                // The door has to join the two cells before startOn settles the board and starts
                // the move through it.
                door(cellIndex(2, 4), cellIndex(6, 8));
                return startOn(cellIndex(6, 8), fruit = candyAt(cellIndex(2, 4)),
                               [](Candy* f, Cube* exit) { f->moveByForTrans(exit); });
        }
        // Reached only for a value outside Route; fruit then stays null and the test stops at its
        // first assertion.
        return nullptr;
    }

private:
    // Takes a plain function pointer, which works because the lambdas passed in capture nothing.
    // The exit is marked before finish, and the move begins only on the settled board.
    Cube* startOn(int exitIndex, Candy* fruit, void (*move)(Candy*, Cube*)) {
        fruitExit(exitIndex);
        finish();
        move(fruit, cell(exitIndex));
        return cell(exitIndex);
    }
};

TEST_P(FruitExit, AFruitArrivingOnAnExitLeavesTheBoardWhateverTheMove) {
    Candy* fruit = nullptr;
    Cube* exit = startMove(fruit);
    ASSERT_NE(fruit, nullptr);
    // Holds a reference so the fruit can still be asked for its parent after the board lets go of
    // it. The checks up to release do not abort the test, so the reference is given back even when
    // one fails.
    fruit->retain();
    const std::size_t listed = GameScene::list_Candy.size();

    // One frame short of arrival the fruit must still be listed; the next single frame takes it
    // out, which pins the exit to the moment of landing.
    director().step(framesFor(GetParam().seconds) - 1);
    EXPECT_TRUE(GameScene::list_Candy.contains(fruit)) << "left before arriving";
    director().step(1);
    EXPECT_FALSE(GameScene::list_Candy.contains(fruit));
    EXPECT_EQ(GameScene::list_Candy.size(), listed - 1);
    EXPECT_EQ(fruit->getParent(), nullptr);
    // The fruit must not be entered in the exit's cell, or the grid would point to a candy that
    // has left the list.
    EXPECT_EQ(GameScene::array_candy[exit->row][exit->col], nullptr);
    EXPECT_EQ(exit->hasWhat, Cube::kNothing);
    EXPECT_TRUE(exit->isEmpty);
    EXPECT_TRUE(exit->isBooming);
    EXPECT_TRUE(Candy::flag_fruit_flying);
    EXPECT_EQ(Flag::num_usr_fruit0, 0) << "counted only when the flight ends";
    fruit->release();

    // Covers the flight that follows the exit; the counter rises from 0 to 1 only at its end, when
    // the flying flag drops as well.
    director().step(framesFor(0.5));
    EXPECT_EQ(Flag::num_usr_fruit0, 1);
    EXPECT_FALSE(Candy::flag_fruit_flying);
}

// The durations must match the moves to the frame, because the test steps to one frame before each
// of them and then one more.
INSTANTIATE_TEST_SUITE_P(Routes, FruitExit,
                         ::testing::Values(ExitCase{"Straight", Route::Straight, 0.22},
                                           ExitCase{"Diagonal", Route::Diagonal, 0.18}, ExitCase{"Top", Route::Top, 0.2},
                                           ExitCase{"Door", Route::Door, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
