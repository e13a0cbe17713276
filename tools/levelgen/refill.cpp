#include "refill.h"

#include <algorithm>

namespace levelgen {

namespace {

bool contains(const std::vector<int>& cells, const int k) {
    return std::find(cells.begin(), cells.end(), k) != cells.end();
}

class Refill {
public:
    Refill(const Level& level, const CellSet& held) : level_(level), blocked_(held) {
        for (const int k : level.list(Blocker::VirusShooter)) blocked_.set(k);
        for (const auto& door : level.doors) {
            entries_.set(door.first);
            exits_.set(door.second);
        }
    }

    CellSet run() {
        for (bool grew = true; grew;) {
            grew = false;
            for (int k = 0; k < kCellCount; ++k) {
                if (!fed_.test(k) && isCell(k) && isFed(k)) {
                    fed_.set(k);
                    grew = true;
                }
            }
        }
        return fed_;
    }

private:
    bool isCell(const int k) const { return level_.isVisible(k) && !blocked_.test(k); }
    bool isCell(const int x, const int y) const { return onGrid(x, y) && isCell(cellAt(x, y)); }
    bool fedAt(const int x, const int y) const { return isCell(x, y) && fed_.test(cellAt(x, y)); }
    bool stick(const int x1, const int y1, const int x2, const int y2) const {
        return onGrid(x1, y1) && onGrid(x2, y2) && hasStickBetween(level_, cellAt(x1, y1), cellAt(x2, y2));
    }

    bool isFed(const int k) const {
        return makesCandies(k) || fedFromAbove(k) || fedThroughDoor(k) || fedBySlide(k, -1) || fedBySlide(k, +1);
    }

    // The line's first cell from the top makes candies unless it is a door exit or switched off.
    bool makesCandies(const int k) const {
        for (int y = 0; y < yOf(k); ++y) {
            if (level_.isVisible(cellAt(xOf(k), y))) return false;
        }
        return !exits_.test(k) && !contains(level_.spawnStops, k);
    }

    // A candy standing in a door entry leaves through the door, never downwards.
    bool fedFromAbove(const int k) const {
        const int x = xOf(k), y = yOf(k);
        return fedAt(x, y - 1) && !entries_.test(cellAt(x, y - 1)) && !stick(x, y - 1, x, y);
    }

    bool fedThroughDoor(const int k) const {
        return std::any_of(level_.doors.begin(), level_.doors.end(),
                           [&](const auto& door) { return door.second == k && fed_.test(door.first); });
    }

    // A slide into k from the cell above it on side `side` (−1 left, +1 right), with the
    // game's corner rules: two sticks that box in the corner stop the slide.
    bool fedBySlide(const int k, const int side) const {
        const int x = xOf(k), y = yOf(k);
        const int fromX = x + side, fromY = y - 1;
        if (!fedAt(fromX, fromY) || entries_.test(cellAt(fromX, fromY))) return false;
        // Seen from the sliding candy's cell: `ahead` beside it, `under` below it, k diagonal.
        const bool cellAhead = stick(fromX, fromY, x, fromY);
        const bool underTarget = stick(fromX, y, x, y);
        const bool cellUnder = stick(fromX, fromY, fromX, y);
        const bool aheadTarget = stick(x, fromY, x, y);
        const bool boxed = (cellAhead && underTarget) || (cellUnder && aheadTarget) || (cellUnder && cellAhead) ||
                           (underTarget && aheadTarget);
        return !boxed;
    }

    const Level& level_;
    CellSet blocked_;
    CellSet entries_;
    CellSet exits_;
    CellSet fed_;
};

}  // namespace

bool hasStickBetween(const Level& level, const int a, const int b) {
    if (!level.isVisible(a) || !level.isVisible(b)) return false;
    const int low = std::min(a, b), high = std::max(a, b);
    if (high == low + 1 && yOf(low) == yOf(high)) return contains(level.rightSticks, low);
    if (high == low + kSide) return contains(level.bottomSticks, low);
    return false;
}

CellSet refilledCells(const Level& level) { return Refill(level, CellSet{}).run(); }

CellSet refilledPastHeldCells(const Level& level) {
    CellSet held;
    for (const Blocker kind : {Blocker::Ice2Layers, Blocker::Ice1Layer, Blocker::Lock}) {
        for (const int k : level.list(kind)) held.set(k);
    }
    return Refill(level, held).run() | held;
}

}  // namespace levelgen
