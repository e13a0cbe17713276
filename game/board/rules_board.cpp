/*
 * Translates the live cells and candies into the plain board that the rules work on. A full read
 * and a LazyBoard both build their cells through cellAt and then add a piece number, which is
 * equal in slots that hold the same candy. The full read finds that number with a hash table, the
 * lazy one by searching the earlier slots, and both must agree with pieceOf.
 */
#include "board/rules_board.h"

#include <array>
#include <cstddef>
#include <functional>

#include "board/cube.h"
#include "board/play_board.h"
#include "pieces/candy.h"
#include "rules/lines.h"

namespace rules_board {

namespace {

// readPiece copies a candy's type number unchanged, so the two sets of constants have to match; a
// difference stops the build.
static_assert(Candy::kCommon == rules::kCommon && Candy::kStripedHeng == rules::kStripedHeng &&
              Candy::kStripedShu == rules::kStripedShu && Candy::kBomb == rules::kBomb && Candy::kKing == rules::kKing);

rules::Holds holdsOf(const Cube& cube) {
    switch (cube.hasWhat) {
        case Cube::kNothing: return rules::Holds::Nothing;
        case Cube::kCandy: return rules::Holds::Candy;
        case Cube::kLock: return rules::Holds::Lock;
        default: return rules::Holds::Blocker;
    }
}

// The piece number is set by the caller, who knows the slots already read.
void readPiece(const Candy& candy, const rules::Place slot, rules::Cell& cell) {
    // Set only when the candy is drawn over a slot other than the one holding it; otherwise the
    // cell keeps its default.
    if (const rules::Place drawn = drawnAt(&candy); drawn != slot) cell.drawnAt = drawn;
    cell.colour = candy.color;
    cell.type = candy.isWX ? rules::kWx : candy.type;
    cell.locked = candy.isLocked;
    cell.moving = candy.moveState == 1;
    cell.crushing = candy.isBomming;
}

rules::Cell cellAt(const int row, const int col) {
    rules::Cell cell;
    const Cube* cube = PlayBoard::getCube(row, col);
    // A hidden cell returns with its defaults, even if array_candy has a candy there.
    if (!cube || !cube->isExist()) return cell;
    cell.exists = true;
    cell.holds = holdsOf(*cube);
    cell.covered = cube->covered;
    cell.wxMark = cube->hasWx;
    if (const Candy* candy = PlayState::array_candy[row][col]) readPiece(*candy, {row, col}, cell);
    // Only the sticks above and to the right are stored; one below or to the left is found in that
    // neighbour's cell. At the board's edge getCube gives null and hasStick false.
    cell.stickUp = PlayBoard::hasStick(cube, PlayBoard::getCube(row, col + 1));
    cell.stickRight = PlayBoard::hasStick(cube, PlayBoard::getCube(row + 1, col));
    return cell;
}

}  // namespace

int pieceOf(const Candy* candy) {
    if (!candy) return rules::kNoSlot;
    for (int row = 0; row < rules::kLines; ++row) {
        for (int col = 0; col < rules::kLines; ++col) {
            // Numbered by row first, unlike the cell index k: row 2, col 3 gives 2 x 9 + 3 = 21,
            // where k would be 47.
            if (PlayState::array_candy[row][col] == candy) return row * rules::kLines + col;
        }
    }
    return rules::kNoSlot;
}

rules::Place drawnAt(const Candy* candy) {
    const engine::Vec2 rowCol = PlayBoard::getRowColByPosition(candy->getPosition());
    return {static_cast<int>(rowCol.x), static_cast<int>(rowCol.y)};
}

// A candy's piece number is the first slot, row by row, that holds it. The
// board is read on every match a landing candy looks for, so the slots seen
// so far are remembered in a small table instead of searched again.
class FirstSlots {
public:
    // Null marks a free bucket, so the candy must not be null. The first slot passed in is the one
    // kept, so callers have to go through the slots in rising order.
    int pieceOf(const Candy* candy, const int slot) {
        std::size_t at = std::hash<const Candy*>{}(candy) % kBuckets;
        while (candies_[at] && candies_[at] != candy) at = (at + 1) % kBuckets;
        if (!candies_[at]) {
            candies_[at] = candy;
            slots_[at] = slot;
        }
        return slots_[at];
    }

private:
    static constexpr std::size_t kBuckets = 2 * rules::kLines * rules::kLines;  // never more than half full
    std::array<const Candy*, kBuckets> candies_{};
    std::array<int, kBuckets> slots_{};
};

rules::Board read() {
    rules::Board board;
    FirstSlots firstSlots;
    for (int row = 0; row < rules::kLines; ++row) {
        for (int col = 0; col < rules::kLines; ++col) {
            rules::Cell& cell = board.at({row, col});
            cell = cellAt(row, col);
            if (const Candy* candy = PlayState::array_candy[row][col]) {
                const int piece = firstSlots.pieceOf(candy, row * rules::kLines + col);
                // A candy in a hidden cell still enters the table, so its number can name a hidden
                // slot, just as in pieceOf.
                if (cell.exists) cell.piece = piece;
            }
        }
    }
    return board;
}

namespace {

// The first slot, row by row, that holds the candy, as `read` numbers pieces.
int firstSlotOf(const Candy* candy, const int slot) {
    for (int earlier = 0; earlier < slot; ++earlier) {
        if (PlayState::array_candy[earlier / rules::kLines][earlier % rules::kLines] == candy) return earlier;
    }
    return slot;
}

}  // namespace

const rules::Cell& LazyBoard::at(const rules::Place p) const {
    // One shared default cell answers for places off the board, so a search may step over the
    // edge.
    static const rules::Cell kOff{};
    if (!rules::onBoard(p)) return kOff;
    const int slot = p.row * rules::kLines + p.col;
    rules::Cell& cell = cells_.cell[slot];
    // The bit, not the cell's content, tells whether a cell has been filled, since the union
    // leaves its cells unconstructed.
    if (read_[static_cast<std::size_t>(slot)]) return cell;
    read_.set(static_cast<std::size_t>(slot));
    cell = cellAt(p.row, p.col);
    const Candy* candy = PlayState::array_candy[p.row][p.col];
    if (candy && cell.exists) cell.piece = firstSlotOf(candy, slot);
    return cell;
}

rules::Place placeOf(const Cube& cube) { return {cube.row, cube.col}; }

}  // namespace rules_board
