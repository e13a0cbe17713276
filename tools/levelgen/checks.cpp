/*
 * Tests a finished level against the rules its board must keep and returns one readable message
 * per broken rule, so an empty list means the level passed. Cell numbers are tested first, and a
 * bad one ends the run, because the later checks use those numbers as bitset positions. After that
 * the checks append to one shared list without stopping, so a single run can report several
 * faults. The cells holding a blocker and the cells the refill reaches are worked out once and
 * handed to the checks that need them. The opening fill is tried last.
 */
#include "checks.h"

#include <algorithm>

#include "opening_moves.h"
#include "refill.h"
#include "shapes.h"

namespace levelgen {

namespace {

using Problems = std::vector<std::string>;
using B = Blocker;

// At most one of these kinds may stand in a cell. Bricks are left out because they may lie beneath
// some of them, such as ice or a lock.
constexpr B kBarrierLayer[] = {B::Lock,         B::Ice2Layers,   B::Ice1Layer,   B::Cream5Layers, B::Cream4Layers,
                               B::Cream3Layers, B::Cream2Layers, B::Cream1Layer, B::Virus,        B::VirusShooter,
                               B::SmallCat,     B::BigCat,       B::Wx};
// Kinds that may not share a cell with a brick. Locks, ice, cats and wx pieces are missing here
// because they may stand over one.
constexpr B kFilling[] = {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers,
                          B::Cream1Layer,  B::Virus,        B::VirusShooter};
// Enough that the game's refills find a move at once.
constexpr double kLeastOpeningMoveRate = 0.5;
constexpr int kOpeningTrials = 200;
constexpr int kLeastTimerMoves = 5;

std::string cellText(const int k) { return "cell " + std::to_string(k); }

// The union of the lists: a cell named twice counts once, so count() on the result gives distinct
// cells, not list entries.
CellSet cellsHolding(const Level& level, std::initializer_list<B> kinds) {
    CellSet set;
    for (const B kind : kinds) set |= setOf(level.list(kind));
    return set;
}

// Does two jobs: returns the occupied cells and reports doubles. A cell in three lists is reported
// twice, at its second and third sighting.
CellSet barrierLayerCells(const Level& level, Problems& problems) {
    CellSet seen;
    for (const B kind : kBarrierLayer) {
        for (const int k : level.list(kind)) {
            if (seen.test(k)) problems.push_back(cellText(k) + " has two blockers");
            seen.set(k);
        }
    }
    return seen;
}

void checkCellsOnBoard(const Level& level, Problems& problems) {
    std::vector<int> named;
    for (const std::vector<int>& list : level.blockers) named.insert(named.end(), list.begin(), list.end());
    named.insert(named.end(), level.fruitExits.begin(), level.fruitExits.end());
    named.insert(named.end(), level.rightSticks.begin(), level.rightSticks.end());
    named.insert(named.end(), level.bottomSticks.begin(), level.bottomSticks.end());
    named.insert(named.end(), level.spawnStops.begin(), level.spawnStops.end());
    for (const auto& [a, b] : level.doors) named.insert(named.end(), {a, b});
    for (const auto& timer : level.timers) named.push_back(timer.first);
    // The range test must come first, since visibility can only be asked of a cell from 0 to 80. A
    // cell named by several lists is reported once for each.
    for (const int k : named) {
        if (k < 0 || k >= kCellCount) problems.push_back(cellText(k) + " is off the grid");
        else if (!level.isVisible(k)) problems.push_back(cellText(k) + " is hidden but named");
    }
}

void checkBlockers(const Level& level, Problems& problems) {
    // Called only for its messages; levelProblems takes the set from a separate call.
    barrierLayerCells(level, problems);
    const CellSet bricks = cellsHolding(level, {B::Brick2Layers, B::Brick1Layer});
    CellSet filling;
    for (const B kind : kFilling) filling |= setOf(level.list(kind));
    for (const int k : cellsOf(bricks & filling)) problems.push_back(cellText(k) + " has a brick under a filled cell");
    // Entries are compared with distinct cells: lists of 3 and 4 that share one cell hold 7
    // entries but 6 cells.
    if (level.list(B::Brick2Layers).size() + level.list(B::Brick1Layer).size() != bricks.count()) {
        problems.push_back("a cell is in both brick lists");
    }
}

void checkSticks(const Level& level, Problems& problems) {
    for (const int k : level.bottomSticks) {
        // The edge test guards the lookup below it: from cell 75 the slot beneath would be 84,
        // past the last cell.
        if (yOf(k) == kSide - 1) problems.push_back(cellText(k) + " has a bottom stick on the bottom line");
        else if (!level.isVisible(k + kSide)) problems.push_back(cellText(k) + " has a bottom stick over a hidden slot");
    }
    for (const int k : level.rightSticks) {
        // Without the edge test, k + 1 would wrap round: from cell 8, at the right border, it
        // gives 9, the leftmost cell of the next line down.
        if (xOf(k) == kSide - 1) problems.push_back(cellText(k) + " has a right stick on the rightmost line");
        else if (!level.isVisible(k + 1)) problems.push_back(cellText(k) + " has a right stick beside a hidden slot");
    }
}

// A door takes candies from the bottom of a line that is fed and drops them
// into a cell further down the board.
void checkDoors(const Level& level, const CellSet& refilled, Problems& problems) {
    for (const auto& [entry, exit] : level.doors) {
        const std::string door = "door " + std::to_string(entry) + ">" + std::to_string(exit);
        if (yOf(exit) <= yOf(entry)) problems.push_back(door + " does not lead downwards");
        if (yOf(entry) < kSide - 1 && level.isVisible(entry + kSide))
            problems.push_back(door + " has a cell under its entry");
        if (!refilled.test(entry)) problems.push_back(door + " starts on a line nothing feeds");
    }
}

void checkFruit(const Level& level, const CellSet& barrier, Problems& problems) {
    const bool fruit = level.fruit0 > 0 || level.fruit1 > 0;
    if (fruit && level.fruitExits.empty()) problems.push_back("fruit goals without exits");
    if (level.fruit0 > 9 || level.fruit1 > 9) problems.push_back("a fruit goal above 9");
    const std::vector<int> bottoms = lineBottoms(~level.hidden);
    for (const int k : level.fruitExits) {
        if (std::find(bottoms.begin(), bottoms.end(), k) == bottoms.end()) {
            problems.push_back("fruit exit " + std::to_string(k) + " is not the bottom of its line");
        }
        // The barrier set holds no bricks, so an exit over a brick passes.
        if (barrier.test(k)) problems.push_back("fruit exit " + std::to_string(k) + " has a blocker");
    }
}

void checkGoals(const Level& level, Problems& problems) {
    if (level.colours < 3 || level.colours > 5) problems.push_back("colours must be 3 to 5");
    for (int slot = 0; slot < 4; ++slot) {
        const int goal = level.candyGoals[static_cast<std::size_t>(slot)];
        // Slots count from 0, so with three colours slot 3 must ask for nothing. The four slots
        // leave a fifth colour without a goal.
        if (goal > 0 && slot >= level.colours) problems.push_back("a candy goal for a colour not in play");
        if (goal > 99) problems.push_back("a candy goal above 99");
    }
    const std::size_t cream =
        cellsHolding(level, {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers, B::Cream1Layer}).count();
    // The goal counts cells, not layers: a five-layer cream adds one.
    if (static_cast<std::size_t>(level.creamGoal) > cream) problems.push_back("more cream asked than placed");
    if (level.budget <= 0) problems.push_back("no budget");
}

void checkTimers(const Level& level, const CellSet& barrier, Problems& problems) {
    CellSet seen;
    for (const auto& [k, moves] : level.timers) {
        if (barrier.test(k)) problems.push_back("timer bomb on a blocked " + cellText(k));
        if (seen.test(k)) problems.push_back("two timer bombs on " + cellText(k));
        // BoardDressing places bombs with a count of 0, so a level whose counts were not set
        // afterwards fails here.
        if (moves < kLeastTimerMoves) problems.push_back("timer bomb on " + cellText(k) + " with too few moves");
        seen.set(k);
    }
}

void checkDemands(const Level& level, const LevelDemands& demands, const CellSet& barrier, Problems& problems) {
    const int cells = kCellCount - static_cast<int>(level.hidden.count());
    if (cells > demands.maxCells) problems.push_back("more cells than the colour table holds");
    const CellSet bricks = cellsHolding(level, {B::Brick2Layers, B::Brick1Layer});
    const CellSet timers = [&] {
        CellSet set;
        for (const auto& timer : level.timers) set.set(timer.first);
        return set;
    }();
    // Plain means visible and free of barrier blockers, bricks and timer bombs alike.
    for (const int k : demands.plainCells) {
        if (!level.isVisible(k) || barrier.test(k) || bricks.test(k) || timers.test(k)) {
            problems.push_back(cellText(k) + " must be a plain cell");
        }
    }
}

}  // namespace

std::vector<std::string> levelProblems(const Level& level, const LevelDemands& demands) {
    Problems problems;
    checkCellsOnBoard(level, problems);
    if (!problems.empty()) return problems;  // the checks below index by cell
    // Doubles found here are thrown away because checkBlockers reports the same ones; keeping both
    // would list them twice.
    Problems ignored;
    const CellSet barrier = barrierLayerCells(level, ignored);
    const CellSet refilled = refilledCells(level);
    checkBlockers(level, problems);
    checkSticks(level, problems);
    checkDoors(level, refilled, problems);
    checkFruit(level, barrier, problems);
    checkGoals(level, problems);
    checkTimers(level, barrier, problems);
    checkDemands(level, demands, barrier, problems);
    const CellSet shooters = setOf(level.list(B::VirusShooter));
    // Shooters are left out because they never break, so their cells need no candies.
    for (const int k : cellsOf(~level.hidden & ~shooters & ~refilled))
        problems.push_back(cellText(k) + " is never refilled");
    // Looks only at cells that are refilled, so no cell gets both this message and the one above.
    for (const int k : cellsOf(~level.hidden & ~shooters & refilled & ~refilledPastHeldCells(level))) {
        problems.push_back(cellText(k) + " is fed only through iced or locked candies");
    }
    // Skipped when the demands set tableColours.
    if (!demands.tableColours && openingMoveRate(level, kOpeningTrials, 1) < kLeastOpeningMoveRate) {
        problems.push_back("the opening fill seldom leaves a move");
    }
    return problems;
}

}  // namespace levelgen
