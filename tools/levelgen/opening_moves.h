#pragma once

#include "level.h"

namespace levelgen {

// How often the game's opening fill leaves the player a move, over `trials`
// fills drawn as the game draws them (no line of three at the start). The
// game refills until a move exists, so a level only needs this to be well
// above zero; cells under ice, cats, cream or viruses, locked candies and wx
// pieces are what can take it down.
double openingMoveRate(const Level& level, int trials, unsigned seed);

}  // namespace levelgen
