#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/virus_shooter.h"
#include "candy_board.h"
#include "engine/base/ref.h"
#include "engine/core/sprite.h"
#include "pieces/blast_wave.h"
#include "pieces/candy.h"
#include "pieces/crush_bomb.h"
#include "pieces/crush_heng_shu.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

using Cell = std::pair<int, int>;  // (row, col)
using Held = std::vector<engine::RefPtr<Candy>>;

constexpr int kNever = 0;

// The board of CandyBoard, where the level cannot be won meanwhile.
class Blasts : public gametest::CandyBoard {
protected:
    void setBoard(const std::string& grid) {
        CandyBoard::setBoard(grid);
        Flag::num_target_score = 10000000;
    }

    // Nine lines of candies with no line of three, with `pieces` put in.
    static std::string fullBoard(const std::vector<std::pair<Cell, std::string>>& pieces = {}) {
        std::vector<std::vector<std::string>> tokens(GameScene::kLines);
        for (int line = 0; line < GameScene::kLines; ++line) {
            for (int row = 0; row < GameScene::kLines; ++row) {
                const char* const pattern = line % 2 == 0 ? "GRYPGRYPG" : "YPGRYPGRY";
                tokens[static_cast<std::size_t>(line)].push_back(std::string(1, pattern[row]));
            }
        }
        for (const auto& [cell, token] : pieces) {
            tokens[static_cast<std::size_t>(8 - cell.second)][static_cast<std::size_t>(cell.first)] = token;
        }
        std::string grid;
        for (const auto& line : tokens) {
            for (const std::string& token : line) grid += token + " ";
            grid += "\n";
        }
        return grid;
    }

    static Held hold(const std::vector<Cell>& cells) {
        Held held;
        for (const auto& [row, col] : cells) {
            EXPECT_NE(at(row, col), nullptr) << "no candy at " << row << "," << col;
            held.emplace_back(at(row, col));
        }
        return held;
    }

    // Steps frame by frame; for each candy, the frame on which it was crushed.
    static std::vector<int> framesOfCrush(const Held& candies, const int frames) {
        std::vector<int> crushedOn(candies.size(), kNever);
        for (int frame = 1; frame <= frames; ++frame) {
            step(1);
            for (std::size_t i = 0; i < candies.size(); ++i) {
                if (crushedOn[i] == kNever && candies[i]->isBomming) crushedOn[i] = frame;
            }
        }
        return crushedOn;
    }

    static std::vector<int> oneByOne(const int count, const int first = 1) {
        std::vector<int> frames;
        for (int i = 0; i < count; ++i) frames.push_back(first + i);
        return frames;
    }

    template <class Blast>
    static int running() {
        int count = 0;
        for (engine::Node* child : GameScene::layerAnimation->getChildren()) count += dynamic_cast<Blast*>(child) ? 1 : 0;
        return count;
    }

    static int blastNodes() { return running<Crush_HengShu>() + running<Crush_Bomb>(); }

    // Steps until no blast is left, at most `frames`; the frames it took.
    static int stepUntilBlastsEnd(const int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            step(1);
            if (blastNodes() == 0) return frame;
        }
        return kNever;
    }

    int linesContaining(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log().lines()) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    static bool crushed(int row, int col) { return at(row, col) == nullptr; }
};

// ------------------------------------------------------------ striped blast

struct LineCase {
    const char* name;
    Cell striped;
    const char* token;
    std::vector<Cell> order;  // the cells of its line, in the order they go
};

