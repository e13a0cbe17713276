#pragma once

#include "level.h"
#include "syllabus.h"

namespace levelgen {

// Moves a decent player needs for each goal of a level, estimated from what
// the board holds, before any slack; 0 for a goal the level does not set.
struct MoveEstimate {
    double score = 0;
    double candy = 0;
    double brick = 0;
    double cream = 0;
    double fruit = 0;
    double king = 0;
    double viruses = 0;  // moves lost to spreading viruses
};
MoveEstimate estimateMoves(const Level& level);

// All goals worked on together: the largest sets the pace, the others add a part.
double movesNeeded(const Level& level);

// About three and a half seconds a move on a timed level, swap, cascade and a look included.
constexpr double kSecondsPerMove = 3.5;

// The level's budget: moves, or seconds on a timed level, with slack that
// shrinks as the recipe grows harder.
int budgetFor(const Level& level, const Recipe& recipe);

}  // namespace levelgen
