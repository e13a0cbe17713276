#pragma once

#include <string>
#include <vector>

#include "level.h"
#include "special_levels.h"

namespace levelgen {

// What is wrong with a level the designer drew, in words; empty when nothing.
// The rules are the ones the game relies on: cells on the board, one blocker
// a cell, sticks and doors between cells, fruit exits at line bottoms, goals
// the colours can meet, every cell refilled, and an opening move to be found.
std::vector<std::string> levelProblems(const Level& level, const LevelDemands& demands);

}  // namespace levelgen
