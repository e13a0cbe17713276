#pragma once

#include <optional>
#include <vector>

namespace playtest {

// A swap as the lab plays it: the cell (row, col) dragged toward direction
// 0 right, 1 up, 2 left or 3 down.
struct Swap {
    int row = 0;
    int col = 0;
    int direction = 0;

    bool operator==(const Swap&) const = default;
};

// Looks at the running level's board and picks the swap a careful but
// short-sighted player would make: the biggest line, specials and their pairs
// first, then what serves the level's goals (bricks under the line, blockers
// beside it, the colours still asked for, candies under fruit, timer bombs).
class GreedyPlayer {
public:
    // `refused`: swaps the game turned down on this board; they are not tried again.
    std::optional<Swap> chooseSwap(const std::vector<Swap>& refused) const;
};

}  // namespace playtest
