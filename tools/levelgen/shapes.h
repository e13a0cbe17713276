#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cells.h"

namespace levelgen {

// A board outline: which of the 81 slots are part of the level.
struct Shape {
    std::string name;
    CellSet visible;
    // How much the outline itself asks of the player: 0 open boards, 1 narrowed
    // ones, 2 boards split into parts or fed only from the side.
    int tier = 0;
    // Doors that carry candies across a gap of the outline: (entry, exit).
    std::vector<std::pair<int, int>> doors;
    // Top cells that do not make candies; their lines are fed through the doors.
    std::vector<int> spawnStops;

    int cellCount() const { return static_cast<int>(visible.count()); }
    // Every vertical line is one unbroken run of cells.
    bool hasWholeLines() const;
};

// Outlines drawn as nine lines of nine characters, top line first:
// 'o' a cell of the board, '.' a hidden slot.
Shape drawnShape(const std::string& name, int tier, const std::vector<std::string>& art);

// Every outline a level may use, doors included.
const std::vector<Shape>& shapeCatalogue();
const Shape& shapeNamed(const std::string& name);

// The lowest cell of vertical line x that has no cell under it, for every line
// with cells: where fruit leave the board.
std::vector<int> lineBottoms(const CellSet& visible);
// The top cells of lines whose neighbouring line has a cell diagonally above
// them, doors left out: such a cell may make no candies of its own, since
// candies slide into it from beside.
std::vector<int> sideFedTops(const Shape& shape);

}  // namespace levelgen
