#include "common/board_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/blocker.h"
#include "board/cream.h"
#include "board/cube.h"
#include "common/board_fixture.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

namespace host {

namespace {

constexpr int kCells = GameScene::kLines * GameScene::kLines;
constexpr int kLast = GameScene::kLines - 1;

const Candy* candyOf(const Cube* cube) { return GameScene::array_candy[cube->row][cube->col]; }

const engine::Sprite* barrierOf(const Cube* cube) { return GameScene::array_barrier[cube->row][cube->col]; }

const engine::Sprite* bottomOf(const Cube* cube) { return GameScene::array_bottom[cube->row][cube->col]; }

std::string pieceToken(const Candy* candy) { return candy ? host::pieceToken(pieceOf(*candy), false) : "."; }

// Ice and bricks show the layers they have left; cream and cats the layer
// they stand at (C1 has five to go, M1 is the two-hit cat).
std::string blockerToken(const Blocker& blocker) {
    const int layers = blocker.layersLeft();
    switch (blocker.kind()) {
        case BlockerKind::kBrick: return "B" + std::to_string(layers);
        case BlockerKind::kLock: return "L";
        case BlockerKind::kIce: return "I" + std::to_string(layers);
        case BlockerKind::kCream: return "C" + std::to_string(Cream::kLayers + 1 - layers);
        case BlockerKind::kVirus: return "V";
        case BlockerKind::kVirusShooter: return "S";
        case BlockerKind::kCat: return layers == 2 ? "M1" : "M2";
    }
    return "?";
}

// A node in a blocker table that is no blocker still shows, by its name.
std::string tokenOf(const engine::Sprite& entry) {
    const Blocker* blocker = Blocker::of(&entry);
    return blocker ? blockerToken(*blocker) : entry.getName();
}

std::string barrierToken(const engine::Sprite* barrier) { return barrier ? "+" + tokenOf(*barrier) : ""; }

std::string bottomToken(const engine::Sprite* bottom) { return bottom ? "_" + tokenOf(*bottom) : ""; }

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