// One cell per frame, nearest first, the higher-index side first at each distance.
TEST_F(Blasts, AStripedBlastClearsItsLineOneCellPerFrameNearestFirst) {
    const std::vector<LineCase> cases = {
        {"horizontal from a corner", {0, 0}, "Rh", {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}},
        {"vertical from a corner", {8, 8}, "Rv", {{8, 7}, {8, 6}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {8, 0}}},
        {"horizontal from the middle", {3, 5}, "Bh", {{4, 5}, {2, 5}, {5, 5}, {1, 5}, {6, 5}, {0, 5}, {7, 5}, {8, 5}}},
        {"vertical from the middle", {6, 2}, "Yv", {{6, 3}, {6, 1}, {6, 4}, {6, 0}, {6, 5}, {6, 6}, {6, 7}, {6, 8}}},
    };
    for (const LineCase& c : cases) {
        setBoard(fullBoard({{c.striped, c.token}}));
        const Held line = hold(c.order);
        const Held others = hold({{c.striped.first == 0 ? 1 : 0, c.striped.second == 0 ? 1 : 0}});
        Candy::doCrush(at(c.striped.first, c.striped.second));
        ASSERT_TRUE(Flag::flag_sp_boomming) << c.name;
        EXPECT_EQ(framesOfCrush(line, 10), oneByOne(8)) << c.name;
        EXPECT_FALSE(others[0]->isBomming) << c.name << ": only its own line goes";
        EXPECT_EQ(candiesOnBoard(), 81 - 9) << c.name;
    }
}

// After its last cell it waits 20 frames, then lets the falls go on and goes.
TEST_F(Blasts, AStripedBlastEndsTwentyFramesAfterItsLastCell) {
    setBoard(fullBoard({{{0, 0}, "Rh"}}));
    Candy::doCrush(at(0, 0));
    step(8);
    ASSERT_TRUE(crushed(8, 0));
    step(19);
    EXPECT_TRUE(Flag::flag_sp_boomming);
    EXPECT_EQ(running<Crush_HengShu>(), 1);
    step(1);
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_EQ(running<Crush_HengShu>(), 0);
    EXPECT_EQ(BlastWave::blastsRunning(), 0);
}

// The line effect of the candy's colour, at a quarter of its size, turned for a horizontal line.
TEST_F(Blasts, TheLineEffectIsTurnedForAHorizontalBlast) {
    struct EffectCase {
        const char* token;
        const char* file;
        float rotation;
    };
    for (const EffectCase& c :
         {EffectCase{"Ph", "effect_shubaozha_purple.csb", 90}, EffectCase{"Bv", "effect_shubaozha_blue.csb", 0}}) {
        setBoard(fullBoard({{{4, 4}, c.token}}));
        std::vector<engine::Node*> before = GameScene::layerAnimation->getChildren();
        Candy::doCrush(at(4, 4));
        engine::Node* effect = nullptr;
        for (engine::Node* child : GameScene::layerAnimation->getChildren()) {
            const bool isNew = std::find(before.begin(), before.end(), child) == before.end();
            if (isNew && !dynamic_cast<Crush_HengShu*>(child)) effect = child;
        }
        ASSERT_NE(effect, nullptr) << c.token;
        EXPECT_FLOAT_EQ(effect->getScale(), Crush_HengShu::kEffectScale) << c.token;
        EXPECT_FLOAT_EQ(effect->getRotation(), c.rotation) << c.token;
        EXPECT_EQ(effect->getPosition(), cubeAt(4, 4)->getPosition()) << c.token;
        EXPECT_EQ(linesContaining(c.file), 1) << c.token;
    }
}

// Nothing is crushed or counted while the game is not being played.
TEST_F(Blasts, ABlastWaitsWhileTheGameIsNotPlayed) {
    setBoard(fullBoard({{{0, 0}, "Rh"}, {{8, 8}, "Gb"}}));
    Candy::doCrush(at(0, 0));
    Candy::doCrush(at(8, 8));
    step(2);
    ASSERT_TRUE(crushed(2, 0));
    ASSERT_TRUE(crushed(8, 7));
    GameScene::STATE_OF_GAME = GameState::kIdle;
    step(100);
    EXPECT_FALSE(crushed(3, 0));
    EXPECT_FALSE(crushed(6, 8));
    EXPECT_EQ(blastNodes(), 2);
    GameScene::STATE_OF_GAME = GameState::kPlaying;
    step(1);
    EXPECT_TRUE(crushed(3, 0));
    EXPECT_TRUE(crushed(6, 8));
}

