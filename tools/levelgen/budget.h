#pragma once

#include "level.h"
#include "syllabus.h"

namespace levelgen {

// Moves a decent player needs for the level's goals, estimated from what the
// board holds, before any slack.
double movesNeeded(const Level& level);

// The level's budget: moves, or seconds on a timed level, with slack that
// shrinks as the recipe grows harder.
int budgetFor(const Level& level, const Recipe& recipe);

}  // namespace levelgen
