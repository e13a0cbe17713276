// Special pairs swapped as a player swaps them: which candies each pair
// clears, and the one move it costs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/cube.h"
#include "common/board_grid.h"
#include "common/level_player.h"
#include "engine/base/ref.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using gametest::kLeft;
using gametest::kRight;
using gametest::kUp;
using gametest::LevelText;
using Ended = host::LevelPlayer::Ended;
using Cell = std::pair<int, int>;  // (row, col)

// What a cell held before the swap.
struct Piece {
    int colour;
    int type;
};
using Cleared = std::function<bool(Cell, Piece)>;

int steps(const Cell a, const Cell b) { return std::abs(a.first - b.first) + std::abs(a.second - b.second); }

// Rows 0..5, cols 0..4 hold G R Y without a line, even shifted by one cell;
// rows 6..8 keep B G B on the bottom with a B above the G: a move the player
// always has, out of reach of every blast below, so no turn ends on a dead board.
std::string board(const std::map<Cell, std::string>& pieces) {
    std::string grid;
    for (int col = 8; col >= 0; --col) {
        for (int row = 0; row < GameScene::kLines; ++row) {
            std::string token = ".";
            if (row <= 5 && col <= 4) token = std::string(1, "GRY"[(row + 2 * col) % 3]);
            const auto found = pieces.find({row, col});
            if (found != pieces.end()) token = found->second;
            grid += token + " ";
        }
        grid += "\n";
    }
    return grid;
}

const std::map<Cell, std::string> kReserve = {{{6, 0}, "B"}, {{7, 0}, "G"}, {{8, 0}, "B"}, {{7, 1}, "B"}};

std::map<Cell, std::string> with(std::map<Cell, std::string> pieces) {
    pieces.insert(kReserve.begin(), kReserve.end());
    return pieces;
}

class SpecialSwap : public gametest::TurnStage {
protected:
    struct Start {
        engine::RefPtr<Candy> candy;
        Cell cell;
        Piece piece;
    };

    // A level in play with the fixture's candies, nothing spawning and a score
    // goal out of reach, so the board shows exactly what the swap cleared.
    void startBoard(const std::string& grid) {
        ASSERT_TRUE(start(2, 1, LevelText().target(target("M", 30)), grid.c_str()));
        for (Cube* cube : GameScene::list_Cube) cube->spawnEnabled = false;
        Flag::num_target_score = 1 << 30;
        movesAtStart_ = Flag::num_usr_movetime;
        for (int row = 0; row < GameScene::kLines; ++row) {
            for (int col = 0; col < GameScene::kLines; ++col) {
                Candy* candy = GameScene::array_candy[row][col];
                if (candy) start_.push_back({engine::RefPtr<Candy>(candy), {row, col}, {candy->color, candy->type}});
            }
        }
    }

    void TearDown() override {
        start_.clear();
        gametest::TurnStage::TearDown();
    }

    bool swipeAndSettle(const Cell cell, const int direction) {
        const bool ok = player_.swipe(cell.first, cell.second, direction) && player_.settle();
        if (!ok) std::cerr << host::boardGrid();
        return ok;
    }

    int movesSpent() const { return movesAtStart_ - Flag::num_usr_movetime; }

    // The cells whose candy of the start has left the board.
    std::set<Cell> crushedCells() const {
        std::set<Cell> cells;
        for (const Start& s : start_) {
            if (!GameScene::list_Candy.contains(s.candy.get())) cells.insert(s.cell);
        }
        return cells;
    }

    std::set<Cell> startCellsWhere(const Cleared& cleared) const {
        std::set<Cell> cells;
        for (const Start& s : start_) {
            if (cleared(s.cell, s.piece)) cells.insert(s.cell);
        }
        return cells;
    }

    // A cell marked as holding the wx piece holds it.
    static std::vector<Cell> wxMarksWithoutPiece() {
        std::vector<Cell> cells;
        for (const Cube* cube : GameScene::list_Cube) {
            const Candy* candy = GameScene::array_candy[cube->row][cube->col];
            if (cube->hasWx && !(candy && candy->isWX)) cells.emplace_back(cube->row, cube->col);
        }
        return cells;
    }

private:
    std::vector<Start> start_;
    int movesAtStart_ = 0;
};