// A striped blast crushes the bomb in its line, which starts the bomb's own blast.
TEST_F(Blasts, AStripedBlastSetsOffTheSpecialsItMeets) {
    setBoard(fullBoard({{{0, 0}, "Rh"}, {{3, 0}, "Gb"}, {{6, 0}, "Yv"}}));
    const Held bombArea = hold({{3, 1}, {3, 2}, {4, 1}, {2, 1}});
    const Held otherLine = hold({{6, 1}, {6, 8}});
    Candy::doCrush(at(0, 0));
    step(8);
    EXPECT_EQ(running<Crush_Bomb>(), 1);
    EXPECT_EQ(running<Crush_HengShu>(), 2) << "its own and the vertical one it met";
    step(20);
    for (const auto& candy : bombArea) EXPECT_TRUE(candy->isBomming) << "the bomb's diamond above the line";
    for (const auto& candy : otherLine) EXPECT_TRUE(candy->isBomming) << "the vertical line it met";
}

// A king in the way goes off against the blast's colour; it is not crushed as a piece.
TEST_F(Blasts, ABlastArmsTheKingItMeetsWithItsColour) {
    struct KingCase {
        const char* token;
        int colour;
    };
    for (const KingCase& c : {KingCase{"Rh", Candy::kRed}, KingCase{"Bb", Candy::kBlue}}) {
        setBoard(fullBoard({{{3, 4}, c.token}, {{4, 4}, "K"}, {{8, 8}, "R"}, {{8, 7}, "B"}}));
        const engine::RefPtr<Candy> king(at(4, 4));
        ASSERT_TRUE(king->kingIdle);
        Candy::doCrush(at(3, 4));
        step(2);  // the king is the first cell of the line, the second of the diamond
        EXPECT_FALSE(king->kingIdle) << c.token;
        EXPECT_EQ(king->kingColor, c.colour) << c.token;
        EXPECT_TRUE(king->isBomming) << c.token << ": the king went off";
    }
}

// A king that is not free (moving) is passed over and stays idle.
TEST_F(Blasts, AKingOnTheMoveIsNotArmed) {
    setBoard(fullBoard({{{3, 4}, "Rh"}, {{4, 4}, "K"}}));
    Candy* king = at(4, 4);
    king->moveState = 1;
    Candy::doCrush(at(3, 4));
    step(1);
    EXPECT_TRUE(king->kingIdle);
    EXPECT_EQ(king->kingColor, Candy::kKingColor);
}

// ------------------------------------------------------------ bomb blast

struct RingCase {
    const char* name;
    Cell bomb;
    std::vector<Cell> order;
};

// Ring by ring, one cell per frame; the diamond keeps only the cells that exist.
TEST_F(Blasts, ABombCrushesItsDiamondRingByRing) {
    const std::vector<RingCase> cases = {
        {"middle",
         {4, 4},
         {{4, 5}, {5, 4}, {3, 4}, {4, 3}, {4, 6}, {5, 5}, {3, 5}, {6, 4}, {2, 4}, {4, 2}, {5, 3}, {3, 3}}},
        {"bottom-left corner", {0, 0}, {{0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}}},
        {"top edge", {5, 8}, {{6, 8}, {4, 8}, {5, 7}, {7, 8}, {3, 8}, {5, 6}, {6, 7}, {4, 7}}},
    };
    for (const RingCase& c : cases) {
        setBoard(fullBoard({{c.bomb, "Pb"}}));
        const Held area = hold(c.order);
        Candy::doCrush(at(c.bomb.first, c.bomb.second));
        ASSERT_TRUE(Flag::flag_sp_boomming) << c.name;
        EXPECT_EQ(framesOfCrush(area, 15), oneByOne(static_cast<int>(c.order.size()))) << c.name;
        EXPECT_EQ(candiesOnBoard(), 81 - 1 - static_cast<int>(c.order.size())) << c.name;
        EXPECT_TRUE(log().contains("bomb-A")) << c.name;
    }
}

