/*
 * Sums up a list of bot runs in one pass, counting outcomes and stars and adding up scores and
 * moves, then turns the sums into means and a win rate with its 95 % range. The range needs the
 * final counts of runs and wins, so it is worked out after the loop.
 */
#include "lab/bot_statistics.h"

#include <algorithm>
#include <cmath>

namespace lab {

namespace {

constexpr double kZ95 = 1.959963984540054;

// With 8 wins in 10 runs the rate is 0.8 and the range about 0.49 to 0.94, its centre pulled
// towards one half. Without runs the rates stay 0.
void wilson(BotStatistics& s) {
    if (s.runs == 0) return;
    const double n = s.runs;
    const double p = s.wins / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    s.winRate = p;
    s.winRateLow = std::max(0.0, centre - half);
    s.winRateHigh = std::min(1.0, centre + half);
}

}  // namespace

BotStatistics BotStatistics::of(const std::vector<BotRun>& runs) {
    BotStatistics s;
    s.runs = static_cast<int>(runs.size());
    double stars = 0, score = 0, moves = 0, wonMoves = 0;
    for (const BotRun& run : runs) {
        if (run.outcome == BotRun::Outcome::Won) wonMoves += run.movesLeft;
        s.wins += run.outcome == BotRun::Outcome::Won;
        s.stuck += run.outcome == BotRun::Outcome::Stuck;
        s.starCounts[static_cast<size_t>(std::clamp(run.stars, 0, 3))] += 1;
        stars += run.stars;
        score += run.score;
        moves += run.movesLeft;
        s.frames += run.frames;
    }
    wilson(s);
    if (s.runs > 0) {
        s.meanStars = stars / s.runs;
        s.meanScore = score / s.runs;
        s.meanMovesLeft = moves / s.runs;
    }
    if (s.wins > 0) s.meanMovesLeftOfWins = wonMoves / s.wins;
    return s;
}

}  // namespace lab
