#pragma once

// The possible-move test and the hint.
class Match {
public:
    Match() = delete;

    // Some cell, in cell-index order, holds a candy with a possible move.
    static bool hasMatch();

    // A hint is being shown.
    static bool flag_match;
};
