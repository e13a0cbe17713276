/*
 * Estimates by sampling how often a fresh fill offers a swap that makes a line. The level's
 * blockers are first reduced to one Hold per cell, which the trials share because it does not
 * depend on the colours. Each trial then colours a new board and tries neighbouring pairs until
 * one works. One random stream runs on through the trials, so the same seed gives the same rate.
 */
#include "opening_moves.h"

#include <array>

#include "random.h"
#include "refill.h"

namespace levelgen {

namespace {

// What a cell holds for the move test.
enum class Hold { None, Free, Locked, Covered, Wx };

std::array<Hold, kCellCount> holdings(const Level& level) {
    std::array<Hold, kCellCount> hold{};
    for (int k = 0; k < kCellCount; ++k) hold[static_cast<std::size_t>(k)] = level.isVisible(k) ? Hold::Free : Hold::None;
    // Only a cell that is still Free is overwritten, so the first mark wins and the order of the
    // calls below sets the priority: a cell listed under both ice and Lock ends as Covered, which
    // cannot match, not as Locked, which can.
    const auto mark = [&](const Blocker kind, const Hold what) {
        for (const int k : level.list(kind)) {
            if (hold[static_cast<std::size_t>(k)] == Hold::Free) hold[static_cast<std::size_t>(k)] = what;
        }
    };
    using B = Blocker;
    for (const B covering : {B::Ice2Layers, B::Ice1Layer, B::Cream5Layers, B::Cream4Layers, B::Cream3Layers,
                             B::Cream2Layers, B::Cream1Layer, B::Virus, B::VirusShooter, B::SmallCat, B::BigCat}) {
        mark(covering, Hold::Covered);
    }
    mark(B::Lock, Hold::Locked);
    mark(B::Wx, Hold::Wx);
    return hold;
}

class OpeningBoard {
public:
    OpeningBoard(const Level& level, const std::array<Hold, kCellCount>& hold, Random& random)
        : level_(level), hold_(hold) {
        // Hidden cells keep -1, which equals no drawn colour, so they break a line both in the
        // fill and in the move test.
        colour_.fill(-1);
        for (int k = 0; k < kCellCount; ++k) {
            if (level.isVisible(k)) colour_[static_cast<std::size_t>(k)] = colourFor(k, random);
        }
    }

    bool hasMove() {
        for (int k = 0; k < kCellCount; ++k) {
            // Right and down are enough: the other two directions would test the same pairs again.
            if (canSwap(k, xOf(k) + 1, yOf(k)) || canSwap(k, xOf(k), yOf(k) + 1)) return true;
        }
        return false;
    }

private:
    int colourAt(const int x, const int y) const {
        return onGrid(x, y) ? colour_[static_cast<std::size_t>(cellAt(x, y))] : -1;
    }

    // The opening fill: no colour that would finish a line with the two cells
    // above or the two cells to the left.
    int colourFor(const int k, Random& random) const {
        const int x = xOf(k), y = yOf(k);
        std::vector<int> candidates;
        // At most two colours are ruled out, one from above and one from the left, so with three
        // or more a candidate remains. With fewer, the fallback below may finish a line.
        for (int c = 0; c < level_.colours; ++c) {
            const bool above = colourAt(x, y - 1) == c && colourAt(x, y - 2) == c;
            const bool left = colourAt(x - 1, y) == c && colourAt(x - 2, y) == c;
            if (!above && !left) candidates.push_back(c);
        }
        return candidates.empty() ? random.below(level_.colours) : random.pick(candidates);
    }

    Hold holdAt(const int x, const int y) const {
        return onGrid(x, y) ? hold_[static_cast<std::size_t>(cellAt(x, y))] : Hold::None;
    }
    bool matches(const int x, const int y, const int c) const {
        const Hold h = holdAt(x, y);
        return (h == Hold::Free || h == Hold::Locked) && colourAt(x, y) == c;
    }
    int run(const int x, const int y, const int dx, const int dy, const int c) const {
        int length = 0;
        for (int i = 1; matches(x + i * dx, y + i * dy, c); ++i) ++length;
        return length;
    }
    bool makesLine(const int x, const int y) const {
        const int c = colourAt(x, y);
        // The cell itself is not counted by run, so 2 means a line of three: one match on each
        // side gives 1 + 1.
        return run(x, y, 1, 0, c) + run(x, y, -1, 0, c) >= 2 || run(x, y, 0, 1, c) + run(x, y, 0, -1, c) >= 2;
    }

    bool canSwap(const int k, const int x2, const int y2) {
        if (!onGrid(x2, y2)) return false;
        const int other = cellAt(x2, y2);
        if (hold_[static_cast<std::size_t>(k)] != Hold::Free || hold_[static_cast<std::size_t>(other)] != Hold::Free) {
            return false;
        }
        if (hasStickBetween(level_, k, other)) return false;
        // Exchanged in place for the test and put back before returning, since hasMove goes on
        // with the same board.
        std::swap(colour_[static_cast<std::size_t>(k)], colour_[static_cast<std::size_t>(other)]);
        const bool line = makesLine(xOf(k), yOf(k)) || makesLine(x2, y2);
        std::swap(colour_[static_cast<std::size_t>(k)], colour_[static_cast<std::size_t>(other)]);
        return line;
    }

    const Level& level_;
    const std::array<Hold, kCellCount>& hold_;
    std::array<int, kCellCount> colour_{};
};

}  // namespace

double openingMoveRate(const Level& level, const int trials, const unsigned seed) {
    const std::array<Hold, kCellCount> hold = holdings(level);
    Random random(seed);
    int withMove = 0;
    for (int i = 0; i < trials; ++i) {
        if (OpeningBoard(level, hold, random).hasMove()) ++withMove;
    }
    return trials > 0 ? static_cast<double>(withMove) / trials : 0.0;
}

}  // namespace levelgen
