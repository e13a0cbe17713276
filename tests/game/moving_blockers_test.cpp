// Cats, viruses and virus shooters: how the level places them, what a hit does
// to them and how they move when a turn ends.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/moveable1.h"
#include "board/moveable2.h"
#include "board/moveable_jump.h"
#include "board/virus.h"
#include "board/virus_shooter.h"
#include "engine/core/director.h"
#include "engine/services/files.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/check_marks.h"
#include "state/flag.h"

namespace {

using gametest::LevelText;

// Cell lists of the level's moving blockers, as the level file writes them.
struct Placement {
    // Cell numbers are separated by commas, as in "0,4". They go into the level text unchanged.
    std::string virus = "";
    std::string shooter = "";
    std::string smallCat = "";
    std::string bigCat = "";
    std::string wx = "";
};

// Position decides the kind: viruses come before shooters and small cats before big ones. A virus
// list of "0,4" with a shooter at "8" becomes virus:(0,4)(8). The kinds these tests don't use keep
// their empty parentheses.
std::string barrierBody(const Placement& p) {
    return "brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:(" + p.virus + ")(" + p.shooter + ")__cat:(" +
           p.smallCat + ")(" + p.bigCat + ")__wx:(" + p.wx + ")()";
}

constexpr int kFramesForAnimations = 30;  // every blocker animation (and a cat's protection) is over by then

// The boards here are the top two lines of the grid: cells 0..8 (col 8) over 9..17 (col 7).
class MovingBlockers : public gametest::PlayStage {
protected:
    // Hides cells 18 to 80, which leaves 18 cells in play. The two flags are static and outlive a
    // board, so they are cleared here; a crush left over from an earlier board would keep this
    // one's viruses or cats still.
    void openBoard(const Placement& placement) {
        writeLevel(2, 1, LevelText().colors(3).invisible("18~80").barrier(barrierBody(placement)));
        open(2, 1);
        Virus::FLAG_VIRUS_CRUSH = false;
        BoomMoveable::flag_crush_cat = false;
    }

    // The table is indexed by row first, and here row runs across the board while col falls from
    // line to line: k = (8 - col) * 9 + row. Cell 12 is therefore row 3, col 7.
    static engine::Sprite* barrierAt(int k) {
        const Cube* cube = cell(k);
        return GameScene::array_barrier[cube->row][cube->col];
    }
    // Null covers both an empty entry and a blocker of another class, so a null result alone does
    // not prove the cell is free.
    template <class T>
    static T* blockerAt(int k) {
        return dynamic_cast<T*>(barrierAt(k));
    }
    static void settle(int frames = kFramesForAnimations) { engine::Director::instance().step(frames); }

    // The board's cells that hold a blocker of class T.
    template <class T>
    static std::vector<int> cellsWith() {
        // The result is in ascending cell order, and tests that pick out a new blocker by its
        // index rely on this. Only the 18 visible cells are searched.
        std::vector<int> found;
        for (int k = 0; k < 18; ++k) {
            if (blockerAt<T>(k)) found.push_back(k);
        }
        return found;
    }

