/*
 * Plays each legal swap on a copy of the board, turns the tally of what it did into one number,
 * and adds part of the best follow-up for the leading moves. score() gathers the played swaps,
 * then hands each leader's resulting board and remaining goals to bestMove(), which rates one
 * further move with the same valueOf(). Totals inside score() are in tenths, while valueOf() and
 * bestMove() work in whole units.
 */
#include "lab/bot_lookahead.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace lab {

namespace {

constexpr int kLines = BotBoard::kLines;

// Weights of what a move does, as much as a player cares for each.
constexpr long kAnyCrush = 1;
constexpr long kGoalCandy = 40;
constexpr long kGoalBrick = 60;
constexpr long kGoalBrickLayer = 20;
constexpr long kGoalCream = 60;
constexpr long kGoalCreamLayer = 20;
constexpr long kCreamLayer = 3;
constexpr long kBlockerHit = 6;
constexpr long kFruitCell = 30;
constexpr long kFruitHome = 400;
constexpr long kGoalKingUsed = 300;
constexpr long kGoalKingMade = 150;
constexpr long kPointsPerGoalValue = 20;  // while the score is still short
constexpr long kPointsPerValue = 200;     // once it is reached
constexpr long kStripedMade = 25;
constexpr long kBombMade = 40;
constexpr long kKingMade = 60;
constexpr long kPairFired = 30;

struct Direction {
    int index;
    int dRow;
    int dCol;
};
// Looking only forward visits each pair of neighbours once, from its lower cell; canSwap turns
// down partners past the edge.
constexpr std::array<Direction, 2> kDirections = {{{0, 1, 0}, {1, 0, 1}}};

// Progress beyond what is asked earns nothing: 5 done of 3 asked counts 3, and a goal of 0 counts
// 0.
long reached(const int done, const int asked) { return std::min(done, asked); }

template <class Visit>
void forEachSwap(const SwapSurvey& survey, Visit visit) {
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) {
            for (const Direction& d : kDirections) {
                if (survey.canSwap(row, col, row + d.dRow, col + d.dCol)) visit(row, col, d);
            }
        }
    }
}

}  // namespace

// Three crushed candies of a colour of which two are still asked give 1 + 40 * 2 = 81, before
// points and specials are added.
long LookAhead::valueOf(const MoveTally& tally, const BotGoals& goals) {
    if (!tally.crushed) return 0;
    long value = kAnyCrush;
    for (std::size_t c = 0; c < goals.colours.size(); ++c)
        value += kGoalCandy * reached(tally.colours[c], goals.colours[c]);
    // Layers count even when no brick is finished: one layer off a double brick gives 20, its last
    // layer 60 + 20 = 80.
    if (goals.bricks > 0) value += kGoalBrick * reached(tally.bricks, goals.bricks) + kGoalBrickLayer * tally.brickLayers;
    if (goals.cream > 0) {
        value += kGoalCream * reached(tally.cream, goals.cream) + kGoalCreamLayer * tally.creamLayers;
    } else {
        value += kCreamLayer * tally.creamLayers;
    }
    value += kBlockerHit * tally.blockerHits;
    if (goals.fruit > 0) value += kFruitCell * tally.fruitDrop + kFruitHome * reached(tally.fruitHome, goals.fruit);
    if (goals.kings > 0) value += kGoalKingUsed * reached(tally.kingsUsed, goals.kings) + kGoalKingMade * tally.kings;
    // Whole-number division drops the remainder: 90 points with 50 still asked give 50 / 20 = 2,
    // but 90 / 200 = 0 once the score is reached.
    value += goals.score > 0 ? reached(tally.points, goals.score) / kPointsPerGoalValue : tally.points / kPointsPerValue;
    value += kStripedMade * tally.striped + kBombMade * tally.bombs + kKingMade * tally.kings;
    value += kPairFired * tally.pairs;
    return value;
}

