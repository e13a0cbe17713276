/*
 * Builds regions of a board as cell sets and picks cells from them at random, preferring mirrored
 * pairs. The region methods change nothing, so their results can be combined freely before a pick.
 * take and takeBricks choose from what freeCells and brickFreeCells leave and record their picks
 * separately, while fill and keep record cells the caller names.
 */
#include "placer.h"

#include <cstdlib>

#include "shapes.h"

namespace levelgen {

Placer::Placer(const CellSet& visible, const CellSet& kept, Random& random)
    : visible_(visible), kept_(kept), random_(random) {}

CellSet Placer::lines(const int fromY, const int toY) const { return block(0, kSide - 1, fromY, toY); }

// Both ends are included. Ranges may run past the grid, and a start beyond its end gives an empty
// set.
CellSet Placer::block(const int fromX, const int toX, const int fromY, const int toY) const {
    CellSet set;
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            if (onGrid(x, y)) set.set(cellAt(x, y));
        }
    }
    return set & visible_;
}

CellSet Placer::checker(const int parity) const {
    CellSet set;
    for (int k = 0; k < kCellCount; ++k) set.set(k, (xOf(k) + yOf(k)) % 2 == parity);
    return set & visible_;
}

// A visible cell belongs here when a side neighbour is off the grid or hidden, so the rim of a
// hole inside the board counts too.
CellSet Placer::edge() const {
    CellSet set;
    for (const int k : cellsOf(visible_)) {
        const int x = xOf(k), y = yOf(k);
        const int around[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : around) {
            if (!onGrid(n[0], n[1]) || !visible_.test(cellAt(n[0], n[1]))) set.set(k);
        }
    }
    return set;
}

CellSet Placer::diagonals() const {
    CellSet set;
    for (int k = 0; k < kCellCount; ++k) set.set(k, xOf(k) == yOf(k) || xOf(k) == kSide - 1 - yOf(k));
    return set & visible_;
}

CellSet Placer::centre(const int radius) const {
    CellSet set;
    // Steps along rows and columns are added up, so the shape is a diamond around (4, 4): radius 0
    // is that cell alone, radius 1 at most five cells.
    for (int k = 0; k < kCellCount; ++k) set.set(k, std::abs(xOf(k) - 4) + std::abs(yOf(k) - 4) <= radius);
    return set & visible_;
}

CellSet Placer::bottoms() const { return setOf(lineBottoms(visible_)); }

namespace {

constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

// Counts visible side neighbours, not diagonal ones. 0 gives every visible cell, anything above 4
// none.
CellSet Placer::reachable(const int neighbours) const {
    CellSet set;
    for (const int k : cellsOf(visible_)) {
        int count = 0;
        for (const auto& step : kSteps) {
            const int x = xOf(k) + step[0], y = yOf(k) + step[1];
            count += onGrid(x, y) && visible_.test(cellAt(x, y));
        }
        set.set(k, count >= neighbours);
    }
    return set;
}

// Cells of the given set appear in the result when they touch one another; a caller wanting only
// the ring must take them out.
CellSet Placer::around(const CellSet& cells) const {
    CellSet set;
    for (const int k : cellsOf(cells)) {
        for (const auto& step : kSteps) {
            const int x = xOf(k) + step[0], y = yOf(k) + step[1];
            if (onGrid(x, y)) set.set(cellAt(x, y));
        }
    }
    return set & visible_;
}

std::vector<int> Placer::pickFrom(const CellSet& available, const int count) {
    std::vector<int> order = cellsOf(available);
    random_.shuffle(order);
    CellSet chosen;
    int left = count;
    // Pairs of a cell and its mirror image first, so boards look drawn.
    for (const int k : order) {
        if (left <= 0) break;
        const int m = mirrored(k);
        if (chosen.test(k) || chosen.test(m) || !available.test(m)) continue;
        // With one cell left a pair no longer fits, but the search goes on for a cell that is its
        // own mirror image.
        if (m != k && left < 2) continue;
        chosen.set(k);
        chosen.set(m);
        left -= m == k ? 1 : 2;
    }
    // Fills up with single cells when pairs did not reach the count. If fewer cells are available
    // than asked for, the result is shorter.
    for (const int k : order) {
        if (left <= 0) break;
        if (chosen.test(k)) continue;
        chosen.set(k);
        --left;
    }
    return cellsOf(chosen);
}

std::vector<int> Placer::take(const CellSet& region, const int count) {
    std::vector<int> cells = pickFrom(region & freeCells(), count);
    for (const int k : cells) taken_.set(k);
    return cells;
}

std::vector<int> Placer::takeBricks(const CellSet& region, const int count) {
    std::vector<int> cells = pickFrom(region & brickFreeCells(), count);
    for (const int k : cells) bricks_.set(k);
    return cells;
}

void Placer::fill(const std::vector<int>& cells) {
    for (const int k : cells) filled_.set(k);
}

void Placer::keep(const std::vector<int>& cells) {
    for (const int k : cells) kept_.set(k);
}

}  // namespace levelgen