// After its last cell it waits 60 frames, says so, lets the falls go on and goes.
TEST_F(Blasts, ABombEndsSixtyFramesAfterItsLastCell) {
    setBoard(fullBoard({{{0, 0}, "Gb"}}));
    Candy::doCrush(at(0, 0));
    step(5);
    ASSERT_TRUE(crushed(2, 0));
    step(59);
    EXPECT_TRUE(Flag::flag_sp_boomming);
    EXPECT_EQ(linesContaining("bomb over...."), 0);
    step(1);
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_EQ(running<Crush_Bomb>(), 0);
    EXPECT_EQ(linesContaining("bomb over...."), 1);
}

// A bomb+bomb swap: the dragged bomb blasts a disc of radius 3.5 cells, the other becomes common.
TEST_F(Blasts, TwoBombsSwappedBlastADiscFromTheInsideOut) {
    setBoard(fullBoard({{{4, 4}, "Rb"}, {{5, 4}, "Gb"}}));
    Candy* a = at(4, 4);  // the dragged bomb, now in the cell it was dragged to
    Candy* b = at(5, 4);
    std::vector<Cell> disc;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int d2 = (row - 4) * (row - 4) + (col - 4) * (col - 4);
            if (d2 > 0 && d2 <= 12) disc.push_back({row, col});
        }
    }
    ASSERT_EQ(disc.size(), 36u);
    const Held inDisc = hold(disc);
    const Held outside = hold({{7, 6}, {6, 7}, {8, 4}, {4, 0}});
    // As the bomb+bomb swap sets it off.
    a->flag_bombbomb = true;
    Candy::doCrush(a);
    b->type = Candy::kCommon;

    const std::vector<int> frames = framesOfCrush(inDisc, 40);
    EXPECT_TRUE(log().contains("bomb-B"));
    for (std::size_t i = 0; i < disc.size(); ++i) {
        EXPECT_NE(frames[i], kNever) << disc[i].first << "," << disc[i].second;
    }
    std::vector<int> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, oneByOne(36)) << "one cell per frame";
    for (std::size_t i = 0; i < disc.size(); ++i) {
        for (std::size_t j = 0; j < disc.size(); ++j) {
            const int di = std::abs(disc[i].first - 4) + std::abs(disc[i].second - 4);
            const int dj = std::abs(disc[j].first - 4) + std::abs(disc[j].second - 4);
            if (di < dj) {
                EXPECT_LT(frames[i], frames[j]) << "an inner ring goes first";
            }
        }
    }
    for (const auto& candy : outside) EXPECT_FALSE(candy->isBomming) << "beyond 3.5 cells";
}

// A king+king swap: the dragged king becomes a bomb over the board, up to nine steps away.
TEST_F(Blasts, TwoKingsSwappedBlastTheBoardUpToNineSteps) {
    setBoard(fullBoard({{{0, 0}, "K"}, {{1, 0}, "K"}}));
    Candy* a = at(0, 0);
    Candy* b = at(1, 0);
    const Held first = hold({{0, 1}, {1, 0}});
    // As the king+king swap sets it off.
    a->flag_kingking = true;
    a->type = Candy::kBomb;
    Candy::doCrush(a);
    b->type = Candy::kCommon;
    b->color = Candy::kGreen;
    EXPECT_TRUE(log().contains("bomb-C"));

    EXPECT_EQ(framesOfCrush(first, 2), oneByOne(2));
    step(50);
    ASSERT_TRUE(Flag::flag_sp_boomming) << "the falls are held: the board is as the blast left it";
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            EXPECT_EQ(crushed(row, col), row + col <= 9) << row << "," << col;
        }
    }
    EXPECT_EQ(stepUntilBlastsEnd(100), Crush_Bomb::kTailFrames) << "60 frames after its 52nd cell";
    EXPECT_FALSE(Flag::flag_sp_boomming);
}