    // Every barrier-table entry is an object standing on the barrier layer at its cell.
    static void expectTableMatchesLayer() {
        // Goes through all 81 entries, hidden cells included. The position must lead back to the
        // same cell, so a blocker moved in the table but not on screen, or the other way round, is
        // caught.
        for (int k = 0; k < 81; ++k) {
            const engine::Sprite* barrier = barrierAt(k);
            if (!barrier) continue;
            SCOPED_TRACE("cell " + std::to_string(k));
            EXPECT_EQ(barrier->getParent(), GameScene::layerBarrier);
            EXPECT_EQ(GameScene::getCube(barrier->getPosition()), cell(k));
        }
    }
};

// --- Placement by the level ---

TEST_F(MovingBlockers, LevelPlacesEachKindWithItsCellMarks) {
    openBoard({.virus = "2", .shooter = "4", .smallCat = "6", .bigCat = "12"});

    struct Expected {
        int k;
        const char* name;
        int hasWhat;
        // Whether the candy slot stays filled: a cat sits on its candy, while a virus or a shooter
        // takes the candy's place.
        bool keepsCandy;
    };
    for (const Expected& e :
         {Expected{2, "b_virus", Cube::kVirus, false}, Expected{4, "b_virus_shooter", Cube::kVirusShooter, false},
          Expected{6, "b_moveable2", Cube::kCat, true}, Expected{12, "b_moveable1", Cube::kCat, true}}) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(barrierAt(e.k), nullptr);
        EXPECT_EQ(barrierAt(e.k)->getName(), e.name);
        EXPECT_EQ(cell(e.k)->hasWhat, e.hasWhat);
        EXPECT_TRUE(cell(e.k)->covered);
        EXPECT_FALSE(cell(e.k)->isEmpty);
        EXPECT_EQ(cell(e.k)->getCandy(), nullptr) << "a covered cell reports no candy";
        // Reads the candy table directly, because getCandy() gives null for a covered cell even
        // when a candy lies under the cat.
        const Candy* slot = candyAt(e.k);
        EXPECT_EQ(slot != nullptr, e.keepsCandy);
        if (slot) {
            EXPECT_TRUE(GameScene::list_Candy.contains(slot));
        }
    }
    EXPECT_NE(blockerAt<Virus>(2), nullptr);
    EXPECT_NE(blockerAt<VirusShooter>(4), nullptr);
    EXPECT_NE(blockerAt<Moveable2>(6), nullptr);
    EXPECT_NE(blockerAt<Moveable1>(12), nullptr);
    // The 18 visible cells less the virus and the shooter make 16; the candies under the two cats
    // still count.
    EXPECT_EQ(GameScene::list_Candy.size(), 16u) << "the virus and the shooter took their cells' candies";
    expectTableMatchesLayer();
}

// --- Viruses ---

TEST_F(MovingBlockers, OnlyTheFirstVirusSpreadsAndShootersStayQuiet) {
    // The virus of cell 0 can reach cells 1 and 9, and the shooter in the other corner can reach 7
    // and 17, so the cell that changes tells which of them acted.
    openBoard({.virus = "0,4", .shooter = "8"});
    const std::size_t candies = GameScene::list_Candy.size();

    EXPECT_TRUE(GameScene::handleVirusMoveable());

    const std::vector<int> viruses = cellsWith<Virus>();
    ASSERT_EQ(viruses.size(), 3u) << "exactly one new virus";
    // The list is sorted and 0 and 4 were there before. A spread to 1 gives 0, 1, 4 and the new
    // one is at index 1; a spread to 9 gives 0, 4, 9 and it is at index 2.
    const int spread = viruses[1] == 4 ? viruses[2] : viruses[1];
    EXPECT_TRUE(spread == 1 || spread == 9) << "the virus of cell 0 comes first; it spread to " << spread;
    EXPECT_EQ(cell(spread)->hasWhat, Cube::kVirus);
    EXPECT_EQ(candyAt(spread), nullptr);
    EXPECT_EQ(GameScene::list_Candy.size(), candies - 1) << "the taken candy leaves the board";
    EXPECT_EQ(Flag::num_usr_score, 0) << "and is not scored";
    for (int k : {7, 17}) EXPECT_EQ(cell(k)->hasWhat, Cube::kCandy) << "the shooter did not fire into " << k;
    EXPECT_TRUE(log().contains("virus-extend"));
    settle();
    expectTableMatchesLayer();
}

TEST_F(MovingBlockers, NoVirusActsInATurnInWhichOneWasCrushed) {
    openBoard({.virus = "0,4", .shooter = "8"});
    cell(4)->setBarrierCrush();  // a crush next to the virus of cell 4

    EXPECT_TRUE(Virus::FLAG_VIRUS_CRUSH);
    EXPECT_EQ(barrierAt(4), nullptr);
    EXPECT_EQ(cell(4)->hasWhat, Cube::kNothing);
    EXPECT_TRUE(cell(4)->isEmpty) << "an empty hole for gravity to fill";
    EXPECT_FALSE(cell(4)->covered);
    // Taken after the crush, so the hole at cell 4 is part of the picture and only a later change
    // would differ.
    const std::string before = boardText();

    // The virus of cell 0 and the shooter both have free candies beside them, so it is the flag
    // that holds them back. With no cats on the board, nothing acts and the result is false.
    EXPECT_FALSE(GameScene::handleVirusMoveable());
    EXPECT_EQ(cellsWith<Virus>(), std::vector<int>{0});
    EXPECT_EQ(boardText(), before) << "no virus spread and no shooter fired";
    EXPECT_TRUE(log().contains("virusshooter-notExtend."));

    Virus::FLAG_VIRUS_CRUSH = false;  // the state machine clears it after the blockers' turn
    EXPECT_TRUE(GameScene::handleVirusMoveable()) << "the next turn they act again";
    EXPECT_EQ(cellsWith<Virus>().size(), 2u);
}

