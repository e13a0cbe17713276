/*
 * Copies the running level into plain values the bot can reason about: what each cell shows, and
 * how much of each goal is left. Cells are read one by one from the game's global tables, cover
 * first and piece second, because the cover decides whether the piece counts as seen. The copy
 * then answers whether a drag is allowed, whether two boards hold the same pieces, and how the
 * rules would see the board, with or without two pieces exchanged. It does not follow the game, so
 * it has to be read again after each turn.
 */
#include "lab/bot_board.h"

#include <algorithm>

#include "board/blocker.h"
#include "board/cube.h"
#include "engine/core/sprite.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace lab {

namespace {

// Hits the blockers that never go by a candy's crush take, as far as the bot reckons.
constexpr int kUnbreakable = 99;

int coverHitsOf(const Blocker& cover) { return cover.isHitBesideACrush() ? cover.layersLeft() : kUnbreakable; }

int brickLayersOf(const Blocker* brick) { return brick ? brick->layersLeft() : 0; }

void readCover(const Cube& cube, BotCell& cell) {
    const Blocker* cover = Blocker::of(GameScene::array_barrier[cube.row][cube.col]);
    // A lock is no cover here; readPiece takes it from the candy, which still lines up with
    // others. A cube marked covered without any blocker but a lock gets the unbreakable count.
    if (cover && cover->kind() != BlockerKind::kLock) {
        cell.coverHits = static_cast<std::int8_t>(coverHitsOf(*cover));
        cell.coverIsCream = cover->kind() == BlockerKind::kCream;
    } else if (cube.covered) {
        cell.coverHits = kUnbreakable;
    }
}

// A still piece in sight; a covered, moving or crushing one is no piece to the bot.
void readPiece(const Cube& cube, BotCell& cell) {
    // Relies on readCover having set coverHits already. A candy under a cover becomes kUnknown, so
    // the cell is occupied but matches nothing; without a candy it stays kNoPiece.
    if (cell.isCovered()) {
        if (GameScene::array_candy[cube.row][cube.col]) cell.colour = BotCell::kUnknown;
        return;
    }
    const Candy* candy = cube.getCandy();
    if (!candy) return;
    if (!Candy::isNormal(candy)) {
        cell.colour = BotCell::kUnknown;
        return;
    }
    // A wx piece is known by its flag, so its colour is set from the constant and not from the
    // candy's own colour field.
    cell.colour = static_cast<std::int8_t>(candy->isWX ? Candy::kWxColor : candy->color);
    cell.type = static_cast<std::int8_t>(candy->type);
    cell.locked = candy->isLocked;
}

BotCell cellOf(const int row, const int col) {
    BotCell cell;
    const Cube* cube = GameScene::getCube(row, col);
    if (!cube || !cube->isExist()) return cell;
    cell.exists = true;
    readCover(*cube, cell);
    readPiece(*cube, cell);
    cell.bricks = static_cast<std::int8_t>(brickLayersOf(Blocker::of(GameScene::array_bottom[row][col])));
    cell.fruitExit = cube->isFruitExit;
    cell.stickUp = GameScene::hasStick(cube, GameScene::getCube(row, col + 1));
    cell.stickRight = GameScene::hasStick(cube, GameScene::getCube(row + 1, col));
    return cell;
}

int left(const int target, const int reached) { return std::max(0, target - reached); }

}  // namespace

BotBoard BotBoard::read() {
    BotBoard board;
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) board.at(row, col) = cellOf(row, col);
    }
    return board;
}

// Bricks, sticks and fruit exits are not compared, so a change in those alone still counts as the
// same board.
bool BotBoard::samePieces(const BotBoard& other) const {
    return std::equal(cells_.begin(), cells_.end(), other.cells_.begin(), [](const BotCell& a, const BotCell& b) {
        return a.colour == b.colour && a.type == b.type && a.locked == b.locked && a.coverHits == b.coverHits;
    });
}

// Each stick is stored once, on the left or lower of its two cells. From (4, 2) to (3, 2) the
// answer is therefore stickRight of (3, 2). The cells must be neighbours; this is not checked.
bool BotBoard::stickBetween(const int row, const int col, const int row2, const int col2) const {
    if (row2 == row + 1) return at(row, col).stickRight;
    if (row2 == row - 1) return at(row2, col2).stickRight;
    if (col2 == col + 1) return at(row, col).stickUp;
    return at(row2, col2).stickUp;
}

// The game takes a drag between two uncovered, unlocked pieces that no stick separates.
bool BotBoard::canSwap(const int row, const int col, const int row2, const int col2) const {
    // Comes before any at(), which does not check its index: (8, 3) to (9, 3) would read entry 84
    // of 81.
    if (!onBoard(row, col) || !onBoard(row2, col2)) return false;
    const BotCell& a = at(row, col);
    const BotCell& b = at(row2, col2);
    const auto free = [](const BotCell& cell) {
        return cell.exists && cell.isKnown() && !cell.locked && !cell.isCovered();
    };
    return free(a) && free(b) && !stickBetween(row, col, row2, col2);
}

rules::Board BotBoard::rulesBoard() const {
    rules::Board board;
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) board.at({row, col}) = rulesCell({row, col});
    }
    return board;
}

static_assert(BotCell::kWxColour == Candy::kWxColor);

// `p` must be one of the two swapped places, as at() makes sure; any other would be given the
// piece of a_. Fields not copied here, such as the sticks and the cover, stay with the place.
rules::Cell BotRulesView::swappedCell(const rules::Place p) const {
    rules::Cell cell = board_.rulesCell(p);
    const rules::Cell other = board_.rulesCell(p == a_ ? b_ : a_);
    cell.colour = other.colour;
    cell.type = other.type;
    cell.locked = other.locked;
    cell.moving = other.moving;
    cell.crushing = other.crushing;
    cell.piece = other.piece;
    cell.drawnAt = other.drawnAt;
    return cell;
}

BotGoals BotGoals::read() {
    BotGoals goals;
    goals.score = left(Flag::num_target_score, Flag::num_usr_score);
    goals.bricks = left(Flag::num_target_brick, Flag::num_usr_brick);
    goals.colours = {left(Flag::num_target_candy0, Flag::num_usr_candy0),
                     left(Flag::num_target_candy1, Flag::num_usr_candy1),
                     left(Flag::num_target_candy2, Flag::num_usr_candy2),
                     left(Flag::num_target_candy3, Flag::num_usr_candy3)};
    // Each fruit is clamped before the sum, so a surplus of one cannot hide a lack of the other:
    // targets 2 and 3 with 4 and 1 reached leave 0 + 2 = 2.
    goals.fruit = left(Flag::num_target_fruit0, Flag::num_usr_fruit0) +
                  left(Flag::num_target_fruit1, Flag::num_usr_fruit1);
    goals.cream = left(Flag::num_target_cream, Flag::num_usr_cream);
    goals.kings = left(Flag::num_target_king, Flag::num_usr_king);
    return goals;
}

}  // namespace lab
