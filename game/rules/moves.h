#pragma once

#include <array>
#include <optional>

#include "rules/board.h"

// The possible-move test: which neighbour the piece of a cell could be swapped
// with so that something crushes. The hint, the dead-board reshuffle, level
// set-up, the level checks and the generator all ask it.
namespace rules {

struct Offset {
    int dRow;
    int dCol;
};

// Two cells around a cell that hold one colour, and the neighbours from which a
// piece of that colour could be swapped in to complete the line, in the order tried.
struct MovePattern {
    std::array<Offset, 2> pair;
    std::array<Offset, 3> partners;
    int partnerCount;
};

constexpr Offset kRight{1, 0};
constexpr Offset kUp{0, 1};
constexpr Offset kLeft{-1, 0};
constexpr Offset kDown{0, -1};

constexpr std::array<MovePattern, 6> kMovePatterns = {{
    {{kRight, kLeft}, {kUp, kDown, kUp}, 2},
    {{kUp, kDown}, {kRight, kLeft, kRight}, 2},
    {{kRight, Offset{2, 0}}, {kUp, kLeft, kDown}, 3},
    {{kLeft, Offset{-2, 0}}, {kUp, kRight, kDown}, 3},
    {{kUp, Offset{0, 2}}, {kLeft, kRight, kDown}, 3},
    {{kDown, Offset{0, -2}}, {kLeft, kRight, kUp}, 3},
}};

inline Place moved(const Place p, const Offset o) { return {p.row + o.dRow, p.col + o.dCol}; }

// The place of the partner the piece at `at` has a move with, or none. A king
// answers the first neighbour it would fire with, even a covered one (whose
// piece is then out of reach: no move); a striped candy or bomb a special
// neighbour; any piece a partner that completes one of the line patterns.
// No partner is ever behind a stick.
std::optional<Place> movePartner(const Board& board, Place at);

// Some cell, in cell-index order, has a possible move.
bool hasPossibleMove(const Board& board);

}  // namespace rules