TEST_F(MovingBlockers, ShootersFireWhenNoVirusCanSpread) {
    openBoard({.virus = "0", .shooter = "8", .wx = "1,9"});  // wx pieces wall the virus in

    // Viruses get the first try. Cells 1 and 9 are the only neighbours of corner 0, so that try
    // fails and the shooter gets its turn.
    EXPECT_TRUE(GameScene::handleVirusMoveable());

    const std::vector<int> viruses = cellsWith<Virus>();
    ASSERT_EQ(viruses.size(), 2u);
    EXPECT_TRUE(viruses[1] == 7 || viruses[1] == 17) << "the shooter fired into " << viruses[1];
    EXPECT_NE(blockerAt<VirusShooter>(8), nullptr) << "the shooter stays";
    EXPECT_TRUE(log().contains("virus-notExtend."));
    EXPECT_TRUE(log().contains("virusshooter-extend"));
}

// What the virus of cell 0 may take in cell 1; cell 9 holds a wx piece, which it never takes.
struct SpreadCase {
    const char* name;
    // Runs after the board is open and before the virus tries to spread.
    std::function<void(Cube*)> dress;  // turns cell 1 into the case's neighbour
    bool spreads;
};

class VirusNeighbour : public MovingBlockers, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(VirusNeighbour, IsTakenOnlyWhenItHoldsAFreeCandy) {
    openBoard({.virus = "0", .wx = "9"});
    GetParam().dress(cell(1));

    // Asks the one cell to spread, without the turn logic around it. Cell 9 is ruled out, so the
    // result depends on cell 1 alone.
    EXPECT_EQ(cell(0)->setVirusExtend(), GetParam().spreads);
    EXPECT_EQ(blockerAt<Virus>(1) != nullptr, GetParam().spreads);
    EXPECT_EQ(blockerAt<Virus>(9), nullptr);
}

// Changes only the candy's type; the cell's content mark still says candy, so a refusal must come
// from the type.
void makeType(Cube* cube, int type) { GameScene::array_candy[cube->row][cube->col]->type = type; }

INSTANTIATE_TEST_SUITE_P(
    Cases, VirusNeighbour,
    ::testing::Values(SpreadCase{"common_candy", [](Cube*) {}, true},
                      SpreadCase{"striped_candy", [](Cube* c) { makeType(c, Candy::kStripedHeng); }, true},
                      SpreadCase{"fruit", [](Cube* c) { makeType(c, Candy::kFruit0); }, true},
                      SpreadCase{"timer_bomb", [](Cube* c) { makeType(c, Candy::kTimerBomb); }, false},
                      SpreadCase{"wx_mark", [](Cube* c) { c->hasWx = true; }, false},
                      SpreadCase{"locked", [](Cube* c) { BoardEdit::setContent(c, Cube::kLock); }, false},
                      SpreadCase{"iced", [](Cube* c) { BoardEdit::setContent(c, Cube::kIce); }, false},
                      SpreadCase{"under_a_cat", [](Cube* c) { BoardEdit::setContent(c, Cube::kCat); }, false},
                      SpreadCase{"hidden", [](Cube* c) { c->setVisible(false); }, false}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.name); });