// A bomb whose area holds no cell of the level is finished at once and still goes.
TEST_F(Blasts, ABombWithNothingAroundItIsFinishedAtOnce) {
    writeLevel(kChapter, kLevel, gametest::LevelText{}.invisible("22,30~32,38,39,41,42,48~50,58"));
    setBoard(gametest::CandyBoard::bottom({". . . . . . . . ."}));
    Candy* bomb = Candy::make(GameScene::layerCandy, cubeAt(4, 4)->getPosition(), Candy::kGreen, Candy::kBomb);
    BoardEdit::list(bomb);
    BoardEdit::setCandy(4, 4, bomb);
    ASSERT_TRUE(Crush_Bomb::getBombCrushList(bomb).empty());

    Candy::doCrush(bomb);
    ASSERT_EQ(running<Crush_Bomb>(), 1);
    Crush_Bomb* blast = nullptr;
    for (engine::Node* child : GameScene::layerAnimation->getChildren()) {
        if (auto* found = dynamic_cast<Crush_Bomb*>(child)) blast = found;
    }
    EXPECT_TRUE(blast->isFinished());
    EXPECT_EQ(stepUntilBlastsEnd(200), Crush_Bomb::kTailFrames);
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_EQ(BlastWave::blastsRunning(), 0);
}

// ------------------------------------------------------------ blasts at once

// Where two lines cross, the cell is crushed once: its blocker takes one hit from the blasts.
TEST_F(Blasts, TwoBlastsReachingOneCellCrushItOnce) {
    setBoard(fullBoard({{{0, 4}, "Rh"}, {{4, 8}, "Gv"}, {{4, 4}, "."}}));
    // A blocker no crush removes, so each hit shows.
    BoardEdit::setBarrier(4, 4, VirusShooter::make(GameScene::layerBarrier, cubeAt(4, 4)->getPosition()));

    Candy::doCrush(at(0, 4));
    Candy::doCrush(at(4, 8));
    step(9);
    ASSERT_TRUE(crushed(8, 4));
    ASSERT_TRUE(crushed(4, 0));
    // One hit from the blasts; the four crushed cells next to it hit the covering shooter once each.
    EXPECT_EQ(linesContaining("barrier crush : b_virus_shooter"), 1 + 4);
}

// The first blast to end lets the falls go on, while the others still run;
// every one of them still ends, and the flag is clear once the last has gone.
TEST_F(Blasts, EveryBlastEndsThoughTheFirstToEndClearsTheFlag) {
    // The top line and a bottom corner: the falls they let go leave (2, 4) alone.
    setBoard(fullBoard({{{0, 8}, "Rh"}, {{8, 0}, "Gb"}, {{2, 4}, "Yb"}}));
    Candy::doCrush(at(0, 8));
    Candy::doCrush(at(8, 0));
    EXPECT_EQ(BlastWave::blastsRunning(), 2);
    step(28);
    EXPECT_EQ(running<Crush_HengShu>(), 0);
    EXPECT_FALSE(Flag::flag_sp_boomming) << "the striped blast ended first and cleared it";
    EXPECT_EQ(running<Crush_Bomb>(), 1);
    EXPECT_EQ(BlastWave::blastsRunning(), 1);

    Candy::doCrush(at(2, 4));  // a new blast holds the falls again
    EXPECT_TRUE(Flag::flag_sp_boomming);
    EXPECT_EQ(stepUntilBlastsEnd(200), 28 + 12 + 60 - 28) << "the last to end is the new bomb";
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_EQ(BlastWave::blastsRunning(), 0);
}

}  // namespace
