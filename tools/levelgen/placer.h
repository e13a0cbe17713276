#pragma once

#include <vector>

#include "cells.h"
#include "random.h"

namespace levelgen {

// Picks cells for blockers on a board: in mirrored pairs where the board
// allows, one barrier-layer blocker a cell, bricks on a layer of their own.
class Placer {
public:
    Placer(const CellSet& visible, const CellSet& kept, Random& random);

    // --- Regions of the board (always within its cells) ---
    CellSet lines(int fromY, int toY) const;
    CellSet block(int fromX, int toX, int fromY, int toY) const;
    CellSet checker(int parity) const;
    CellSet edge() const;  // cells beside a hidden slot or the grid's border
    CellSet diagonals() const;
    CellSet centre(int radius) const;
    CellSet bottoms() const;                     // the lowest cell of every vertical line
    CellSet reachable(int neighbours) const;     // cells with at least that many neighbouring cells
    CellSet around(const CellSet& cells) const;  // the cells beside them
    CellSet all() const { return visible_; }

    // Up to `count` cells of `region` still free for a barrier-layer blocker,
    // mirrored pairs first; the cells are then taken.
    std::vector<int> take(const CellSet& region, int count);
    // The same for bricks, which lie under candies and ice or locks.
    std::vector<int> takeBricks(const CellSet& region, int count);
    // Marks cells as holding a blocker that fills the cell (no brick under it).
    void fill(const std::vector<int>& cells);
    // Keeps cells clear of everything from now on.
    void keep(const std::vector<int>& cells);

    CellSet freeCells() const { return visible_ & ~taken_ & ~kept_; }
    CellSet brickFreeCells() const { return visible_ & ~bricks_ & ~filled_ & ~kept_; }
    CellSet brickCells() const { return bricks_; }

private:
    std::vector<int> pickFrom(const CellSet& available, int count);

    CellSet visible_;
    CellSet kept_;
    CellSet taken_;
    CellSet bricks_;
    CellSet filled_;
    Random& random_;
};

}  // namespace levelgen