TEST_F(MovingBlockers, ANewVirusAppearsAndShrugsOffHitsMeanwhile) {
    openBoard({.virus = "0", .wx = "9"});
    ASSERT_TRUE(cell(0)->setVirusExtend());
    Virus* fresh = blockerAt<Virus>(1);
    ASSERT_NE(fresh, nullptr);
    // While isJumping is set the virus ignores hits, which is what the first setBarrierCrush below
    // shows.
    EXPECT_TRUE(fresh->isJumping);
    EXPECT_LT(fresh->getScale(), 0.01f) << "hidden while its animation plays";

    cell(1)->setBarrierCrush();
    EXPECT_EQ(blockerAt<Virus>(1), fresh) << "a hit during the animation is lost";
    EXPECT_FALSE(Virus::FLAG_VIRUS_CRUSH);

    // Once the animation is over the flag falls and the scale returns to baseScale, so the same
    // hit now removes the virus.
    settle();
    EXPECT_FALSE(fresh->isJumping);
    EXPECT_FLOAT_EQ(fresh->getScale(), fresh->baseScale);
    cell(1)->setBarrierCrush();
    EXPECT_EQ(barrierAt(1), nullptr);
    EXPECT_TRUE(Virus::FLAG_VIRUS_CRUSH);
}

// --- Cats ---

TEST_F(MovingBlockers, ACatJumpsOncePerTurnAndFreesItsCandy) {
    // Half a second of jump animation, so the hop inside it can be watched.
    std::ofstream(engine::Files::instance().searchPaths().front() + "/moveable_a.csb") << "csb 1\nframes 30\n";
    openBoard({.smallCat = "0", .wx = "1"});  // the only candy it may jump to is in cell 9
    settle();
    Moveable2* cat = blockerAt<Moveable2>(0);
    ASSERT_NE(cat, nullptr);
    // Both candies are remembered before the move, so the checks below can tell the same objects
    // from replacements.
    Candy* left = candyAt(0);
    Candy* covered = candyAt(9);

    EXPECT_TRUE(GameScene::handleVirusMoveable());

    EXPECT_EQ(blockerAt<Moveable2>(9), cat) << "cell 9 comes later in the pass; the cat still moved only once";
    EXPECT_EQ(barrierAt(0), nullptr);
    EXPECT_EQ(cell(0)->hasWhat, Cube::kCandy);
    EXPECT_FALSE(cell(0)->covered);
    EXPECT_EQ(cell(0)->getCandy(), left) << "the candy it sat on is free again";
    EXPECT_EQ(cell(9)->hasWhat, Cube::kCat);
    EXPECT_TRUE(cell(9)->covered);
    EXPECT_EQ(candyAt(9), covered) << "the cat covers a candy and never removes it";
    EXPECT_EQ(cat->getPosition(), cell(9)->getPosition());
    for (int k = 0; k < 18; ++k) EXPECT_TRUE(cell(k)->canBeJumped) << "every cell may be jumped to next turn";
    EXPECT_TRUE(log().contains("moveable jump!!"));

    // The cat hides while its animation hops from the old cell to the new one.
    EXPECT_TRUE(cat->isJumping);
    EXPECT_TRUE(MoveableJump::hasJumping()) << "the fall phase waits for the jump";
    EXPECT_LT(cat->getScale(), 0.01f);
    // The moving picture is a separate node on the animation layer. The cat itself is already at
    // its new cell in the table, shrunk almost to nothing until the animation ends.
    ASSERT_EQ(GameScene::layerAnimation->getChildrenCount(), 1u);
    const engine::Node* hop = GameScene::layerAnimation->getChildren().front();
    EXPECT_EQ(hop->getPosition(), cell(0)->getPosition());
    EXPECT_FLOAT_EQ(hop->getScale(), cat->baseScale);
    // 26 frames are about 0.43 s: past the 0.40 s of wait and jump, yet short of the 30 frames the
    // animation lasts.
    settle(26);  // 0.16 s of wait and a 0.24 s jump are over, the half-second animation is not
    EXPECT_NEAR(hop->getPositionX(), cell(9)->getPositionX(), 1e-3);
    EXPECT_NEAR(hop->getPositionY(), cell(9)->getPositionY(), 1e-3);
    EXPECT_TRUE(cat->isJumping);

    settle();
    EXPECT_FALSE(MoveableJump::hasJumping());
    EXPECT_FLOAT_EQ(cat->getScale(), cat->baseScale);
    EXPECT_EQ(GameScene::layerAnimation->getChildrenCount(), 0u) << "the animation is gone";
    expectTableMatchesLayer();
}