struct PairCase {
    const char* name;
    std::map<Cell, std::string> pieces;
    Cell dragged;
    int direction;
    Cleared cleared;
    int moves;
};

void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

std::string caseName(const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; }

class SpecialPairs : public SpecialSwap, public ::testing::WithParamInterface<PairCase> {};

TEST_P(SpecialPairs, ClearTheirCellsForOneMove) {
    const PairCase& c = GetParam();
    startBoard(board(with(c.pieces)));
    ASSERT_TRUE(swipeAndSettle(c.dragged, c.direction));

    EXPECT_EQ(crushedCells(), startCellsWhere(c.cleared));
    EXPECT_EQ(movesSpent(), c.moves);
    EXPECT_TRUE(wxMarksWithoutPiece().empty());
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_EQ(player_.ended(), Ended::No);
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
}

constexpr int kPurple = Candy::kPurple;

INSTANTIATE_TEST_SUITE_P(
    Swap, SpecialPairs,
    ::testing::Values(
        // Rule 1: the king lands on (3,4) and clears purple, the swapped candy included.
        PairCase{"KingAndCommonClearTheCommonColour",
                 {{{2, 4}, "K"}, {{3, 4}, "P"}, {{0, 4}, "P"}, {{5, 4}, "P"}},
                 {2, 4},
                 kRight,
                 [](Cell, Piece p) { return p.colour == kPurple || p.type == Candy::kKing; },
                 1},
        // Rule 2, dragged either way: every purple becomes a bomb and goes off.
        PairCase{"KingAndBombTurnTheColourIntoBombs",
                 {{{2, 4}, "K"}, {{3, 4}, "Pb"}, {{0, 4}, "P"}, {{5, 4}, "P"}},
                 {2, 4},
                 kRight,
                 [](Cell at, Piece) {
                     return steps(at, {2, 4}) <= 2 || steps(at, {0, 4}) <= 2 || steps(at, {5, 4}) <= 2;
                 },
                 1},
        PairCase{"BombDraggedOntoAKingIsTheKingsPairToo",
                 {{{2, 4}, "K"}, {{3, 4}, "Pb"}, {{0, 4}, "P"}, {{5, 4}, "P"}},
                 {3, 4},
                 kLeft,
                 [](Cell at, Piece) {
                     return steps(at, {2, 4}) <= 2 || steps(at, {0, 4}) <= 2 || steps(at, {5, 4}) <= 2;
                 },
                 1},
        // Rule 3: a horizontal striped candy swapped sideways lands on (3,3): lines 2, 3 and 4.
        PairCase{"BombAndHorizontalStripedFireThreeLines",
                 {{{2, 3}, "Ph"}, {{3, 3}, "Pb"}},
                 {2, 3},
                 kRight,
                 [](Cell at, Piece) { return at.second >= 2 && at.second <= 4; },
                 1},
        PairCase{"BombDraggedOntoAStripedCandyFiresTheSameThreeLines",
                 {{{2, 3}, "Pb"}, {{3, 3}, "Ph"}},
                 {2, 3},
                 kRight,
                 [](Cell at, Piece) { return at.second >= 2 && at.second <= 4; },
                 1},
        // A vertical one swapped sideways: the bomb, now common, is one of the side lines.
        PairCase{"BombAndVerticalStripedFireThreeLines",
                 {{{2, 0}, "Pv"}, {{1, 0}, "Pb"}},
                 {2, 0},
                 kLeft,
                 [](Cell at, Piece) { return at.first <= 2; },
                 1},
        // On the top line the line above lies off the grid.
        PairCase{"StripedOnTheTopLineFiresTwoLines",
                 {{{3, 5}, "G"},
                  {{3, 6}, "R"},
                  {{3, 7}, "Y"},
                  {{3, 8}, "Ph"},
                  {{4, 5}, "R"},
                  {{4, 6}, "Y"},
                  {{4, 7}, "G"},
                  {{4, 8}, "Pb"}},
                 {3, 8},
                 kRight,
                 [](Cell at, Piece) { return at.second >= 7; },
                 1},
        // Beside the line stand the wx piece and a timer bomb: neither turns into a
        // line. The wx piece still goes, as any piece beside a crushed cell does.
        PairCase{"OnlyCommonCandiesBesideTheLineFire",
                 {{{2, 3}, "Ph"}, {{3, 3}, "Pb"}, {{3, 4}, "W"}, {{3, 2}, "Gt5"}},
                 {2, 3},
                 kRight,
                 [](Cell at, Piece) {
                     return at.second == 3 || at == Cell{3, 4};
                 },
                 1},
        // Rule 4: two vertical striped candies cross: the second turns horizontal.
        PairCase{"TwoVerticalStripedCross",
                 {{{2, 3}, "Pv"}, {{3, 3}, "Pv"}},
                 {2, 3},
                 kRight,
                 [](Cell at, Piece) { return at.first == 3 || at.second == 3; },
                 1},
        PairCase{"HorizontalAndVerticalStripedCross",
                 {{{2, 2}, "Ph"}, {{2, 3}, "Pv"}},
                 {2, 2},
                 kUp,
                 [](Cell at, Piece) { return at.second == 3 || at.first == 2; },
                 1},
        // Rule 5: the dragged bomb lands on (3,2) and blasts a disc of 3.5 cells.
        PairCase{"TwoBombsBlastADisc",
                 {{{2, 2}, "Pb"}, {{3, 2}, "Pb"}},
                 {2, 2},
                 kRight,
                 [](Cell at, Piece) {
                     const int dr = at.first - 3;
                     const int dc = at.second - 2;
                     return dr * dr + dc * dc <= 12;  // within 3.5 cells
                 },
                 1},
        // No rule: a king and the wx piece make an ordinary swap, played back.
        PairCase{"KingAndWxPieceSwapBack",
                 {{{2, 4}, "K"}, {{3, 4}, "W"}},
                 {2, 4},
                 kRight,
                 [](Cell, Piece) { return false; },
                 0}),
    caseName);

