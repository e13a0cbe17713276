/*
 * Renders the current board as text, one token for each cell. A token joins the codes of the
 * piece, its barrier and the bottom layer, read from GameScene's arrays at the cube's row and
 * column. hasBoard must hold first, since the cell helpers use their cube without a null check;
 * boardGrid makes that test itself. Nothing on the board is changed.
 */
#include "common/board_grid.h"

#include <algorithm>
#include <map>
#include <vector>

#include "board/cube.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

namespace host {

namespace {

constexpr int kCells = GameScene::kLines * GameScene::kLines;
constexpr int kLast = GameScene::kLines - 1;

const Candy* candyOf(const Cube* cube) { return GameScene::array_candy[cube->row][cube->col]; }

const engine::Sprite* barrierOf(const Cube* cube) { return GameScene::array_barrier[cube->row][cube->col]; }

const engine::Sprite* bottomOf(const Cube* cube) { return GameScene::array_bottom[cube->row][cube->col]; }

std::string pieceToken(const Candy* candy) {
    if (!candy) return ".";
    // These pieces are shown without a colour, so they return before the colour is looked up.
    switch (candy->type) {
        case Candy::kKing: return "K";
        case Candy::kWx: return "W";
        case Candy::kFruit0: return "F0";
        case Candy::kFruit1: return "F1";
        default: break;
    }
    const std::string letters = "GRYPB";
    // The colour is an index into the letters: 0 gives G and 4 gives B. Outside 0 to 4 it becomes
    // '?' instead of reading past the string.
    std::string token(1, candy->color >= 0 && candy->color < 5 ? letters[std::size_t(candy->color)] : '?');
    if (candy->type == Candy::kStripedHeng) token += 'h';
    if (candy->type == Candy::kStripedShu) token += 'v';
    if (candy->type == Candy::kBomb) token += 'b';
    if (candy->type == Candy::kTimerBomb) token += 't';
    return token;
}

std::string barrierToken(const engine::Sprite* barrier) {
    if (!barrier) return "";
    static const std::map<std::string, std::string> kTokens = {
        {"b_ice_shang", "I2"}, {"b_ice_xia", "I1"},   {"b_lock", "L"},          {"b_cream1", "C1"},
        {"b_cream2", "C2"},    {"b_cream3", "C3"},    {"b_cream4", "C4"},       {"b_cream5", "C5"},
        {"b_virus", "V"},      {"b_virus_shooter", "S"}, {"b_moveable1", "M1"}, {"b_moveable2", "M2"},
    };
    const auto found = kTokens.find(barrier->getName());
    // A barrier missing from the table shows its own name, so a new kind stays visible in the
    // grid, at the price of wider columns.
    return "+" + (found != kTokens.end() ? found->second : barrier->getName());
}

std::string bottomToken(const engine::Sprite* bottom) {
    if (!bottom) return "";
    // Only "b_brick1" is told apart; a bottom sprite of another name counts as _B1.
    return bottom->getName() == "b_brick1" ? "_B2" : "_B1";
}

std::string cellToken(const Cube* cube) {
    if (!cube->isExist()) return "#";
    // A horizontally striped candy of colour 0 under a lock on "b_brick1" reads "Gh+L_B2"; an
    // empty cell without layers is a single dot.
    return pieceToken(candyOf(cube)) + barrierToken(barrierOf(cube)) + bottomToken(bottomOf(cube));
}

}  // namespace

bool hasBoard() {
    // The size is tested before cells are fetched by index, so a list that is still being filled
    // counts as no board.
    if (GameScene::list_Cube.size() != static_cast<std::size_t>(kCells)) return false;
    for (int k = 0; k < kCells; ++k) {
        if (!GameScene::getCube(k)) return false;
    }
    return true;
}

// Nine lines, top line col 8, first column row 0, tokens padded to one width.
std::string boardGrid() {
    if (!hasBoard()) return {};
    std::vector<std::string> tokens;
    std::size_t width = 0;
    for (int k = 0; k < kCells; ++k) {
        tokens.push_back(cellToken(GameScene::getCube(k)));
        // The widest token has to be known before the first is written, hence one pass to collect
        // and a second to print.
        width = std::max(width, tokens.back().size());
    }
    std::string grid;
    for (int k = 0; k < kCells; ++k) {
        std::string token = tokens[std::size_t(k)];
        const bool lineEnd = k % GameScene::kLines == kLast;
        // One more than the widest token leaves at least one blank between columns. The last token
        // of a line is not padded, so lines carry no trailing blanks.
        if (!lineEnd) token.resize(width + 1, ' ');
        grid += token;
        if (lineEnd) grid += '\n';
    }
    return grid;
}

}  // namespace host