TEST_F(MovingBlockers, AnyCatJumpingCountsAsAMove) {
    // The cat of cell 0 can jump to cell 9; the one of cell 17, tried last, is boxed in.
    openBoard({.smallCat = "0,17", .wx = "1,8,16"});
    // The result must combine all the cats: taken from the last one alone, boxed in by cells 8 and
    // 16, it would be false.
    EXPECT_TRUE(MoveableJump::makeAllExtend());
    EXPECT_NE(blockerAt<Moveable2>(9), nullptr);
    EXPECT_NE(blockerAt<Moveable2>(17), nullptr);
}

TEST_F(MovingBlockers, NoCatJumpsInATurnInWhichABigCatWasHit) {
    openBoard({.smallCat = "0", .wx = "1"});
    // Set by hand in place of a real hit. Cell 9 is free to jump to, so only this flag keeps the
    // cat where it is.
    BoomMoveable::flag_crush_cat = true;
    EXPECT_FALSE(GameScene::handleVirusMoveable());
    EXPECT_NE(blockerAt<Moveable2>(0), nullptr);
}

TEST_F(MovingBlockers, ASmallCatGoesAtOneHitAndOnlyAfterItsFirstMoment) {
    openBoard({.smallCat = "4"});
    Moveable2* cat = blockerAt<Moveable2>(4);
    ASSERT_NE(cat, nullptr);
    // No frame has passed since the board opened, so the cat's protection is still on and the hit
    // is lost.
    cell(4)->setBarrierCrush();
    EXPECT_EQ(blockerAt<Moveable2>(4), cat) << "a brand-new cat is protected";

    settle();
    cell(4)->setBarrierCrush();  // a crush next to it
    EXPECT_EQ(barrierAt(4), nullptr);
    // The cat's candy was under it all along, so the cell goes back to holding a candy and leaves
    // no hole, unlike a crushed virus.
    EXPECT_EQ(cell(4)->hasWhat, Cube::kCandy);
    EXPECT_FALSE(cell(4)->covered);
    EXPECT_FALSE(cell(4)->isEmpty);
    EXPECT_NE(cell(4)->getCandy(), nullptr);
    EXPECT_FALSE(BoomMoveable::flag_crush_cat) << "only the big cat's hit keeps the cats still";
}

// Cells 4, 5 and 6 get one colour, cell 7 another, so the candy of cell 4 completes a line.
void lineUpFromCell4() {
    // The second index, 8, is the top line, so these are cells 4, 5 and 6. Red in cell 7 stops the
    // line there, whatever colours the level drew.
    for (int k : {4, 5, 6}) GameScene::array_candy[k][8]->color = Candy::kGreen;
    GameScene::array_candy[7][8]->color = Candy::kRed;
}

TEST_F(MovingBlockers, ACandyFreedByAHitCrushesAtOnceWhenItStandsInALine) {
    for (const bool lined : {false, true}) {
        SCOPED_TRACE(lined ? "in a line" : "no line");
        // Each pass opens a new board, because the hit uses up the cat and may crush the candies.
        openBoard({.smallCat = "4"});
        settle();
        if (lined) lineUpFromCell4();
        Candy* freed = candyAt(4);

        cell(4)->setBarrierCrush();

        // The freed candy is tested for a line during the hit itself, so the request for a crush
        // check is already there before any frame runs.
        EXPECT_EQ(Flag::Flag_En_Check_Crush, lined ? CrushCheck::kExamine : CrushCheck::kNothing);
        EXPECT_EQ(Flag::FLAG_OTHERS, lined) << "a crush-and-fall cycle without a player move";
        settle();
        // The frames run by settle() carry out the requested crush: the freed candy leaves the
        // list when it was in a line and stays otherwise.
        EXPECT_EQ(GameScene::list_Candy.contains(freed), !lined);
    }
}

