#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "state/play_state.h"

// The board of the level being played as a whole: where its slots are on the
// screen, its cells by index, point and line, and what moves over all of it
// (gravity, the doors, the blockers' turn). GameScene is built on it, so these
// are GameScene::getCube and so on; the parts under the play layer call them here.
class PlayBoard : public PlayState {
public:
    // ===== Board geometry (play_board.cpp) =====
    // Centre of a slot ("xy") and its (row, col) ("rc"), one record per cell index.
    using CubePoint = std::map<std::string, engine::Vec2>;
    static std::vector<CubePoint> makeCubePoints();
    // Extremes over cell indices; an empty list gives 0 for the maxima, 8 for the minima.
    static int getMaxRow(const std::vector<int>& indices);
    static int getMinRow(const std::vector<int>& indices);
    static int getMaxCol(const std::vector<int>& indices);
    static int getMinCol(const std::vector<int>& indices);
    // Shifts Flag::vec_delta so that the visible cells sit in the middle of the screen.
    static void centreBoard(const std::vector<int>& visible);
    static Cube* getCube(int k);
    // Asked for in every scan of the board, so it is inline.
    static Cube* getCube(const int row, const int col) {
        return row >= 0 && row < kLines && col >= 0 && col < kLines ? array_cube[row][col] : nullptr;
    }
    // The cell, candy or barrier-layer object of the slot holding a screen point.
    static Cube* getCube(engine::Vec2 point);
    static Candy* getCandy(engine::Vec2 point);
    static engine::Sprite* getBarrier(engine::Vec2 point);
    // (row, col) of the slot holding a point, or (-10, -10) off the grid.
    static engine::Vec2 getRowColByPosition(engine::Vec2 point);
    static CubeLine getCubeListByRow(int row, bool fromTop);       // visible cells only
    static CubeLine getCubeListByRow_all(int row, bool fromTop);   // hidden ones too
    static CubeLine getCubeListByRow_Easy(int row, bool fromTop);  // copy of the line list
    static CubeLine getVisibleCubeList();
    // Neighbour in direction 0 right, 1 up, 2 left, 3 down; null off the grid.
    static Cube* getEndCube(Cube* cube, int direction);
    static int getDirection(float dx, float dy);
    // Fills the line lists and marks the top cell of every line.
    static void makeLineLists();
    static void setTopStraightFlag();

    // ===== Gravity (fall.cpp) =====
    // One fall step: start every move gravity allows now, then refill from the top.
    static void makeAllFall();

    // ===== Doors, sticks and the blockers' turn (cube_doors.cpp, blocker_turn.cpp) =====
    static bool hasStick(const Cube* a, const Cube* b);  // false when either is null
    // Every door entry tells its exit whether a candy waits to come through.
    static void setDoorFlag();
    // Viruses spread, shooters fire and cats jump; true when something moved.
    static bool handleVirusMoveable();

    // Lets go of the board the statics hold (cells, candies, the 9 x 9 tables, the
    // crush queue, the frozen nodes); a new play layer does it first thing, and a
    // host that is done with a level does it so the board does not outlive it.
    static void clearBoard();

protected:
    PlayBoard() = default;
};
