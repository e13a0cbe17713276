/*
 * Scores the swaps a player could make on the running game's board and returns the one worth most.
 * A choice starts with two snapshots, one of what each cell shows and one rules board for finding
 * lines; both use the same places, so they must describe the same moment. A swap not settled by
 * its special pieces is tried on copies of the two, and the lines it makes are scored. Here row
 * counts vertical lines from the left and col counts upwards.
 */
#include "greedy_player.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/cube.h"
#include "board/rules_board.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "rules/lines.h"
#include "state/flag.h"

namespace playtest {

namespace {

constexpr int kSide = GameScene::kLines;

// What the player sees in one cell.
struct Seen {
    bool swappable = false;  // a free candy the player may drag
    int colour = -1;         // a candy that lines up: its colour, else -1
    int type = -1;
    bool brick = false;
    int blockersAround = 0;  // ice, cream, cats and viruses a crush here would hit
    bool underFruit = false;
    bool fruit = false;
    bool exit = false;  // fruit leave the board here
};

using Board = std::array<std::array<Seen, kSide>, kSide>;  // [row][col]

bool lineColour(const Candy* candy) {
    return candy && candy->type != Candy::kWx && !candy->isFruit() && candy->color >= 0;
}

// Up is a higher col, so the search starts one above the cell. Covers are not looked at: a covered
// fruit still counts.
bool fruitAbove(const int row, const int col) {
    for (int c = col + 1; c < kSide; ++c) {
        const Candy* candy = GameScene::array_candy[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
        if (candy && candy->isFruit()) return true;
    }
    return false;
}

// The result runs from 0 to 4, as a neighbour that is both covered and holding a wx still adds
// one.
int blockersAround(const int row, const int col) {
    int n = 0;
    const int around[4][2] = {{row + 1, col}, {row - 1, col}, {row, col + 1}, {row, col - 1}};
    for (const auto& a : around) {
        const Cube* cube = GameScene::getCube(a[0], a[1]);
        if (cube && cube->isExist() && (cube->covered || cube->hasWx)) ++n;
    }
    return n;
}

Board look() {
    Board board;
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            const Cube* cube = GameScene::getCube(row, col);
            Seen& seen = board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            // A cell that does not exist keeps the defaults of Seen and so cannot be swapped. at()
            // still returns it; its null means off the grid.
            if (!cube || !cube->isExist()) continue;
            const Candy* candy =
                cube->covered ? nullptr
                              : GameScene::array_candy[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            seen.swappable = candy && cube->hasWhat == Cube::kCandy && !cube->hasWx;
            seen.fruit = candy && candy->isFruit();
            seen.exit = cube->isFruitExit;
            seen.colour = lineColour(candy) ? candy->color : -1;
            seen.type = candy ? candy->type : -1;
            seen.brick = GameScene::array_bottom[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != nullptr;
            seen.blockersAround = blockersAround(row, col);
            seen.underFruit = Flag::be_fruit_type && fruitAbove(row, col);
        }
    }
    return board;
}

const Seen* at(const Board& board, const int row, const int col) {
    if (row < 0 || row >= kSide || col < 0 || col >= kSide) return nullptr;
    return &board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int candyGoalLeft(const int colour) {
    switch (colour) {
        case 0: return Flag::num_target_candy0 - Flag::num_usr_candy0;
        case 1: return Flag::num_target_candy1 - Flag::num_usr_candy1;
        case 2: return Flag::num_target_candy2 - Flag::num_usr_candy2;
        case 3: return Flag::num_target_candy3 - Flag::num_usr_candy3;
        default: return 0;
    }
}

// The flags multiply as 0 or 1. A candy of a wanted colour, with a brick and one blocker beside
// it, is worth 1 + 2 + 1.5 + 0.8 = 5.3.
double cellWorth(const Seen& seen) {
    double worth = 1.0 + 2.0 * seen.brick + 1.5 * seen.blockersAround + 8.0 * seen.underFruit;
    if (candyGoalLeft(seen.colour) > 0) worth += 0.8;
    if (seen.type == Candy::kTimerBomb) worth += 4.0;
    return worth;
}

// The worth of the lines through (row, col) once `moved` stands there, as the
// game finds lines on `rules`; 0 without a line.
double lineWorth(const Board& board, const rules::Board& rules, const int row, const int col, const Seen& moved) {
    if (moved.colour < 0) return 0;  // kings, fruit and wx pieces make no line
    double worth = 0;
    int lines = 0;
    for (const rules::Axis axis : {rules::Axis::AlongRow, rules::Axis::AlongCol}) {
        const rules::Places line = rules::sameLine(rules, {{row, col}, moved.colour}, axis);
        if (line.size() < static_cast<std::size_t>(rules::kMatchLength)) continue;
        double run = cellWorth(moved);
        // The moved piece is already in `run`, so the loop starts at 1; this relies on sameLine
        // putting the asked place first. With the bonus below, four plain candies make 4 + 4 = 8
        // and five make 5 + 10 = 15.
        for (std::size_t i = 1; i < line.size(); ++i) run += cellWorth(*at(board, line[i].row, line[i].col));
        ++lines;
        worth += run + (line.size() == 4 ? 4.0 : 0.0) + (line.size() >= 5 ? 10.0 : 0.0);
    }
    return worth + (lines == 2 ? 5.0 : 0.0);  // an L or T makes a bomb
}

bool lineHasExit(const int row) {
    for (int col = 0; col < kSide; ++col) {
        const Cube* cube = GameScene::getCube(row, col);
        if (cube && cube->isExist() && cube->isFruitExit) return true;
    }
    return false;
}

// A fruit moved from (fromRow, fromCol) into the cell of `other` at (toRow, toCol):
// out through an exit, down its line, or over to a line that has an exit.
double fruitStep(const Seen& moved, const Seen& other, const int fromRow, const int fromCol, const int toRow,
                 const int toCol) {
    if (!moved.fruit) return 0;
    // The order matters: an exit beats a step down, and the lines' exits are compared only after
    // both. A step up stays on its line, so short of an exit it earns 0.5.
    if (other.exit) return 15.0;
    if (toCol < fromCol) return 6.0;
    return !lineHasExit(fromRow) && lineHasExit(toRow) ? 8.0 : 0.5;
}

bool isSpecial(const int type) { return type >= Candy::kStripedHeng && type <= Candy::kKing; }

double swapWorth(const Board& board, const rules::Board& rules, const int row, const int col, const int row2,
                 const int col2) {
    const Seen& a = *at(board, row, col);
    const Seen& b = *at(board, row2, col2);
    // These pairs score without a line, so they are settled before the swap is tried. Two kings
    // meet this test first and get 30, not 20.
    if (isSpecial(a.type) && isSpecial(b.type)) return 30.0;
    if (a.type == Candy::kKing || b.type == Candy::kKing) return 20.0;
    Board swapped = board;
    std::swap(swapped[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)],
              swapped[static_cast<std::size_t>(row2)][static_cast<std::size_t>(col2)]);
    rules::Board swappedRules = rules;
    swappedRules.swapPieces({row, col}, {row2, col2});
    // After the exchange b stands at (row, col) and a at (row2, col2), so each place is scored
    // with the piece that came from the other. Without a line the swap is worth 0, whatever a
    // fruit would gain.
    const double worth = lineWorth(swapped, swappedRules, row, col, b) + lineWorth(swapped, swappedRules, row2, col2, a);
    if (worth <= 0) return 0;
    // Low lines shake more candies loose; a fruit moved down or out is worth a lot.
    return worth + 0.05 * (kSide - std::min(col, col2)) + fruitStep(a, b, row, col, row2, col2) +
           fruitStep(b, a, row2, col2, row, col);
}

}  // namespace

std::optional<Swap> GreedyPlayer::chooseSwap(const std::vector<Swap>& refused) const {
    const Board board = look();
    const rules::Board rules = rules_board::read();
    std::optional<Swap> best;
    double bestWorth = 0;
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            // Right and up reach each neighbouring pair once; left and down would repeat it from
            // the other cell. Refused swaps must therefore come back with the direction returned
            // here to be recognised.
            for (const int direction : {0, 1}) {
                const int row2 = row + (direction == 0), col2 = col + (direction == 1);
                const Seen* a = at(board, row, col);
                const Seen* b = at(board, row2, col2);
                if (!a || !b || !a->swappable || !b->swappable) continue;
                if (GameScene::hasStick(GameScene::getCube(row, col), GameScene::getCube(row2, col2))) continue;
                if (std::find(refused.begin(), refused.end(), Swap{row, col, direction}) != refused.end()) continue;
                const double worth = swapWorth(board, rules, row, col, row2, col2);
                // Strictly more, so the first of equal swaps stays and one worth 0 is never
                // chosen. If none scores, the result is empty.
                if (worth > bestWorth) {
                    bestWorth = worth;
                    best = Swap{row, col, direction};
                }
            }
        }
    }
    return best;
}

}  // namespace playtest