// Goals stop at zero, which valueOf() reads as no longer asked, so a follow-up earns nothing for a
// goal the first move already met.
BotGoals LookAhead::after(const BotGoals& goals, const MoveTally& tally) {
    const auto less = [](int asked, int done) { return std::max(0, asked - done); };
    BotGoals left = goals;
    left.score = less(goals.score, tally.points);
    left.bricks = less(goals.bricks, tally.bricks);
    for (std::size_t c = 0; c < goals.colours.size(); ++c) left.colours[c] = less(goals.colours[c], tally.colours[c]);
    left.fruit = less(goals.fruit, tally.fruitHome);
    left.cream = less(goals.cream, tally.cream);
    left.kings = less(goals.kings, tally.kingsUsed);
    return left;
}

long LookAhead::bestMove(const BotBoard& board, const BotGoals& goals) {
    long best = 0;
    SwapSurvey survey(board);
    const MoveSimulation unplayed(board);
    forEachSwap(survey, [&](int row, int col, const Direction& d) {
        // Only the best value counts here, and a swap the game would play back is worth nothing.
        if (!survey.mayDoSomething(row, col, row + d.dRow, col + d.dCol)) return;
        // play() changes the board it holds, so each swap needs a fresh copy; copying `unplayed`
        // spares the constructor's scan of every row.
        MoveSimulation move = unplayed;
        best = std::max(best, valueOf(move.play(row, col, row + d.dRow, col + d.dCol), goals));
    });
    return best;
}

std::vector<LookAhead::Scored> LookAhead::score(const bool withUseless) const {
    struct Played {
        Scored scored;
        MoveSimulation move;
        MoveTally tally;
    };
    std::vector<Played> played;
    std::vector<Scored> scored;
    played.reserve(2 * kLines * kLines);
    scored.reserve(2 * kLines * kLines);
    SwapSurvey survey(board_);
    const MoveSimulation unplayed(board_);
    forEachSwap(survey, [&](int row, int col, const Direction& d) {
        const Scored swap{row, col, d.index, 0};
        const int row2 = row + d.dRow, col2 = col + d.dCol;
        if (survey.mayDoSomething(row, col, row2, col2)) {
            // The swaps doesSomething takes, told by the play in place of a line search
            // before it: a pair, even one that sets nothing off, or a swap that crushes.
            Played& move = played.emplace_back(Played{swap, unplayed, MoveTally{}});
            move.tally = move.move.play(row, col, row2, col2);
            if (move.tally.crushed || survey.isPair(row, col, row2, col2)) {
                // Tenfold, so that the follow-up's tenths stay whole numbers: a move worth 81 with
                // a follow-up worth 61 ends at 810 + 7 * 61 = 1237.
                move.scored.value = valueOf(move.tally, goals_) * 10;
                return;
            }
            // The quick test let this swap through but its play crushed nothing, so it is dropped
            // and handled as a useless one below.
            played.pop_back();
        }
        if (withUseless) scored.push_back(swap);
    });
    if (depth_ >= 2) {
        // The best first moves, the earlier cell first among equals, get their follow-ups.
        std::vector<Played*> best;
        // These pointers stay valid because `played` gets no more elements from here on.
        for (Played& move : played) best.push_back(&move);
        std::stable_sort(best.begin(), best.end(),
                         [](const Played* a, const Played* b) { return a->scored.value > b->scored.value; });
        best.resize(std::min<std::size_t>(best.size(), kFollowUpsLookedAt));
        for (Played* move : best) {
            move->scored.value += kFollowUpTenths * bestMove(move->move.board(), after(goals_, move->tally));
        }
    }
    for (const Played& move : played) scored.push_back(move.scored);
    // Useless swaps were added first and played ones after them, so cell order has to be restored;
    // no two swaps share a key, so an unstable sort will do.
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return std::tie(a.row, a.col, a.direction) < std::tie(b.row, b.col, b.direction);
    });
    return scored;
}

}  // namespace lab
