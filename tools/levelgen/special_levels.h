#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level.h"

namespace levelgen {

// Levels whose files are written by hand and kept as they are.
std::optional<std::string> handWrittenLevel(int chapter, int level);

// What the game asks of particular levels.
struct LevelDemands {
    int maxCells = 81;            // the tutorial's colour table has this many entries
    std::vector<int> plainCells;  // visible and free of blockers: the tutorial shows them
    bool fixedScore = false;      // the game sets the score goal to 1000
    bool emptyBottom = false;     // chapter 4 level 44 starts with cells 54 … 80 empty
    bool tableColours = false;    // the opening colours come from a table, not at random
};
LevelDemands demandsOf(int chapter, int level);

constexpr int kFixedScoreGoal = 1000;
constexpr int kFirstEmptyCell = 54;

// Chapter 1 level 4: the board is shaped so that its colour table lines five
// candies up when the player swaps cells 67 and 58 — the colour bomb that
// level 5 then teaches.
Level tutorialLevelFour();
// Chapter 1 level 5 as drawn, with the goal and budget of its lesson.
Level tutorialLevelFive(Level drawn);

}  // namespace levelgen
