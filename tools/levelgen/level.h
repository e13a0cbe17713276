#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "cells.h"

namespace levelgen {

// The blocker lists of a level file's barrier line, in the order the game
// applies them.
enum class Blocker {
    Brick2Layers,
    Brick1Layer,
    Lock,
    LockUnused,
    Ice2Layers,
    Ice1Layer,
    Cream5Layers,
    Cream4Layers,
    Cream3Layers,
    Cream2Layers,
    Cream1Layer,
    Virus,
    VirusShooter,
    SmallCat,
    BigCat,
    Wx,
    WxUnused,
};
constexpr int kBlockerKinds = 17;

// Everything one level file says.
struct Level {
    bool moveMode = true;
    int budget = 0;  // moves, or seconds on a timed level
    int scoreGoal = 0;
    int colours = 5;
    int fruit0 = 0;
    int fruit1 = 0;
    std::vector<int> fruitExits;
    std::array<int, 4> candyGoals{};  // candies of colours 0 … 3 to crush
    int creamGoal = 0;
    int kingGoal = 0;

    std::array<std::vector<int>, kBlockerKinds> blockers;
    CellSet hidden;
    std::vector<std::pair<int, int>> doors;  // (entry, exit)
    std::vector<int> rightSticks;
    std::vector<int> bottomSticks;
    std::vector<int> spawnStops;
    std::vector<std::pair<int, int>> timers;  // (cell, moves)

    std::vector<int>& list(Blocker kind) { return blockers[static_cast<std::size_t>(kind)]; }
    const std::vector<int>& list(Blocker kind) const { return blockers[static_cast<std::size_t>(kind)]; }
    bool hasBricks() const { return !list(Blocker::Brick2Layers).empty() || !list(Blocker::Brick1Layer).empty(); }
    bool isVisible(int k) const { return !hidden.test(k); }
};

// The level as the seven lines of its file.
std::string levelText(const Level& level);
// A cell list the way people write it: runs of three or more as "a~b".
std::string cellListText(const std::vector<int>& cells);

}  // namespace levelgen
