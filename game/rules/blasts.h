#pragma once

#include <utility>

#include "rules/board.h"

// The cells each blast reaches, in the order it crushes them.
namespace rules {

// Two bombs swapped together blast a disc of this radius, in cell edges.
constexpr float kBombPairDiscRadius = 3.5f;
// Blasts that go ring by ring reach this many rings around their cell.
constexpr int kFarthestRing = 9;

// A striped candy's screen line: for each distance the cell on the higher
// side, then the one on the lower side; cells that do not exist and the
// candy's own cell are left out.
Places stripedLine(const Board& board, Place from, int type);

// A plain bomb's diamond: the existing cells of the twelve at row/col distance 1 or 2.
Places bombDiamond(const Board& board, Place from);

// The centre of a cell lies in the disc of two bombs whose centre is (dx, dy)
// away, with cells `edge` wide.
bool inBombPairDisc(float dx, float dy, float edge);

// Every existing cell, in cell-index order: the king pair's board-wide bomb.
Places existingCells(const Board& board);

// The indices of `cells` ring by ring around `centre` (|drow| + |dcol| = 1, 2 .. 9),
// keeping their order within a ring; the centre and farther cells are left out.
Indices ringOrder(Place centre, const Places& cells);

// The two places beside a striped candy's line, one on each side: where a bomb
// swapped with it adds its two more lines.
std::pair<Place, Place> besideStripedLine(Place striped, int type);

// The pieces a colour bomb sets off for `colour`, in cell-index order: still
// pieces of that colour in cells holding a candy or a lock.
Places colourTargets(const Board& board, int colour);

}  // namespace rules
