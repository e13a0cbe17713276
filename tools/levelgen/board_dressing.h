#pragma once

#include <cstddef>
#include <vector>

#include "level.h"
#include "placer.h"
#include "random.h"
#include "syllabus.h"

namespace levelgen {

// Puts one kind of blocker after another on a level's board, in amounts that
// grow with the recipe's difficulty (a blocker's first level shows a little).
// Blockers that fill their cell must come before bricks, bricks before the
// blockers that may stand over them.
class BoardDressing {
public:
    BoardDressing(const Recipe& recipe, Level& level, Placer& placer, Random& random);

    void fruitExits();  // with the fruit goals
    void spawnStops(const std::vector<int>& sideFedTops);
    void shooters();
    void viruses();
    void cream(bool thick);  // with the cream goal; thick cream piles up to five layers
    void bricks();
    void timers();  // their counts are set once the budget is known
    void ice();
    void locks();
    void cats();
    void wx();
    void sticks();

private:
    template <std::size_t N>
    const CellSet& pickRegion(const CellSet (&regions)[N]) {
        return regions[random_.below(static_cast<int>(N))];
    }
    void place(Blocker kind, const std::vector<int>& cells, bool fillsCell);
    void splitLayers(const std::vector<int>& cells, double thickShare, Blocker thick, Blocker thin);
    static void addStick(std::vector<int>& sticks, int k);

    const Recipe& recipe_;
    Level& level_;
    Placer& placer_;
    Random& random_;
    const double d_;
    CellSet creamCells_;
};

}  // namespace levelgen
