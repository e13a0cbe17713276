// Every blocker answers its kind and the layers it has left; the cell's crush
// entry points pick what to hit by that answer, and the lab's grid and bot
// read the board by it. A table over every blocker the level can place.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board/blocker.h"
#include "board/cube.h"
#include "common/board_grid.h"
#include "engine/core/director.h"
#include "game/play_stage.h"
#include "lab/bot_board.h"
#include "play/game_scene.h"

namespace {

using gametest::LevelText;

constexpr int kCell = 40;  // (4, 4), the middle of the board
constexpr int kGone = 0;   // layers of an entry that holds nothing
constexpr int kNever = Blocker::kNeverGone;
constexpr int kFramesForAnimations = 30;  // a new small cat's protection is over by then
constexpr int kBotUnbreakable = 99;       // what the bot reckons of a cover no crush beside it breaks

// The level's barrier section with the one blocker at kCell, in list `slot` of `section`.
std::string barrierWithOne(const std::string& section, const int slot) {
    const std::vector<std::pair<std::string, int>> sections = {{"brick", 2}, {"lock", 2}, {"ice", 2}, {"cream", 5},
                                                               {"virus", 2}, {"cat", 2},  {"wx", 2}};
    std::string body;
    for (const auto& [name, lists] : sections) {
        if (!body.empty()) body += "__";
        body += name + ":";
        for (int i = 0; i < lists; ++i) body += name == section && i == slot ? "(" + std::to_string(kCell) + ")" : "()";
    }
    return body;
}

struct KindCase {
    const char* name;
    const char* section;
    int slot;
    bool bottom;  // a brick, in array_bottom
    BlockerKind kind;
    int layers;
    const char* token;  // how the board grid shows it, after the cell's piece
    int botCover;       // the cover hits the bot reads (bricks it reads as brick layers)
    // Layers left in the cell's entry after one hit of each sort:
    int afterHit;     // the blocker's own hit
    int afterBeside;  // a candy crushed in a neighbouring cell
    int afterBlast;   // a blast reaching the cell
};

class BlockerKinds : public gametest::PlayStage {
protected:
    void openWith(const KindCase& c) {
        writeLevel(2, 1, LevelText().barrier(barrierWithOne(c.section, c.slot)));
        open(2, 1);
        engine::Director::instance().step(kFramesForAnimations);
        bottom_ = c.bottom;
    }

    Blocker* entry() const {
        const Cube* cube = cell(kCell);
        return Blocker::of((bottom_ ? GameScene::array_bottom : GameScene::array_barrier)[cube->row][cube->col]);
    }

    // The cell's entry as its layers left, expecting `kind` whenever one stands.
    int layersLeft(const BlockerKind kind) const {
        const Blocker* blocker = entry();
        if (!blocker) return kGone;
        EXPECT_EQ(blocker->kind(), kind) << "a next layer is of the same kind";
        return blocker->layersLeft();
    }

    // The grid token of kCell (col 4 is the fifth line from the top, row 4 its fifth token).
    static std::string gridToken() {
        std::istringstream grid(host::boardGrid());
        std::string line;
        for (int i = 0; i <= 8 - cell(kCell)->col; ++i) std::getline(grid, line);
        std::istringstream tokens(line);
        std::string token;
        for (int i = 0; i <= cell(kCell)->row; ++i) tokens >> token;
        return token;
    }

private:
    bool bottom_ = false;
};

TEST_F(BlockerKinds, EachBlockerAnswersItsKindAndLayersAndTheCellHitsItByThem) {
    using K = BlockerKind;
    const std::vector<KindCase> cases = {
        {"two-layer brick", "brick", 0, true, K::kBrick, 2, "_B2", 2, 1, 2, kGone},
        {"one-layer brick", "brick", 1, true, K::kBrick, 1, "_B1", 1, kGone, 1, kGone},
        {"lock", "lock", 0, false, K::kLock, 1, "+L", 0, kGone, 1, kGone},
        {"two-layer ice", "ice", 0, false, K::kIce, 2, "+I2", 2, 1, 1, 1},
        {"one-layer ice", "ice", 1, false, K::kIce, 1, "+I1", 1, kGone, kGone, kGone},
        {"cream 1", "cream", 0, false, K::kCream, 5, "+C1", 5, 4, 4, 4},
        {"cream 2", "cream", 1, false, K::kCream, 4, "+C2", 4, 3, 3, 3},
        {"cream 3", "cream", 2, false, K::kCream, 3, "+C3", 3, 2, 2, 2},
        {"cream 4", "cream", 3, false, K::kCream, 2, "+C4", 2, 1, 1, 1},
        {"cream 5", "cream", 4, false, K::kCream, 1, "+C5", 1, kGone, kGone, kGone},
        {"virus", "virus", 0, false, K::kVirus, 1, "+V", 1, kGone, kGone, kGone},
        {"virus shooter", "virus", 1, false, K::kVirusShooter, kNever, "+S", kBotUnbreakable, kNever, kNever, kNever},
        {"one-hit cat", "cat", 0, false, K::kCat, 1, "+M2", 1, kGone, kGone, kGone},
        // A hit splits the big cat: a one-hit cat stays in its cell.
        {"two-hit cat", "cat", 1, false, K::kCat, 2, "+M1", kBotUnbreakable, 1, 2, 1},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        openWith(c);
        ASSERT_NE(entry(), nullptr) << "the level placed it";
        EXPECT_EQ(entry()->kind(), c.kind);
        EXPECT_EQ(entry()->layersLeft(), c.layers);
        const std::string token = gridToken();
        EXPECT_EQ(token.substr(token.size() - std::min(token.size(), std::string(c.token).size())), c.token)
            << "grid token " << token;
        const lab::BotCell seen = lab::BotBoard::read().at(cell(kCell)->row, cell(kCell)->col);
        EXPECT_EQ(c.bottom ? seen.bricks : seen.coverHits, c.botCover);
        EXPECT_EQ(seen.coverIsCream, c.kind == K::kCream);
        EXPECT_EQ(seen.locked, c.kind == K::kLock);

        entry()->hit();
        EXPECT_EQ(layersLeft(c.kind), c.afterHit) << "after its own hit";

        openWith(c);
        cell(kCell)->setBarrierCrush();
        EXPECT_EQ(layersLeft(c.kind), c.afterBeside) << "after a crush beside it";

        openWith(c);
        cell(kCell)->setCrush();
        EXPECT_EQ(layersLeft(c.kind), c.afterBlast) << "after a blast over it";
    }
}

}  // namespace
