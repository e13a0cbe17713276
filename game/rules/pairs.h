#pragma once

#include <cstdint>

namespace rules {

// What two swapped pieces set off together instead of looking for lines.
enum class Pair : std::uint8_t {
    None,
    KingWithCommon,   // the king clears the candy's colour
    KingWithSpecial,  // the special's colour turns into such specials, which go off
    BombWithStriped,  // three parallel lines
    TwoStriped,       // a line each way
    TwoBombs,         // a wide disc
    TwoKings,         // a bomb over the whole board
};

// The pair two swapped pieces make, in the game's order of precedence: a king
// with a common candy, a king with a striped candy or bomb, a bomb with a
// striped candy, two striped candies, then two bombs or two kings.
Pair pairOf(int typeA, int typeB);

}  // namespace rules
