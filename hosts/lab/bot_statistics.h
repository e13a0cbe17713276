#pragma once

#include <array>
#include <optional>
#include <vector>

#include "lab/bot.h"

namespace lab {

// What a set of bot runs adds up to.
struct BotStatistics {
    int runs = 0;
    int wins = 0;
    int stuck = 0;
    double winRate = 0;
    double winRateLow = 0;  // Wilson score interval, 95 %
    double winRateHigh = 0;
    std::array<int, 4> starCounts{};  // runs by stars earned; a lost run earns 0
    double meanStars = 0;
    double meanScore = 0;
    double meanMovesLeft = 0;                   // over every run
    std::optional<double> meanMovesLeftOfWins;  // over the won runs only; none when none was won
    long frames = 0;

    static BotStatistics of(const std::vector<BotRun>& runs);
};

}  // namespace lab
