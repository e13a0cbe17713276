#pragma once

#include <array>
#include <cstdint>

#include "lab/bot_board.h"
#include "rules/board.h"

namespace lab {

// What one simulated move did to the board.
struct MoveTally {
    bool crushed = false;  // the swap did something; the game plays a swap back otherwise
    int points = 0;
    std::array<int, 4> colours{};  // crushed candies of the four goal colours
    int brickLayers = 0;
    int bricks = 0;  // bricks gone, their last layer broken
    int creamLayers = 0;
    int cream = 0;        // cream gone, its last layer broken
    int blockerHits = 0;  // ice, locks, viruses, cats and wx pieces hit
    int kingsUsed = 0;
    int fruitDrop = 0;  // cells fruit came down
    int fruitHome = 0;  // fruit that reached an exit
    int striped = 0;    // specials made
    int bombs = 0;
    int kings = 0;
    int fired = 0;  // specials set off
    int pairs = 0;  // special pairs swapped together

    MoveTally& operator+=(const MoveTally& other);
};

// The quick tests of MoveSimulation for every swap of one board, with what
// they ask of each cell read once for all of them: whether a player may drag
// it, and its colour, swapped in place for the test of a swap.
class SwapSurvey {
public:
    explicit SwapSurvey(const BotBoard& board);

    // As BotBoard::canSwap.
    bool canSwap(int row, int col, int row2, int col2) const;
    // The two pieces are a special pair.
    bool isPair(int row, int col, int row2, int col2) const;
    // As MoveSimulation::mayDoSomething and doesSomething, for a swap canSwap takes.
    bool mayDoSomething(int row, int col, int row2, int col2);
    bool doesSomething(int row, int col, int row2, int col2);

private:
    const BotBoard& board_;
    std::array<std::int8_t, BotBoard::kLines * BotBoard::kLines> colours_{};
    std::array<bool, BotBoard::kLines * BotBoard::kLines> free_{};
};

// Plays one swap out on a copy of the board by the game's rules: the special
// pairs, the lines and the group a candy joins, the special a group leaves,
// the blasts of striped candies, bombs and kings and the blockers they hit.
// Then the pieces above fall straight into the holes, where what refills is
// unknown and matches nothing, and what lines up after the fall is crushed too.
class MoveSimulation {
public:
    // A copy of a simulation not yet played plays on the same board for less:
    // what it read of the board comes with it.
    explicit MoveSimulation(const BotBoard& board);

    // The piece at (row, col) dragged onto its neighbour (row2, col2).
    MoveTally play(int row, int col, int row2, int col2);
    // The board once the move has played out.
    const BotBoard& board() const { return board_; }

    // The swap makes a line or is a special pair: a cheap test before play().
    // A SwapSurvey asks the same of many swaps of one board for less.
    static bool doesSomething(const BotBoard& board, int row, int col, int row2, int col2);
    // The swap may do something: a pair, or three of a colour in a row once
    // swapped. Cheaper still; what it lets through and doesSomething would
    // not, play() plays back and values at nothing.
    static bool mayDoSomething(const BotBoard& board, int row, int col, int row2, int col2);

private:
    enum class Blast : std::uint8_t { Across, UpDown, Diamond, Disc, WholeBoard, Colour, ColourToSpecial };
    struct PendingBlast {
        Blast kind;
        std::int8_t row;
        std::int8_t col;
        std::int8_t colour;
        std::int8_t type;  // for ColourToSpecial: what the colour's candies turn into
    };
    static constexpr int kMaxBlasts = 160;
    static constexpr int kCascadeRounds = 12;

    bool firePair(int row, int col, int row2, int col2);
    bool fireKingWith(int kingRow, int kingCol, int row, int col);
    bool fireTwoKings(int row, int col, int row2, int col2);
    bool fireBombWithStriped(int bombRow, int bombCol, int row, int col);
    bool fireTwoStriped(int row, int col, int row2, int col2);
    bool fireTwoBombs(int row, int col, int row2, int col2);
    void takeOff(int row, int col);
    bool crushGroupAt(int row, int col);
    void crushGroup(const rules::Places& group);
    rules::Places groupAt(int row, int col) const;
    void runBlasts();
    void spread(const PendingBlast& blast);
    void blastLine(const PendingBlast& blast, int type);
    void blastArea(const PendingBlast& blast);
    void clearColour(const PendingBlast& blast);
    void blastCell(int row, int col, int colour);
    void crushPiece(int row, int col);
    void finishCrush(int row, int col);
    void hitCover(int row, int col);
    void hitBrick(BotCell& cell);
    void armKing(int row, int col, int colour);
    void queue(Blast kind, int row, int col, int colour, int type = 0);
    void fall();
    bool fallOnce();
    bool hasHole(int row);
    bool scanForHole(int row) const;
    bool standsStill(int row, int col) const;
    void fallWithin(int row, int bottom, int top);
    bool sendFruitHome(int row, int bottom, int top);
    void cascade();

    BotBoard board_;
    MoveTally tally_;
    std::array<bool, BotBoard::kLines * BotBoard::kLines> spent_{};
    // False for a line with no hole: a crush or a cover's last layer opens one.
    std::array<bool, BotBoard::kLines> mayHaveHole_{};
    // False for a line where no piece has just arrived.
    std::array<bool, BotBoard::kLines> hasArrivals_{};
    std::array<PendingBlast, kMaxBlasts> blasts_{};
    int blastCount_ = 0;
};

}  // namespace lab
