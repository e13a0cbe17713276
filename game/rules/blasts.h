#pragma once

#include <array>
#include <utility>

#include "rules/board.h"

// The cells each blast reaches, in the order it crushes them.
namespace rules {

// Two bombs swapped together blast a disc of this radius, in cell edges.
constexpr float kBombPairDiscRadius = 3.5f;
// Blasts that go ring by ring reach this many rings around their cell.
constexpr int kFarthestRing = 9;

// The blasts below take any board whose `at(Place)` gives the cell as a
// Board does (off the board a cell that does not exist), as the line
// searches do: they read only the cells they reach.

// A striped candy's screen line: for each distance the cell on the higher
// side, then the one on the lower side; cells that do not exist and the
// candy's own cell are left out.
template <class AnyBoard>
Places stripedLine(const AnyBoard& board, Place from, int type);

// A plain bomb's diamond: the existing cells of the twelve at row/col distance 1 or 2.
template <class AnyBoard>
Places bombDiamond(const AnyBoard& board, Place from);

// The centre of a cell lies in the disc of two bombs whose centre is (dx, dy)
// away, with cells `edge` wide.
bool inBombPairDisc(float dx, float dy, float edge);

// Every existing cell, in cell-index order: the king pair's board-wide bomb.
template <class AnyBoard>
Places existingCells(const AnyBoard& board);

// The indices of `cells` ring by ring around `centre` (|drow| + |dcol| = 1, 2 .. 9),
// keeping their order within a ring; the centre and farther cells are left out.
Indices ringOrder(Place centre, const Places& cells);

// The two places beside a striped candy's line, one on each side: where a bomb
// swapped with it adds its two more lines.
std::pair<Place, Place> besideStripedLine(Place striped, int type);

// The pieces a colour bomb sets off for `colour`, in cell-index order: still
// pieces of that colour in cells holding a candy or a lock.
template <class AnyBoard>
Places colourTargets(const AnyBoard& board, int colour);

// --- The blasts' cells ---

namespace blast_cells {

// The diamond of a plain bomb, as (row, col) steps from its cell.
inline constexpr std::array<std::pair<int, int>, 12> kDiamond = {{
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

template <class AnyBoard>
void takeIfThere(const AnyBoard& board, Places& cells, const Place p, const Place own) {
    if (board.at(p).exists && p != own) cells.push_back(p);
}

}  // namespace blast_cells

template <class AnyBoard>
Places stripedLine(const AnyBoard& board, const Place from, const int type) {
    using blast_cells::takeIfThere;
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

template <class AnyBoard>
Places bombDiamond(const AnyBoard& board, const Place from) {
    Places cells;
    for (const auto& [dRow, dCol] : blast_cells::kDiamond) {
        const Place p{from.row + dRow, from.col + dCol};
        if (board.at(p).exists) cells.push_back(p);
    }
    return cells;
}

template <class AnyBoard>
Places existingCells(const AnyBoard& board) {
    Places cells;
    for (int k = 0; k < kCells; ++k) {
        if (board.at(placeOf(k)).exists) cells.push_back(placeOf(k));
    }
    return cells;
}

template <class AnyBoard>
Places colourTargets(const AnyBoard& board, const int colour) {
    Places targets;
    for (int k = 0; k < kCells; ++k) {
        const Cell& cell = board.at(placeOf(k));
        if (!cell.exists || (cell.holds != Holds::Candy && cell.holds != Holds::Lock)) continue;
        if (cell.isNormal() && cell.colour == colour) targets.push_back(placeOf(k));
    }
    return targets;
}

}  // namespace rules
