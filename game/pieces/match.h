#pragma once

// The possible-move test and the hint.
class Match {
public:
    Match() = delete;

    // The hint's nudges run under this action tag.
    static constexpr int kHintActionTag = 9999;

    // Some cell, in cell-index order, holds a candy with a possible move.
    static bool hasMatch();
    // Nudges the two candies of the first possible move, in cell-index order,
    // toward each other until stopMatch; false when nothing was shown.
    static bool makeMatch();
    // Ends the hint: the nudged candies go back to their cell centres and the
    // idle count starts again.
    static void stopMatch();

    // A hint is being shown.
    static bool flag_match;
};
