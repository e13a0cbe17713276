#pragma once

// The possible-move test and the hint.
class Match {
public:
    Match() = delete;

    // A hint is being shown.
    static bool flag_match;
};