TEST_F(MovingBlockers, ACandyFreedByAJumpCrushesAtOnceWhenItStandsInALine) {
    openBoard({.smallCat = "4", .wx = "3"});
    settle();
    lineUpFromCell4();
    BoardEdit::setContent(cell(5), Cube::kLock);  // a locked candy still lines up, but no cat lands on it
    // The lock is recorded twice, as the cell's content and as the candy's own flag, and setting
    // up a locked candy by hand takes both.
    GameScene::array_candy[5][8]->isLocked = true;

    EXPECT_TRUE(GameScene::handleVirusMoveable());

    // Cell 3 holds a wx piece and cell 5 a lock, so 13, the cell below, is the only place to land.
    EXPECT_NE(blockerAt<Moveable2>(13), nullptr);
    EXPECT_EQ(Flag::Flag_En_Check_Crush, CrushCheck::kExamine);
    EXPECT_TRUE(Flag::FLAG_OTHERS);
}

TEST_F(MovingBlockers, ABigCatStandsCrushesNextToIt) {
    openBoard({.bigCat = "4"});
    settle();
    // The protection of a new cat has run out by now, so the cat survives because of the kind of
    // hit: setBarrierCrush is a crush in a neighbouring cell, setCrush a blast on the cell itself.
    cell(4)->setBarrierCrush();
    EXPECT_NE(blockerAt<Moveable1>(4), nullptr);
    EXPECT_FALSE(BoomMoveable::flag_crush_cat);
}

TEST_F(MovingBlockers, ABigCatHitByABlastSplitsIntoTwoSmallCats) {
    openBoard({.bigCat = "4"});
    settle();
    Moveable1* big = blockerAt<Moveable1>(4);
    ASSERT_NE(big, nullptr);
    // Kept to show that the split leaves the candy under the big cat alone.
    const Candy* under = candyAt(4);

    cell(4)->setCrush();

    EXPECT_EQ(big->getParent(), nullptr) << "the big cat left the board";
    const std::vector<int> cats = cellsWith<Moveable2>();
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_TRUE(cats[0] == 4 || cats[1] == 4) << "one small cat stays on the big cat's cell";
    // The second cat may land on any free neighbour of cell 4, which are 3, 5 and 13, so the test
    // accepts each of them.
    const int other = cats[0] == 4 ? cats[1] : cats[0];
    EXPECT_TRUE(other == 3 || other == 5 || other == 13) << "the second lands on a neighbour, not on " << other;
    for (int k : {4, other}) {
        SCOPED_TRACE("cell " + std::to_string(k));
        EXPECT_EQ(cell(k)->hasWhat, Cube::kCat);
        EXPECT_TRUE(cell(k)->covered);
        EXPECT_NE(candyAt(k), nullptr) << "the candies stay under the cats";
    }
    EXPECT_EQ(candyAt(4), under);
    EXPECT_TRUE(BoomMoveable::flag_crush_cat);
    // The small cats have free cells around them, so it is flag_crush_cat, set by the split, that
    // makes this false.
    EXPECT_FALSE(MoveableJump::makeAllExtend()) << "in that turn no cat jumps";

    // These frames also outlast the protection of the two new cats; without them the hits below
    // would be lost.
    settle();  // the big cat is released with the frame
    expectTableMatchesLayer();
    for (int k : {4, other}) {
        cell(k)->setBarrierCrush();
        EXPECT_EQ(barrierAt(k), nullptr) << "each small cat goes at one hit";
        EXPECT_EQ(cell(k)->hasWhat, Cube::kCandy);
    }
}

TEST_F(MovingBlockers, ABigCatWithoutAFreeNeighbourLeavesOneSmallCat) {
    openBoard({.virus = "1,9", .bigCat = "0"});
    settle();
    // Both neighbours of the corner, 1 and 9, hold viruses, so the split finds no cell for a
    // second cat. It must leave one on the spot and not overwrite a virus.
    cell(0)->setCrush();
    EXPECT_EQ(cellsWith<Moveable2>(), std::vector<int>{0});
    EXPECT_EQ(cellsWith<Virus>(), (std::vector<int>{1, 9}));
    settle();
    expectTableMatchesLayer();
}

}  // namespace
