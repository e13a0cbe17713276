#pragma once

#include "rules/board.h"

class Candy;
class Cube;

// The running level's board as the rules see it, read from the cells and the
// board's tables.
namespace rules_board {

rules::Board read();

// The number `read` gives the candy: the same in every slot holding it;
// rules::kNoSlot when no slot holds it.
int pieceOf(const Candy* candy);

// The slot the candy is drawn over; off the board (-10, -10) outside it.
rules::Place drawnAt(const Candy* candy);

rules::Place placeOf(const Cube& cube);

}  // namespace rules_board
