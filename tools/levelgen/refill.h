#pragma once

#include "cells.h"
#include "level.h"

namespace levelgen {

// The cells of a level that new candies can reach: from a top cell that makes
// candies, straight down, through a door, or by a diagonal slide that the
// sticks allow. Virus shooters never leave, so nothing passes through them;
// every other blocker goes away in time and does not count here.
CellSet refilledCells(const Level& level);

// The same with iced and locked cells passing nothing, the held cells
// themselves counted in: a cell fed only through held candies waits for their
// covers to break, and once the cells around those covers have emptied nothing
// can break them.
CellSet refilledPastHeldCells(const Level& level);

// A stick separates the two cells (both must be cells of the board).
bool hasStickBetween(const Level& level, int a, int b);

}  // namespace levelgen