// The striped candies a king makes point either way, so only the colour's own
// cells are sure to go.
TEST_F(SpecialSwap, KingAndStripedSetOffEveryCandyOfTheColour) {
    startBoard(board(with({{{2, 4}, "K"}, {{3, 4}, "Pv"}, {{0, 4}, "P"}, {{5, 4}, "P"}})));
    ASSERT_TRUE(swipeAndSettle({2, 4}, kRight));

    const std::set<Cell> crushed = crushedCells();
    for (const Cell& cell : startCellsWhere([](Cell, Piece p) { return p.colour == kPurple || p.type == Candy::kKing; })) {
        EXPECT_TRUE(crushed.count(cell)) << cell.first << "," << cell.second;
    }
    EXPECT_EQ(movesSpent(), 1);
    EXPECT_TRUE(log().contains("King Special Over!!!!!"));
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_TRUE(host::LevelPlayer::isTouchable());
}

// Rule 6 from the middle of the board reaches every cell; with nothing left to
// move and nothing to reshuffle the level is lost rather than left waiting.
TEST_F(SpecialSwap, TwoKingsClearTheBoardAndAnEmptyBoardLosesTheLevel) {
    startBoard(board(with({{{2, 2}, "K"}, {{3, 2}, "K"}})));
    ASSERT_TRUE(swipeAndSettle({2, 2}, kRight));

    EXPECT_EQ(crushedCells(), startCellsWhere([](Cell, Piece) { return true; }));
    EXPECT_EQ(movesSpent(), 1);
    EXPECT_TRUE(log().contains("swap_bombbomb_kingking-occur"));
    EXPECT_TRUE(log().contains("bomb-C"));
    EXPECT_TRUE(log().contains("no more match: fewer than two free candies to reshuffle; the level is lost"));
    EXPECT_EQ(player_.ended(), Ended::Lost);
    EXPECT_TRUE(log().contains("Game failed"));
}

}  // namespace
