#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "lab/level_session.h"

namespace lab {

// A level as the report describes it: read from the board the game sets up,
// so the score goal and the brick count are the ones play starts with.
struct LevelFacts {
    int chapter = 0;
    int level = 0;
    bool moveMode = true;  // false: the budget is seconds on the clock
    int budget = 0;
    std::vector<std::pair<std::string, int>> goals;     // in the order the game checks them
    std::vector<std::pair<std::string, int>> blockers;  // kinds on the board, with their cell counts
    std::string error;                                  // why the level could not be set up
};

// Opens the level (with the request's seed) and reads what it asks and holds.
LevelFacts readLevelFacts(const LevelRequest& request, std::ostream& log);

// The facts as one line of text and back, for the pipe from a worker.
std::string encodeFacts(const LevelFacts& facts);
bool decodeFacts(const std::string& line, LevelFacts& facts);

// "moves" or "time".
std::string modeName(const LevelFacts& facts);
// "25 moves" or "60 s".
std::string budgetText(const LevelFacts& facts);
// "score 5000; red 20; bricks 12".
std::string goalsText(const LevelFacts& facts);
// "ice 10, lock 4", or "none".
std::string blockersText(const LevelFacts& facts);

}  // namespace lab
