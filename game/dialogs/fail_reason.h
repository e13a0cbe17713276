#pragma once

#include <string>

// Why a level was lost, in words for the failure dialog: the level with what
// ran out, and the first goal still unmet, in the order the verdict tests them.
class FailReason {
public:
    FailReason() = delete;

    // "Level 3-12: Out of moves" ("Out of time" on a timed level); just the
    // level when the budget had not run out.
    static std::string headline(int chapter, int level);
    // "Score: 1 350 of 12 600", "Bricks: 3 left", ...; empty when every goal is met.
    static std::string firstUnmetGoal();
};
