#pragma once

#include <vector>

#include "lab/bot_board.h"
#include "lab/bot_simulation.h"

namespace lab {

// Values the swaps of a board by playing each out on a copy, and for the best
// of them the best follow-up on the board they leave: what a move is worth is
// what it does for the goals still to reach, the specials it makes and the
// special pairs it sets off, plus part of what the next move could then do.
class LookAhead {
public:
    // Moves looked ahead: the bot's move, then the best follow-up (1 looks at the move alone).
    static constexpr int kDepth = 2;
    // Only this many of the best first moves get their follow-ups looked at.
    static constexpr int kFollowUpsLookedAt = 6;
    // A follow-up counts this many tenths of a move played now: refills may spoil it.
    static constexpr int kFollowUpTenths = 7;

    struct Scored {
        int row = 0;
        int col = 0;
        int direction = 0;  // 0 right, 1 up
        long value = 0;     // 0 for a swap the game would play back
    };

    LookAhead(const BotBoard& board, const BotGoals& goals, int depth = kDepth)
        : board_(board), goals_(goals), depth_(depth) {}

    // Every swap a player may make on the board, in cell order; with
    // `withUseless` also those the game would play back.
    std::vector<Scored> score(bool withUseless) const;

    // What a move that did `tally` is worth while the level still asks `goals`.
    static long valueOf(const MoveTally& tally, const BotGoals& goals);
    // The goals once a move has done `tally`.
    static BotGoals after(const BotGoals& goals, const MoveTally& tally);

private:
    // The best value of any one move on `board`.
    static long bestMove(const BotBoard& board, const BotGoals& goals);

    const BotBoard board_;
    const BotGoals goals_;
    const int depth_;
};

}  // namespace lab
