/*
 * Estimates by repeated trial how often a freshly filled board offers a move. holdings works out
 * once what lies on each cell, since that does not change between fills. Each trial then builds an
 * OpeningBoard with new random colours, turns it into a rules::Board and lets the game's rules
 * look for a move. All trials draw from one Random, so they differ from each other while the same
 * seed repeats the whole result.
 */
#include "opening_moves.h"

#include <array>

#include "random.h"
#include "refill.h"
#include "rules/moves.h"

namespace levelgen {

namespace {

// The wx piece's colour, which lines up with nothing.
constexpr int kWxColour = 11;

// What a cell holds for the move test.
enum class Hold { None, Free, Locked, Covered, Wx };

// Only cells still Free can be marked, so the first mark wins and the order below matters: a
// locked cell under ice stays Covered, and a cell outside the visible board stays None.
std::array<Hold, kCellCount> holdings(const Level& level) {
    std::array<Hold, kCellCount> hold{};
    for (int k = 0; k < kCellCount; ++k) hold[static_cast<std::size_t>(k)] = level.isVisible(k) ? Hold::Free : Hold::None;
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
        // Colours count from 0, so -1 never matches one: cells off the grid, hidden or not yet
        // filled cannot count towards a line.
        colour_.fill(-1);
        for (int k = 0; k < kCellCount; ++k) {
            if (level.isVisible(k)) colour_[static_cast<std::size_t>(k)] = colourFor(k, random);
        }
    }

    // The game's own test, on the board as its rules see it.
    bool hasMove() const { return rules::hasPossibleMove(rulesBoard()); }

private:
    int colourAt(const int x, const int y) const {
        return onGrid(x, y) ? colour_[static_cast<std::size_t>(cellAt(x, y))] : -1;
    }

    // The opening fill: no colour that would finish a line with the two cells
    // above or the two cells to the left.
    int colourFor(const int k, Random& random) const {
        const int x = xOf(k), y = yOf(k);
        std::vector<int> candidates;
        // With six colours, two cells of colour 2 above and two of colour 4 to the left, the
        // choice is 0, 1, 3 or 5. At most two colours drop out, so the list can be empty only with
        // two colours or fewer.
        for (int c = 0; c < level_.colours; ++c) {
            const bool above = colourAt(x, y - 1) == c && colourAt(x, y - 2) == c;
            const bool left = colourAt(x - 1, y) == c && colourAt(x - 2, y) == c;
            if (!above && !left) candidates.push_back(c);
        }
        return candidates.empty() ? random.below(level_.colours) : random.pick(candidates);
    }

    rules::Board rulesBoard() const {
        rules::Board board;
        for (int k = 0; k < kCellCount; ++k) {
            const Hold hold = hold_[static_cast<std::size_t>(k)];
            if (hold == Hold::None) continue;
            rules::Cell& cell = board.at(rules::placeOf(k));
            cell.exists = true;
            cell.colour = colour_[static_cast<std::size_t>(k)];
            cell.holds = hold == Hold::Covered  ? rules::Holds::Blocker
                         : hold == Hold::Locked ? rules::Holds::Lock
                                                : rules::Holds::Candy;
            cell.covered = hold == Hold::Covered;
            cell.locked = hold == Hold::Locked;
            // Replaces the random colour the fill gave this cell, so the piece cannot take part in
            // a line by chance.
            if (hold == Hold::Wx) {
                cell.type = rules::kWx;
                cell.colour = kWxColour;
                cell.wxMark = true;
            }
            const int x = xOf(k), y = yOf(k);
            // Sticks are asked for with the left or upper cell first. The bounds are tested before
            // cellAt, so no cell off the grid is looked up.
            cell.stickRight = x + 1 < kSide && hasStickBetween(level_, k, cellAt(x + 1, y));
            cell.stickUp = y > 0 && hasStickBetween(level_, cellAt(x, y - 1), k);
        }
        return board;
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
    // No trials gives 0 rather than a division by zero.
    return trials > 0 ? static_cast<double>(withMove) / trials : 0.0;
}

}  // namespace levelgen
