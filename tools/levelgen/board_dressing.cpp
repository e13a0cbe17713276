#include "board_dressing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "shapes.h"

namespace levelgen {

namespace {

using B = Blocker;

int lerp(const int from, const int to, const double t) {
    return from + static_cast<int>(std::lround((to - from) * std::clamp(t, 0.0, 1.0)));
}

int pairOf(const int k) { return std::min(k, mirrored(k)); }

}  // namespace

BoardDressing::BoardDressing(const Recipe& recipe, Level& level, Placer& placer, Random& random)
    : recipe_(recipe),
      level_(level),
      placer_(placer),
      random_(random),
      d_(recipe.firstOfItsKind ? 0.0 : recipe.difficulty) {}

// Every line lets its fruit out: a fruit stuck at the foot of a line without
// an exit only leaves by being swapped across.
void BoardDressing::fruitExits() {
    const std::vector<int> exits = lineBottoms(~level_.hidden);
    level_.fruitExits = exits;
    placer_.keep(exits);
    const int fruit = 2 + static_cast<int>(std::lround(d_ * 4));
    level_.fruit1 = d_ > 0.35 ? fruit / 2 : 0;
    level_.fruit0 = fruit - level_.fruit1;
}

// A pair of lines, mirrored, that make no candies of their own: their
// neighbours feed them by slides, so they refill slowly.
void BoardDressing::spawnStops(const std::vector<int>& sideFedTops) {
    const int stops = 2 + 2 * (d_ > 0.5);
    level_.spawnStops = placer_.take(setOf(sideFedTops), stops);
}

// Shooters never break: they stand at the bottom corners where they block no line.
void BoardDressing::shooters() {
    const CellSet corners = placer_.bottoms() & (placer_.block(0, 1, 0, 8) | placer_.block(7, 8, 0, 8));
    place(B::VirusShooter, placer_.take(corners, d_ > 0.55 ? 2 : 1), true);
}

void BoardDressing::viruses() {
    const CellSet low = random_.chance(0.5) ? placer_.lines(6, 8) : placer_.block(0, 2, 5, 8) | placer_.block(6, 8, 5, 8);
    place(B::Virus, placer_.take(low, 2 + static_cast<int>(d_ * 5)), true);
}

// Cream is only hit from beside it: never in a corner cell. Mirrored cells get
// the same thickness. Thick cream is three to five layers, the first pair five.
void BoardDressing::cream(const bool thick) {
    const CellSet regions[] = {placer_.lines(6, 8), placer_.block(2, 6, 5, 8), placer_.lines(4, 6),
                               placer_.checker(random_.below(2)) & placer_.lines(4, 8)};
    const std::vector<int> cells = placer_.take(pickRegion(regions) & placer_.reachable(2), lerp(4, 14, d_));
    placer_.fill(cells);
    creamCells_ = setOf(cells);
    const int thickest = std::clamp(1 + static_cast<int>(d_ * 5), 1, 5);
    std::map<int, int> pairLayers;
    for (const int k : cells) {
        if (!pairLayers.count(pairOf(k))) {
            pairLayers[pairOf(k)] = !thick ? random_.between(1, thickest) : pairLayers.empty() ? 5 : random_.between(3, 5);
        }
        // The lists run from five layers (Cream5Layers) down to one (Cream1Layer).
        level_.list(static_cast<B>(static_cast<int>(B::Cream1Layer) - (pairLayers[pairOf(k)] - 1))).push_back(k);
    }
    level_.creamGoal = static_cast<int>(cells.size());
}

void BoardDressing::bricks() {
    const CellSet regions[] = {placer_.centre(2 + random_.below(2)),
                               placer_.block(1, 7, 3, 6),
                               placer_.lines(5, 8),
                               placer_.checker(random_.below(2)),
                               placer_.edge(),
                               placer_.diagonals()};
    const std::vector<int> cells = placer_.takeBricks(pickRegion(regions) & placer_.reachable(2),
                                                      lerp(recipe_.firstOfItsKind ? 6 : 8, 22, d_));
    splitLayers(cells, std::clamp((d_ - 0.15) * 1.3, 0.0, 0.8), B::Brick2Layers, B::Brick1Layer);
}

// Timer bombs sit high on the board, where a player sees them coming.
void BoardDressing::timers() {
    const int bombs = 1 + (d_ > 0.45) + (d_ > 0.75);
    for (const int k : placer_.take(placer_.lines(1, 4) & ~placer_.brickCells(), bombs)) level_.timers.emplace_back(k, 0);
}

void BoardDressing::ice() {
    const CellSet regions[] = {placer_.lines(3, 5), placer_.centre(3),   placer_.checker(random_.below(2)),
                               placer_.edge(),      placer_.diagonals(), placer_.lines(0, 2)};
    const std::vector<int> cells = placer_.take(pickRegion(regions), lerp(6, 24, d_));
    splitLayers(cells, std::clamp((d_ - 0.2) * 1.5, 0.0, 0.9), B::Ice2Layers, B::Ice1Layer);
}

void BoardDressing::locks() {
    const CellSet regions[] = {placer_.diagonals(), placer_.edge(), placer_.block(2, 6, 2, 6),
                               placer_.block(1, 1, 0, 8) | placer_.block(7, 7, 0, 8), placer_.checker(random_.below(2))};
    place(B::Lock, placer_.take(pickRegion(regions), lerp(4, 14, d_)), false);
}

void BoardDressing::cats() {
    const std::vector<int> cells = placer_.take(placer_.centre(4), 1 + static_cast<int>(d_ * 4));
    splitLayers(cells, d_ > 0.45 ? 0.5 : 0.0, B::BigCat, B::SmallCat);
}

// A wx piece beside cream would shield it; one on a brick would hide it.
void BoardDressing::wx() {
    const CellSet regions[] = {placer_.lines(4, 4), placer_.diagonals(), placer_.checker(random_.below(2)),
                               placer_.lines(3, 5), placer_.edge()};
    const CellSet clear = ~placer_.brickCells() & ~placer_.around(creamCells_);
    place(B::Wx, placer_.take(pickRegion(regions) & clear, lerp(4, 12, d_)), false);
}

// Short shelves under cells and short walls between lines, mirrored. Long
// shelves would starve the cells under them: slides cannot pass two sticks.
void BoardDressing::sticks() {
    const int pieces = 1 + static_cast<int>(d_ * 3);
    for (int i = 0; i < pieces; ++i) {
        const int x = random_.between(0, 3), y = random_.between(1, 6);
        if (random_.chance(0.5)) {
            addStick(level_.bottomSticks, cellAt(x, y));
            addStick(level_.bottomSticks, cellAt(kSide - 1 - x, y));
        } else {
            const int length = random_.between(2, 3);
            for (int j = 0; j < length; ++j) {
                addStick(level_.rightSticks, cellAt(x, y + j));
                addStick(level_.rightSticks, cellAt(kSide - 2 - x, y + j));
            }
        }
    }
    std::sort(level_.bottomSticks.begin(), level_.bottomSticks.end());
    std::sort(level_.rightSticks.begin(), level_.rightSticks.end());
}

void BoardDressing::place(const Blocker kind, const std::vector<int>& cells, const bool fillsCell) {
    if (fillsCell) placer_.fill(cells);
    std::vector<int>& list = level_.list(kind);
    list.insert(list.end(), cells.begin(), cells.end());
    std::sort(list.begin(), list.end());
}

// Splits cells between a thicker and a thinner list, mirrored pairs alike.
void BoardDressing::splitLayers(const std::vector<int>& cells, const double thickShare, const Blocker thick,
                                const Blocker thin) {
    std::map<int, bool> pairIsThick;
    for (const int k : cells) {
        if (!pairIsThick.count(pairOf(k))) pairIsThick[pairOf(k)] = random_.chance(thickShare);
        place(pairIsThick[pairOf(k)] ? thick : thin, {k}, false);
    }
}

void BoardDressing::addStick(std::vector<int>& sticks, const int k) {
    if (std::find(sticks.begin(), sticks.end(), k) == sticks.end()) sticks.push_back(k);
}

}  // namespace levelgen
