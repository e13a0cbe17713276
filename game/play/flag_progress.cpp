// The score bar's fraction and the stars it earns.
#include <algorithm>

#include "pieces/move_bonus.h"
#include "state/flag.h"

namespace {

// The bar's bands: each starts where the previous one ends and needs more score.
// The float bar is weighed against exact tenths, so a bar that has just
// filled a band (0.3f lies a hair above three tenths) counts as the next one.
constexpr double kFirstBand = 0.3;
constexpr double kSecondBand = 0.6;
constexpr double kThirdBand = 0.9;
constexpr float kFull = 1.0f;
// Shares of the move budget still left when the move bonus began.
constexpr double kManyMovesLeft = 0.6;
constexpr double kSomeMovesLeft = 0.3;
// While the move bonus runs the last bands fill four times faster.
constexpr int kBonusPace = 1;
constexpr int kPlayPace = 4;

// A level without a score goal has its bar full at once.
// Points are counted in 64 bits: a huge goal times the band's factor must not wrap.
double share(const int score, const long long points) {
    return points > 0 ? static_cast<double>(static_cast<float>(score) / static_cast<float>(points)) : kFull;
}

int starsOfBar(const double progress) {
    if (progress < kFirstBand) return 0;
    if (progress < kSecondBand) return 1;
    if (progress < kThirdBand) return 2;
    return 3;
}

int starsOfMovesLeft(const double movesLeft) {
    if (movesLeft > kManyMovesLeft) return 2;
    if (movesLeft > kSomeMovesLeft) return 1;
    return 0;
}

}  // namespace

float Flag::getUserProg() {
    const int score = num_usr_score;
    const long long target = num_target_score;
    const int pace = MoveBonus::flag_movebonus ? kBonusPace : kPlayPace;
    double progress = 0;
    if (userprog <= kFirstBand) {
        progress = share(score, 4 * target);
    } else if (userprog <= kSecondBand) {
        progress = share(score, 8 * target) + kFirstBand;
    } else if (userprog <= kThirdBand) {
        progress = share(score, static_cast<long long>(8.0 * static_cast<double>(target) * 1.5 * pace)) + kSecondBand;
    } else {
        progress = share(score, 16 * target * pace) + kThirdBand;
    }
    userprog = std::min(static_cast<float>(progress), kFull);
    return userprog;
}

int Flag::getStarRate() {
    const int stars = starsOfBar(userprog) + starsOfMovesLeft(step_left);
    return std::clamp(stars, 1, 3);
}
