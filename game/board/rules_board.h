#pragma once

#include <bitset>

#include "rules/board.h"

class Candy;
class Cube;

// The running level's board as the rules see it, read from the cells and the
// board's tables.
namespace rules_board {

rules::Board read();

// The same board read only where a search looks: a cell is read the first
// time it is asked for, as `read` would give it. A landing candy's search for
// its group looks at a few cells around it; reading all 81 was most of its cost.
// Good while the board stays as it was when the search began.
class LazyBoard {
public:
    LazyBoard() {}
    const rules::Cell& at(rules::Place p) const;

private:
    struct Cells {
        Cells() {}
        union {
            rules::Cell cell[rules::kCells];
        };
    };
    mutable std::bitset<rules::kCells> read_;
    mutable Cells cells_;
};

// The number `read` gives the candy: the same in every slot holding it;
// rules::kNoSlot when no slot holds it.
int pieceOf(const Candy* candy);

// The slot the candy is drawn over; off the board (-10, -10) outside it.
rules::Place drawnAt(const Candy* candy);

rules::Place placeOf(const Cube& cube);

}  // namespace rules_board
