#pragma once


#include "rules/board.h"

namespace rules {

constexpr int kMatchLength = 3;

enum class Axis { AlongRow, AlongCol };  // neighbours at row -/+ 1, or at col -/+ 1

// The cell's piece may continue a line of `colour`: a still piece of that
// colour in reach, in a cell without the wx piece. Fruit never line up.
bool joinsLine(const Cell& cell, int colour);

// The piece a line search starts from: where it is drawn, its colour, and its
// number: kSlotPiece for the piece of the slot it stands in, kNoSlot for a
// piece no slot holds.
constexpr int kSlotPiece = -1;
constexpr int kNoSlot = -2;

struct Start {
    Place at;
    int colour;
    int piece = kSlotPiece;
};

// The unbroken run of the start's colour through it along `axis`: the start
// first, then the slots of the pieces that join, as the search reaches them.
// The start itself is not tested.
Places sameLine(const Board& board, const Start& start, Axis axis);

// The group the start completes: every piece joined to it through lines of
// three or more, in the order the search takes them in; just the start when
// it stands in no such line.
Places groupAt(const Board& board, const Start& start);

// A member of a group as the choice of its special sees it.
struct Member {
    Place place;
    bool swapped = false;  // one of the swap's two pieces
    bool arrived = false;  // has just landed here
};

using Members = List<Member>;

// The special a group leaves and the member it stands on.
struct Special {
    int member = -1;  // index into the group; -1 when the group makes none
    int type = kNoSpecial;
};

// Four in a line a striped candy on a middle member (the swapped one, else
// the one that has just arrived); a straight five a king in its middle, any
// bent five a bomb at the crossing; six a bomb at the crossing of a four and
// a three; seven a king where R + C = 6. Three, and eight or more, make none.
Special specialOf(const Members& group);

// The crossing finders: the first member whose counts of other members on its
// row (R) and on its col (C) pass the test during the walk over the group; -1 for none.
int bombCrossing(const Places& group);     // R = 2 and C = 2
int fourThreeCrossing(const Places& group);  // (R, C) = (3, 2) or (2, 3)
int kingCrossing(const Places& group);     // R + C = 6

// The group's indices sorted along its line, by col or by row; equal places keep their order.
Indices sortedAlong(const Places& group, bool byCol);

}  // namespace rules
