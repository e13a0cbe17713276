#include "budget.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace levelgen {

namespace {

// Candies one move crushes with its cascades, by colours in play, on an open
// board (measured with a greedy player that makes no specials; specials and
// planning make up for the blockers the estimate leaves out).
double crushesPerMove(const int colours) {
    switch (colours) {
        case 3: return 24.0;
        case 4: return 11.0;
        default: return 6.5;
    }
}

// Points a crushed candy is worth on average: colours score 80, 140, 200, 260, 320.
double pointsPerCandy(const int colours) {
    double sum = 0;
    for (int c = 0; c < colours; ++c) sum += 80 + 60 * c;
    return sum / colours;
}

int layersOf(const Level& level, const Blocker kind, const int layers) {
    return layers * static_cast<int>(level.list(kind).size());
}

int countCells(const Level& level, std::initializer_list<Blocker> kinds) {
    int n = 0;
    for (const Blocker kind : kinds) n += static_cast<int>(level.list(kind).size());
    return n;
}

struct Board {
    int cells;      // visible cells
    int candies;    // cells that start with a candy
    double crushes; // candies a move crushes here
};

Board boardOf(const Level& level) {
    using B = Blocker;
    Board board{};
    board.cells = kCellCount - static_cast<int>(level.hidden.count());
    const int filled = countCells(level, {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers,
                                       B::Cream1Layer, B::Virus, B::VirusShooter});
    const int held = countCells(level, {B::Ice2Layers, B::Ice1Layer, B::Lock, B::SmallCat, B::BigCat, B::Wx});
    board.candies = board.cells - filled;
    // Blocked cells break lines and cascades; a small board cascades less.
    const double open = std::clamp(1.0 - (filled + 0.6 * held) / std::max(1, board.cells), 0.3, 1.0);
    const double size = std::clamp(board.cells / 81.0, 0.5, 1.0);
    board.crushes = crushesPerMove(level.colours) * open * std::sqrt(size);
    return board;
}

double scoreMoves(const Level& level, const Board& board) {
    const double goal = 200.0 * board.candies;
    return goal / pointsPerCandy(level.colours) / board.crushes;
}

// A player can aim at one colour, so a colour goal goes faster than its share.
double candyMoves(const Level& level, const Board& board) {
    const double perColour = board.crushes / level.colours * 1.4;
    const std::array<int, 4>& goals = level.candyGoals;
    const int most = *std::max_element(goals.begin(), goals.end());
    const int sum = std::accumulate(goals.begin(), goals.end(), 0);
    return std::max(most / perColour, sum / (perColour * 2.2));
}

// Layers near the end are the hard ones to reach: a fixed tail for the last few.
double brickMoves(const Level& level, const Board& board) {
    const int cells = countCells(level, {Blocker::Brick2Layers, Blocker::Brick1Layer});
    if (cells == 0) return 0;
    const int layers = layersOf(level, Blocker::Brick2Layers, 2) + layersOf(level, Blocker::Brick1Layer, 1);
    const double hits = std::clamp(board.crushes * cells / board.cells * 1.6, 0.8, 4.0);
    return layers / hits + 3.0;
}

double creamMoves(const Level& level) {
    using B = Blocker;
    const int cells = countCells(level, {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers, B::Cream1Layer});
    if (cells == 0) return 0;
    const int layers = layersOf(level, B::Cream5Layers, 5) + layersOf(level, B::Cream4Layers, 4) +
                       layersOf(level, B::Cream3Layers, 3) + layersOf(level, B::Cream2Layers, 2) +
                       layersOf(level, B::Cream1Layer, 1);
    const double hits = std::clamp(1.0 + 0.12 * cells, 1.2, 3.0);
    return layers / hits + 3.0;
}

// At most two fruit ride the board at once; each needs a few moves to come down.
double fruitMoves(const Level& level) {
    const int fruit = level.fruit0 + level.fruit1;
    if (fruit == 0) return 0;
    const int bottoms = [&] {
        int lines = 0;
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                if (level.isVisible(cellAt(x, y))) {
                    ++lines;
                    break;
                }
            }
        }
        return lines;
    }();
    const double exitShare = static_cast<double>(level.fruitExits.size()) / std::max(1, bottoms);
    return fruit * (2.5 + 2.0 * (1.0 - exitShare)) + 3.0;
}

double kingMoves(const Level& level) { return level.kingGoal * (level.colours >= 5 ? 9.0 : 6.5); }

// Spreading viruses and shooters eat candies every turn they are left alone.
double virusMoves(const Level& level) {
    return 0.6 * static_cast<double>(level.list(Blocker::Virus).size()) +
           2.0 * static_cast<double>(level.list(Blocker::VirusShooter).size());
}

}  // namespace

double movesNeeded(const Level& level) {
    const Board board = boardOf(level);
    std::vector<double> goals = {scoreMoves(level, board), candyMoves(level, board), brickMoves(level, board),
                                 creamMoves(level), fruitMoves(level), kingMoves(level)};
    std::sort(goals.rbegin(), goals.rend());
    // Goals are worked on together: the largest sets the pace, the others add a part.
    const double rest = std::accumulate(goals.begin() + 1, goals.end(), 0.0);
    return goals.front() + 0.35 * rest + virusMoves(level);
}

int budgetFor(const Level& level, const Recipe& recipe) {
    const double slack = (recipe.firstOfItsKind ? 2.0 : 1.8) - 0.7 * recipe.difficulty;
    const double moves = std::max(8.0, movesNeeded(level) * slack);
    if (!recipe.timed) return std::clamp(static_cast<int>(std::ceil(moves)), 10, 60);
    // About three and a half seconds a move, swap, cascade and a look included.
    const double seconds = moves * 3.5;
    return std::clamp(static_cast<int>(std::ceil(seconds / 10.0)) * 10, 40, 240);
}

}  // namespace levelgen
