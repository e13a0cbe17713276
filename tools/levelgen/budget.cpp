#include "budget.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "rules/board.h"

namespace levelgen {

namespace {

using B = Blocker;

// The rates below are what levelgen-playtest's greedy player averages in the
// game; a person who plans a little does as well or better.

// Candies one move crushes, cascades and specials included, on an open board.
double crushesPerMove(const int colours) {
    switch (colours) {
        case 3: return 90.0;
        case 4: return 30.0;
        default: return 13.0;
    }
}

// Candies of one asked-for colour a move adds to its goal: blasts and specials
// crush whatever stands there, and only common candies count.
double goalCandiesPerMove(const int colours) {
    switch (colours) {
        case 3: return 12.0;
        case 4: return 6.0;
        default: return 2.8;
    }
}

// Points a crushed candy is worth on average over the colours in play.
double pointsPerCandy(const int colours) {
    double sum = 0;
    for (int c = 0; c < colours; ++c) sum += rules::pointsOf(c);
    return sum / colours;
}

int countCells(const Level& level, std::initializer_list<B> kinds) {
    int n = 0;
    for (const B kind : kinds) n += static_cast<int>(level.list(kind).size());
    return n;
}

int creamLayers(const Level& level) {
    return 5 * countCells(level, {B::Cream5Layers}) + 4 * countCells(level, {B::Cream4Layers}) +
           3 * countCells(level, {B::Cream3Layers}) + 2 * countCells(level, {B::Cream2Layers}) +
           countCells(level, {B::Cream1Layer});
}

struct Board {
    int cells = 0;      // visible cells
    double open = 1.0;  // share of cells free to line up, size of the board counted in
};

// Blocked cells break lines and cascades, sticks and wx pieces most of all; a
// small or split board cascades less.
Board boardOf(const Level& level) {
    Board board;
    board.cells = kCellCount - static_cast<int>(level.hidden.count());
    const int filled = countCells(level, {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers,
                                          B::Cream1Layer, B::Virus, B::VirusShooter});
    const int held = countCells(level, {B::Ice2Layers, B::Ice1Layer, B::Lock, B::SmallCat, B::BigCat});
    const int walls = countCells(level, {B::Wx}) + static_cast<int>(level.rightSticks.size() + level.bottomSticks.size());
    const double blocked = filled + 0.7 * held + 1.2 * walls;
    const double free = std::clamp(1.0 - blocked / std::max(1, board.cells), 0.25, 1.0);
    // A board split by doors cascades in two halves.
    const double split = level.doors.empty() ? 1.0 : 0.85;
    board.open = free * split * std::clamp(board.cells / 81.0, 0.45, 1.0);
    return board;
}

// Goals tied to cells (bricks, cream, fruit) go faster when cascades are big.
double cascadeShare(const int colours) {
    switch (colours) {
        case 3: return 0.35;
        case 4: return 0.6;
        default: return 1.0;
    }
}

// Cascades feed on free cells: four colours lose more of theirs to blockers.
// (Only correctly rounded operations here, so every machine writes the same budgets.)
double crushesOn(const Level& level, const Board& board) {
    const double o = board.open;
    const double share = level.colours <= 4 ? o * o * std::sqrt(o) : o * std::sqrt(o);
    return crushesPerMove(level.colours) * share;
}

double scoreMoves(const Level& level, const Board& board) {
    return level.scoreGoal / pointsPerCandy(level.colours) / crushesOn(level, board);
}

// Goals of several colours are worked on together, but not quite as one.
double candyMoves(const Level& level, const Board& board) {
    const double perMove = goalCandiesPerMove(level.colours) * board.open;
    const std::array<int, 4>& goals = level.candyGoals;
    const int most = *std::max_element(goals.begin(), goals.end());
    const int sum = std::accumulate(goals.begin(), goals.end(), 0);
    return std::max(most / perMove, sum / (perMove * 1.8));
}

// Cells in a corner or against the border take longer to reach: fewer lines
// pass through them, and cream is hit from fewer neighbours.
double awkwardness(const Level& level, std::initializer_list<B> kinds) {
    double extra = 0;
    for (const B kind : kinds) {
        for (const int k : level.list(kind)) {
            int around = 0;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int x = xOf(k) + dx, y = yOf(k) + dy;
                around += onGrid(x, y) && level.isVisible(cellAt(x, y));
            }
            extra += around <= 1 ? 2.5 : around == 2 ? 1.2 : 0.0;
        }
    }
    return extra;
}

// A layer a move or so, and a tail: the last bricks sit where lines are hard to make.
double brickMoves(const Level& level) {
    const int layers = 2 * countCells(level, {B::Brick2Layers}) + countCells(level, {B::Brick1Layer});
    if (layers == 0) return 0;
    const double awkward = awkwardness(level, {B::Brick2Layers, B::Brick1Layer});
    return (layers + 7.0 + awkward) * cascadeShare(level.colours);
}

double creamMoves(const Level& level) {
    const int layers = creamLayers(level);
    if (layers == 0) return 0;
    const int cells = level.creamGoal;
    const double hits = std::clamp(1.0 + 0.08 * cells, 1.0, 2.2);
    const double awkward = awkwardness(level, {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers,
                                               B::Cream1Layer});
    return (layers / hits + 6.0 + awkward) * 0.95 * cascadeShare(level.colours);
}

// Fruit come one or two at a time (the refill holds the next back) and ride
// the whole board down.
double fruitMoves(const Level& level) {
    const int fruit = level.fruit0 + level.fruit1;
    return fruit == 0 ? 0 : (7.0 * fruit + 3.0) * std::max(0.7, cascadeShare(level.colours));
}

// Five in a line takes a plan; with four colours it comes sooner.
double kingMoves(const Level& level) { return level.kingGoal * (level.colours >= 5 ? 18.0 : 10.0); }

// Spreading viruses and shooters eat candies every turn they are left alone.
double virusMoves(const Level& level) {
    return 0.6 * countCells(level, {B::Virus}) + 2.0 * countCells(level, {B::VirusShooter});
}

}  // namespace

MoveEstimate estimateMoves(const Level& level) {
    const Board board = boardOf(level);
    return {scoreMoves(level, board), candyMoves(level, board), brickMoves(level), creamMoves(level),
            fruitMoves(level),        kingMoves(level),         virusMoves(level)};
}

double movesNeeded(const Level& level) {
    const MoveEstimate e = estimateMoves(level);
    std::vector<double> goals = {e.score, e.candy, e.brick, e.cream, e.fruit, e.king};
    std::sort(goals.rbegin(), goals.rend());
    const double rest = std::accumulate(goals.begin() + 1, goals.end(), 0.0);
    return goals.front() + 0.2 * rest + e.viruses;
}

int budgetFor(const Level& level, const Recipe& recipe) {
    const double slack = (recipe.firstOfItsKind ? 1.85 : 1.6) - 0.6 * recipe.difficulty;
    const double moves = std::max(8.0, movesNeeded(level) * slack);
    if (!recipe.timed) return std::clamp(static_cast<int>(std::ceil(moves)), 10, 60);
    const double seconds = moves * kSecondsPerMove;
    return std::clamp(static_cast<int>(std::ceil(seconds / 10.0)) * 10, 40, 240);
}

}  // namespace levelgen
