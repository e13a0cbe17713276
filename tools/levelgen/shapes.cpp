/*
 * Turns outlines drawn as text into sets of cells, keeps them in one catalogue, and answers
 * questions about how their vertical lines run. Each outline passes through drawnShape, which
 * checks its size, and the split boards then get their doors from withDoors. The catalogue is
 * built on first use and does not change afterwards, so lookups hand out references into it. In
 * all of this x counts from the left and y from the top downwards, which is why the line scans
 * start at y = 0 to find a top and at the last y to find a bottom.
 */
#include "shapes.h"

#include <algorithm>
#include <stdexcept>

namespace levelgen {

namespace {

// Doors straight down across hidden line `gapY`, one per line of `xs`, the exit
// on the mirrored line when `crossed`.
std::vector<std::pair<int, int>> doorsAcross(const int gapY, const std::vector<int>& xs, const bool crossed) {
    // The gap must be one slot high and off the top and bottom lines, because the door ends are
    // the cells right above and below it. With gapY 4 and x 2 the door runs from (2, 3) to (2, 5);
    // with gapY 3, x 0 and `crossed` it runs from (0, 2) to (8, 4).
    std::vector<std::pair<int, int>> doors;
    for (const int x : xs) doors.emplace_back(cellAt(x, gapY - 1), cellAt(crossed ? kSide - 1 - x : x, gapY + 1));
    return doors;
}

// Replaces the doors and stops of the shape rather than adding to them. Without `stops`, the shape
// ends up with none.
Shape withDoors(Shape shape, std::vector<std::pair<int, int>> doors, std::vector<int> stops = {}) {
    shape.doors = std::move(doors);
    shape.spawnStops = std::move(stops);
    return shape;
}

// Names must differ, since shapeNamed stops at the first match. Both ends of a door must be drawn
// as cells: the refill check feeds an exit only when its entry is itself a fed cell.
std::vector<Shape> makeCatalogue() {
    std::vector<Shape> shapes = {
        // --- Open boards ---
        drawnShape("full", 0,
                   {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                    "ooooooooo"}),
        drawnShape("rounded", 0,
                   {".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                    ".ooooooo."}),
        drawnShape("wide", 0,
                   {".........", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                    "........."}),
        drawnShape("tall", 0,
                   {".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.",
                    ".ooooooo."}),
        drawnShape("square", 0,
                   {".........", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.",
                    "........."}),
        drawnShape("octagon", 0,
                   {"..ooooo..", ".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.",
                    "..ooooo.."}),
        drawnShape("cup", 0,
                   {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.", "..ooooo..",
                    "...ooo..."}),
        drawnShape("pyramid", 0,
                   {"...ooo...", "..ooooo..", ".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                    "ooooooooo"}),
        // --- Narrowed boards ---
        drawnShape("diamond", 1,
                   {"...ooo...", "..ooooo..", ".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.", "..ooooo..",
                    "...ooo..."}),
        drawnShape("plus", 1,
                   {"..ooooo..", "..ooooo..", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "..ooooo..",
                    "..ooooo.."}),
        drawnShape("castle", 1,
                   {"o.o.o.o.o", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                    "ooooooooo"}),
        drawnShape("heart", 1,
                   {".ooo.ooo.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.", "..ooooo..", "...ooo...",
                    "....o...."}),
        drawnShape("vase", 1,
                   {"ooooooooo", ".ooooooo.", "..ooooo..", "..ooooo..", ".ooooooo.", "ooooooooo", "ooooooooo", ".ooooooo.",
                    "..ooooo.."}),
        drawnShape("arrow", 1,
                   {"....o....", "...ooo...", "..ooooo..", ".ooooooo.", "ooooooooo", "..ooooo..", "..ooooo..", "..ooooo..",
                    "..ooooo.."}),
        drawnShape("bowtie", 1,
                   {"ooo...ooo", "oooo.oooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "oooo.oooo",
                    "ooo...ooo"}),
        drawnShape("crown", 1,
                   {"o...o...o", "oo.ooo.oo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.",
                    "........."}),
        // --- Boards with holes, waists or parts ---
        drawnShape("hourglass", 2,
                   {"ooooooooo", ".ooooooo.", "..ooooo..", "...ooo...", "...ooo...", "..ooooo..", ".ooooooo.", "ooooooooo",
                    "ooooooooo"}),
        drawnShape("donut", 2,
                   {".ooooooo.", "ooooooooo", "ooooooooo", "ooo...ooo", "oooo.oooo", "ooooooooo", "ooooooooo", "ooooooooo",
                    ".ooooooo."}),
        drawnShape("window", 2,
                   {"ooooooooo", "ooooooooo", "oo.ooo.oo", "oo.ooo.oo", "ooooooooo", "oo.ooo.oo", "oo.ooo.oo", "ooooooooo",
                    "ooooooooo"}),
        drawnShape("towers", 2,
                   {"ooo...ooo", "ooo...ooo", "ooo...ooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                    "ooooooooo"}),
        drawnShape("chevron", 2,
                   {"o.......o", "oo.....oo", "ooo...ooo", "oooo.oooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.",
                    "..ooooo.."}),
        drawnShape("bridge", 2,
                   {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooo...ooo", "ooo...ooo", "ooo...ooo",
                    "ooo...ooo"}),
        drawnShape("ladder", 2,
                   {"ooo.o.ooo", "ooooooooo", "ooo.o.ooo", "ooooooooo", "ooo.o.ooo", "ooooooooo", "ooo.o.ooo", "ooooooooo",
                    "ooooooooo"}),
    };
    // --- Boards split by a hidden line, fed through doors ---
    shapes.push_back(withDoors(drawnShape("gate", 2,
                                          {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "oo.....oo", "ooooooooo",
                                           "ooooooooo", "ooooooooo", "ooooooooo"}),
                               doorsAcross(4, {2, 3, 4, 5, 6}, false)));
    shapes.push_back(withDoors(drawnShape("mirror", 2,
                                          {"ooooooooo", "ooooooooo", "ooooooooo", ".........", "ooooooooo", "ooooooooo",
                                           "ooooooooo", "ooooooooo", "ooooooooo"}),
                               doorsAcross(3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true)));
    shapes.push_back(withDoors(drawnShape("stairs", 2,
                                          {"ooooo....", "ooooo....", "ooooo....", "ooooo....", ".........", "....ooooo",
                                           "....ooooo", "....ooooo", "....ooooo"}),
                               {{cellAt(0, 3), cellAt(4, 5)},
                                {cellAt(1, 3), cellAt(5, 5)},
                                {cellAt(2, 3), cellAt(6, 5)},
                                {cellAt(3, 3), cellAt(7, 5)},
                                {cellAt(4, 3), cellAt(8, 5)}}));
    shapes.push_back(withDoors(drawnShape("twin", 2,
                                          {"oooo.oooo", "oooo.oooo", "oooo.oooo", "oooo.oooo", ".........", "ooooooooo",
                                           "ooooooooo", "ooooooooo", "ooooooooo"}),
                               {{cellAt(0, 3), cellAt(0, 5)},
                                {cellAt(1, 3), cellAt(1, 5)},
                                {cellAt(2, 3), cellAt(2, 5)},
                                {cellAt(3, 3), cellAt(3, 5)},
                                {cellAt(5, 3), cellAt(5, 5)},
                                {cellAt(6, 3), cellAt(6, 5)},
                                {cellAt(7, 3), cellAt(7, 5)},
                                {cellAt(8, 3), cellAt(8, 5)}}));
    return shapes;
}

}  // namespace

bool Shape::hasWholeLines() const {
    for (int x = 0; x < kSide; ++x) {
        int runs = 0;
        for (int y = 0; y < kSide; ++y) {
            if (visible.test(cellAt(x, y)) && (y == 0 || !visible.test(cellAt(x, y - 1)))) ++runs;
        }
        if (runs > 1) return false;
    }
    return true;
}

Shape drawnShape(const std::string& name, const int tier, const std::vector<std::string>& art) {
    // The values follow the order of the fields in Shape, so a field added in the middle there
    // must be added here as well.
    Shape shape{name, {}, tier, {}, {}};
    if (art.size() != kSide) throw std::logic_error("shape " + name + " needs nine lines");
    for (int y = 0; y < kSide; ++y) {
        const std::string& line = art[static_cast<std::size_t>(y)];
        if (line.size() != kSide) throw std::logic_error("shape " + name + " needs nine cells a line");
        // Only a small 'o' makes a cell; every other character hides the slot.
        for (int x = 0; x < kSide; ++x) shape.visible.set(cellAt(x, y), line[static_cast<std::size_t>(x)] == 'o');
    }
    return shape;
}

// A drawing of the wrong size throws at the first call that needs the catalogue, not at program
// start.
const std::vector<Shape>& shapeCatalogue() {
    static const std::vector<Shape> shapes = makeCatalogue();
    return shapes;
}

// The name must match exactly, and an unknown one throws instead of falling back to some other
// outline.
const Shape& shapeNamed(const std::string& name) {
    for (const Shape& shape : shapeCatalogue()) {
        if (shape.name == name) return shape;
    }
    throw std::logic_error("no shape " + name);
}

std::vector<int> lineBottoms(const CellSet& visible) {
    std::vector<int> bottoms;
    for (int x = 0; x < kSide; ++x) {
        for (int y = kSide - 1; y >= 0; --y) {
            if (!visible.test(cellAt(x, y))) continue;
            bottoms.push_back(cellAt(x, y));
            break;
        }
    }
    return bottoms;
}

std::vector<int> sideFedTops(const Shape& shape) {
    std::vector<int> tops;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            if (!shape.visible.test(cellAt(x, y))) continue;
            const int k = cellAt(x, y);
            // Either end of a door rules the cell out, whatever stands diagonally above it.
            const bool door = std::any_of(shape.doors.begin(), shape.doors.end(),
                                          [&](const auto& d) { return d.first == k || d.second == k; });
            const auto reaches = [&](const int nx) { return onGrid(nx, y - 1) && shape.visible.test(cellAt(nx, y - 1)); };
            if (!door && (reaches(x - 1) || reaches(x + 1))) tops.push_back(k);
            break;
        }
    }
    return tops;
}

}  // namespace levelgen
