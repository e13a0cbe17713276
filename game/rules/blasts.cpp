#include "rules/blasts.h"

#include <array>
#include <cstdlib>

namespace rules {

namespace {

// The diamond of a plain bomb, as (row, col) steps from its cell.
constexpr std::array<std::pair<int, int>, 12> kDiamond = {{
    {0, 1},
    {0, 2},
    {1, 1},
    {-1, 1},
    {1, 0},
    {2, 0},
    {-1, 0},
    {-2, 0},
    {0, -1},
    {0, -2},
    {1, -1},
    {-1, -1},
}};

void takeIfThere(const Board& board, Places& cells, const Place p, const Place own) {
    if (board.at(p).exists && p != own) cells.push_back(p);
}

}  // namespace

Places stripedLine(const Board& board, const Place from, const int type) {
    Places cells;
    const bool horizontal = type == kStripedHeng;
    for (int t = 0; t < kLines; ++t) {
        if (horizontal) {
            takeIfThere(board, cells, {from.row + t, from.col}, from);
            takeIfThere(board, cells, {from.row - t, from.col}, from);
        } else {
            takeIfThere(board, cells, {from.row, from.col + t}, from);
            takeIfThere(board, cells, {from.row, from.col - t}, from);
        }
    }
    return cells;
}

Places bombDiamond(const Board& board, const Place from) {
    Places cells;
    for (const auto& [dRow, dCol] : kDiamond) {
        const Place p{from.row + dRow, from.col + dCol};
        if (board.at(p).exists) cells.push_back(p);
    }
    return cells;
}

bool inBombPairDisc(const float dx, const float dy, const float edge) {
    const float radius = kBombPairDiscRadius * edge;
    return dx * dx + dy * dy <= radius * radius;
}

Places existingCells(const Board& board) {
    Places cells;
    for (int k = 0; k < kCells; ++k) {
        if (board.at(placeOf(k)).exists) cells.push_back(placeOf(k));
    }
    return cells;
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

std::pair<Place, Place> besideStripedLine(const Place striped, const int type) {
    if (type == kStripedHeng) return {{striped.row, striped.col + 1}, {striped.row, striped.col - 1}};
    return {{striped.row + 1, striped.col}, {striped.row - 1, striped.col}};
}

Places colourTargets(const Board& board, const int colour) {
    Places targets;
    for (int k = 0; k < kCells; ++k) {
        const Cell& cell = board.at(placeOf(k));
        if (!cell.exists || (cell.holds != Holds::Candy && cell.holds != Holds::Lock)) continue;
        if (cell.isNormal() && cell.colour == colour) targets.push_back(placeOf(k));
    }
    return targets;
}

}  // namespace rules
