#pragma once

#include <array>
#include <cstdint>

#include "rules/board.h"

namespace lab {

// What the bot knows of one cell: the piece it can see and what stands in its way.
struct BotCell {
    static constexpr int kNoPiece = -2;   // an empty cell
    static constexpr int kUnknown = -3;   // a piece the bot cannot see: a refill to come, one under ice
    static constexpr int kWxColour = 11;  // the game's colour of the wx piece

    bool exists = false;
    std::int8_t colour = kNoPiece;  // 0..4, or the game's king, fruit and wx colours
    std::int8_t type = 0;           // the game's candy type
    std::int8_t coverHits = 0;      // hits the blocker over the cell takes before it goes; 0 uncovered
    std::int8_t bricks = 0;         // brick layers under the cell
    bool locked = false;            // joins lines; a hit breaks the lock and leaves the candy
    bool coverIsCream = false;
    bool fruitExit = false;
    bool stickUp = false;     // a stick between this cell and the one above
    bool stickRight = false;  // a stick between this cell and the one to its right
    // Set while a simulated move plays out.
    bool arrived = false;  // fell here
    bool swapped = false;  // one of the swap's two pieces
    bool making = false;   // a special growing: blasts pass it by

    bool hasPiece() const { return colour != kNoPiece; }
    bool isKnown() const { return colour != kNoPiece && colour != kUnknown; }
    bool isCovered() const { return coverHits > 0; }
};

// A copy of the running level's board the bot can play moves on without
// touching the game: row 0..8 left to right, col 0..8 bottom to top.
class BotBoard {
public:
    static constexpr int kLines = 9;

    // The board of the running level, read through the game's cells and tables.
    static BotBoard read();

    static bool onBoard(int row, int col) { return row >= 0 && row < kLines && col >= 0 && col < kLines; }
    BotCell& at(int row, int col) { return cells_[static_cast<std::size_t>(row * kLines + col)]; }
    const BotCell& at(int row, int col) const { return cells_[static_cast<std::size_t>(row * kLines + col)]; }

    // A player may drag the piece at (row, col) onto its neighbour at (row2, col2).
    bool canSwap(int row, int col, int row2, int col2) const;
    // Every cell holds the same piece as on `other`.
    bool samePieces(const BotBoard& other) const;
    // A stick separates the two neighbouring cells.
    bool stickBetween(int row, int col, int row2, int col2) const;
    // The board as the game's rules see it: the pieces the bot cannot see yet
    // are no pieces, and line up with nothing.
    rules::Board rulesBoard() const;
    // One cell of `rulesBoard`, worked out alone; off the board a cell that does not exist.
    rules::Cell rulesCell(const rules::Place p) const {
        rules::Cell seen;
        if (!onBoard(p.row, p.col)) return seen;
        const BotCell& cell = at(p.row, p.col);
        seen.exists = cell.exists;
        seen.stickUp = cell.stickUp;
        seen.stickRight = cell.stickRight;
        seen.covered = cell.isCovered();
        if (!cell.isKnown()) return seen;
        seen.colour = cell.colour;
        seen.type = cell.colour == BotCell::kWxColour ? rules::kWx : cell.type;
        seen.wxMark = seen.type == rules::kWx;
        seen.locked = cell.locked;
        seen.holds = cell.isCovered() ? rules::Holds::Blocker : cell.locked ? rules::Holds::Lock : rules::Holds::Candy;
        return seen;
    }

private:
    std::array<BotCell, kLines * kLines> cells_{};
};

// The board as the rules see it, each cell worked out when a search asks for
// it, as `rulesBoard` would give it: the bot's searches look at a few cells of
// every board they try, and building all 81 for each search was their cost.
// It may see the pieces of two cells swapped, as rules::Board::swapPieces
// leaves them.
class BotRulesView {
public:
    // The bot's board never lags: every piece is in its own slot.
    static constexpr bool kPiecesInOwnSlots = true;

    explicit BotRulesView(const BotBoard& board) : board_(board) {}
    BotRulesView(const BotBoard& board, const rules::Place a, const rules::Place b)
        : board_(board), a_(a), b_(b), swapped_(true) {}

    rules::Cell at(const rules::Place p) const {
        if (!swapped_ || (p != a_ && p != b_)) return board_.rulesCell(p);
        return swappedCell(p);
    }

private:
    rules::Cell swappedCell(rules::Place p) const;

    const BotBoard& board_;
    rules::Place a_;
    rules::Place b_;
    bool swapped_ = false;
};

// What is still to reach of each of the level's goals.
struct BotGoals {
    int score = 0;
    int bricks = 0;
    std::array<int, 4> colours{};
    int fruit = 0;
    int cream = 0;
    int kings = 0;

    // The running level's goals, less what has been reached.
    static BotGoals read();
};

}  // namespace lab
