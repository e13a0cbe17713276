// The cell's share of gravity: where a straight fall ends, and the marks that
// keep diagonal slides out of cells a candy from above is about to fill.

#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/actions.h"
#include "pieces/candy.h"

namespace {

constexpr int kScanSteps = 9;
constexpr double kStraightMarkLife = 1.0;

Cube* cellAt(const int row, const int col) { return PlayBoard::getCube(row, col); }
bool exists(const Cube* cube) { return cube && cube->isExist(); }

// An ordinary candy in `up` that is not already taken into a crush will come down.
bool holdsFallingCandy(const Cube* up) {
    if (up->hasWhat != Cube::kCandy || up->covered) return false;
    const Candy* candy = up->getCandy();
    return Candy::isNormal(candy) && !candy->isIncluded;
}

// A top cell supplies its line when it spawns, or, as a door exit, when its entry holds a candy.
bool spawnsIntoLine(const Cube* up) { return up->isTop && up->spawnEnabled && (!up->isDoorOut || up->goodDoorOut); }

}  // namespace

Cube* Cube::getDownEndCube_plus(const Cube* start) {
    if (!start) return nullptr;
    Cube* end = nullptr;
    // Straight down the line from the cell below; asked many times a frame while
    // candies fall, so it reads the grid instead of building a list.
    for (int col = start->col - 1; col >= 0; --col) {
        Cube* cube = cellAt(start->row, col);
        if (!cube) continue;
        if (!cube->isAvailable()) break;
        // A door entry's bottom edge is its door: nothing falls out of it downwards.
        const Cube* up = cellAt(cube->row, cube->col + 1);
        if (PlayBoard::hasStick(cube, up) || (up && up->isDoorIn)) break;
        end = cube;
    }
    return end;
}

void Cube::setStraightOnly() {
    if (!isEmpty) return;
    const Cube* up = cellAt(row, col + 1);
    if (!exists(up) || up->hasBarrier()) return;
    if (holdsFallingCandy(up) || spawnsIntoLine(up) || up->beForStraightOnly) beForStraightOnly = true;
    resetStraightOnly();
    if (!beForStraightOnly) return;
    for (int k = 1; k <= kScanSteps; ++k) {
        Cube* lower = cellAt(row, col - k);
        if (!exists(lower) || !lower->isEmpty) break;
        lower->beForStraightOnly = true;
        lower->resetStraightOnly();
    }
}

// A mark under a stick is wrong at once; any other one is looked at again a
// second later and dropped when nothing is still coming down.
void Cube::resetStraightOnly() {
    const Cube* up = cellAt(row, col + 1);
    if (up && PlayBoard::hasStick(this, up)) {
        beForStraightOnly = false;
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kStraightMarkLife), engine::CallFunc::create([this] {
                                           if (isEmpty && beForStraightOnly && !isStraightCube())
                                               beForStraightOnly = false;
                                       })));
}

bool Cube::isStraightCube() const {
    const Cube* current = this;
    for (int step = 0; step < kScanSteps; ++step) {
        const Cube* up = cellAt(current->row, current->col + 1);
        if (!exists(up) || up->hasBarrier() || up->isDoorIn || PlayBoard::hasStick(current, up)) return false;
        if ((up->isDoorOut && up->goodDoorOut) || up->_isStraightCube) return true;
        current = up;
    }
    return true;
}
