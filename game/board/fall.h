#pragma once

#include <vector>

#include "engine/base/retain_list.h"

class Candy;
class Cube;

// Gravity and refill. A fall step only starts moves; every candy that lands
// tries to go on falling by itself, so a column drains without waiting for the
// next step. The state machine runs a step while hasFallPossible() asks for one
// and ends the fall phase when it answers false.
class Fall {
public:
    Fall() = delete;

    // --- Ending the fall phase ---
    // True while something can still fall, slide, pass a door or be fed from the
    // top, or a cat is jumping; asks for a fall step (Flag::flag_en_makefall) then.
    static bool hasFallPossible();
    static bool hasFallEmpty();          // an empty cell waits for a straight fall
    static bool Fall_DiagnalPossible();  // a still candy could slide diagonally
    static bool hasTopFallEmpty();       // a spawning top cell is empty
    static bool Fall_TransPossible();    // a candy waits in a door whose exit is free
    static bool hasBoomingHole();        // a crushed cell is still held empty for a moment

    // A board that keeps asking for falls without anything moving is taken as
    // settled after this many frames (longer than any booming or mark delay).
    static constexpr int kMaxIdleFrames = 240;
    // A fall phase that never settles (candies circling through doors) is
    // stopped after this many frames: no new moves start, the moving ones land.
    static constexpr int kMaxFallFrames = 60 * 60;

    // --- One candy; each answers whether a move was started ---
    static bool One_StrFall(Candy* candy);
    static bool One_diagFall(Candy* candy);
    static bool One_tranFall(Candy* candy);

    // --- The fall step ---
    // One pass over the board, bottom line first, then the refill (PlayBoard::makeAllFall).
    static void makeAllFall();
    // New candies for the empty cells under every spawning top cell.
    static void topFall();

    // --- Rules of the straight-or-diagonal choice ---
    // A candy is expected to come straight down into `cube` (from above or a spawn).
    static bool isForStraightFall(const Cube* cube);
    // No pair of sticks walls off the slide from `cube` to its lower-left / lower-right cell.
    static bool isOkForLeftDown(const Cube* cube);
    static bool isOkForRightDown(const Cube* cube);

    // --- Refill ---
    // `top` and the free cells under it that a spawned column can fill, top first.
    static std::vector<Cube*> getDownNothingCubeList(Cube* top);
    // `count` new hidden candies stacked above the top cell of line `row`, listed
    // on the board; the lowest first.
    static engine::RetainList<Candy> addQueue(int count, int row);
    // `count` colours, no two in a row alike while more than one colour is in play.
    static std::vector<int> getRandomColorList(int count);
    static bool EnableMakeFruit();
    static int getFruitType();  // 10, 11, or 0 when no fruit is still needed
};
