#pragma once

#include <vector>

// The first levels of chapter 1 teach with a fixed board: their starting colours
// come from a table, by position in the list of visible cells.
// Null for a level without a table.
const std::vector<int>* tutorialColors(int chapter, int level);
