/*
 * Works out blast geometry from places and offsets alone, reading no board: a disc test, a ring
 * order and the sides of a striped line.
 */
#include "rules/blasts.h"

#include <cstdlib>

namespace rules {

// With edge 10 the limit is 1225, so (30, 10) at 1000 is in.
bool inBombPairDisc(const float dx, const float dy, const float edge) {
    const float radius = kBombPairDiscRadius * edge;
    return dx * dx + dy * dy <= radius * radius;
}

Indices ringOrder(const Place centre, const Places& cells) {
    Indices rings;
    for (int distance = 1; distance <= kFarthestRing; ++distance) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Place p = cells[i];
            if (std::abs(p.row - centre.row) + std::abs(p.col - centre.col) == distance) {
                rings.push_back(static_cast<int>(i));
            }
        }
    }
    return rings;
}

// A kStripedHeng line runs along row, so its sides differ in col; either may be off the board.
std::pair<Place, Place> besideStripedLine(const Place striped, const int type) {
    if (type == kStripedHeng) return {{striped.row, striped.col + 1}, {striped.row, striped.col - 1}};
    return {{striped.row + 1, striped.col}, {striped.row - 1, striped.col}};
}

}  // namespace rules
