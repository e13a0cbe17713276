#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/board_invariant.h"
#include "board/cube.h"
#include "board/fall.h"
#include "board/lock.h"
#include "board/moveable2.h"
#include "colour_bomb_board.h"
#include "engine/base/ref.h"
#include "pieces/candy.h"
#include "pieces/crush_bomb.h"
#include "pieces/crush_king.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

// A real lock on the cell: it holds the cell's candy, and a hit takes it away.
void lockIn(Cube* cube) { BoardEdit::setBarrier(cube, Lock::make(GameScene::layerBarrier, cube->getPosition())); }

constexpr const char* kKingSound = "music/msc_kingplus.mp3";
constexpr int kRedPoints = 140;
constexpr int kRedsOnFullBoard = 18;

class Kings : public gametest::ColourBombBoard {
protected:
    // The candy of a cell leaves the board as a crush takes it, and the cell is empty.
    void takeAway(const int row, const int col) {
        const engine::RefPtr<Candy> candy(at(row, col));
        candy->removeFromParent();
        BoardEdit::unlist(candy.get());
        BoardEdit::take(cubeAt(row, col));
    }

    // As the swap of a king with a common candy starts it.
    static Crush_King* startAsSwap(Candy* king, Candy* target) {
        Flag::flag_sp_boomming = true;
        Flag::FLAG_KING_CRUSH_EN = true;
        return Crush_King::make(GameScene::layerAnimation, king, target);
    }

    struct Watched {
        std::vector<int> setOff;   // the frame each candy began its jump
        std::vector<int> crushed;  // the frame it left the board
    };

    // Steps `frames` frames, noting when each candy is set off and crushed.
    static Watched watch(const Held& candies, const int frames) {
        Watched seen{std::vector<int>(candies.size(), kNever), std::vector<int>(candies.size(), kNever)};
        for (int frame = 1; frame <= frames; ++frame) {
            step(1);
            for (std::size_t i = 0; i < candies.size(); ++i) {
                if (seen.setOff[i] == kNever && candies[i]->getNumberOfRunningActions() > 0) seen.setOff[i] = frame;
                if (seen.crushed[i] == kNever && candies[i]->isBomming) seen.crushed[i] = frame;
            }
        }
        return seen;
    }

    static std::vector<int> everyOther(const int count, const int first) {
        std::vector<int> frames;
        for (int i = 0; i < count; ++i) frames.push_back(first + 2 * i);
        return frames;
    }

    static Held allBut(const int colour) {
        Held others;
        for (Candy* candy : GameScene::list_Candy) {
            if (candy->color != colour && candy->type != Candy::kKing) others.emplace_back(candy);
        }
        return others;
    }

    static bool onBoard(const Candy* candy) { return GameScene::list_Candy.contains(candy) && candy->getParent(); }
};

// Every candy of the target's colour goes, one every two frames in board
// order, after the opening; the king leaves fifty frames after the last one.
TEST_F(Kings, AKingClearsItsColourOneCandyEveryTwoFramesInBoardOrder) {
    setBoard(fullBoard({{{4, 4}, "K"}}));
    const std::vector<Cell> reds = cellsOfColour(Candy::kRed);
    ASSERT_EQ(reds.size(), static_cast<std::size_t>(kRedsOnFullBoard));
    const Held targets = hold(reds);
    const Held others = allBut(Candy::kRed);
    const engine::RefPtr<Candy> king(at(4, 4));

    Crush_King* blast = startAsSwap(king.get(), at(5, 4));
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->colour(), Candy::kRed);
    EXPECT_EQ(blast->targetsLeft().size(), reds.size());
    for (const auto& candy : targets) EXPECT_TRUE(candy->isReadyCrush) << "reserved for the king";
    EXPECT_TRUE(king->isBomming) << "no other crush takes it";
    EXPECT_EQ(king->getLocalZOrder(), 2);
    EXPECT_EQ(played(kKingSound), 1);

    const Watched seen = watch(targets, 85);
    // The opening (an empty timeline here) ends on the first frame; the first target goes on the second.
    EXPECT_EQ(seen.setOff, everyOther(kRedsOnFullBoard, 2));
    const int delay = seen.crushed[0] - seen.setOff[0];
    EXPECT_GE(delay, frames(0.2)) << "its flash, then 0.2 s of swell, shrink and fade";
    for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(seen.crushed[i], seen.setOff[i] + delay) << i;
    for (const auto& candy : others) EXPECT_FALSE(candy->isBomming) << "only the colour goes";
    EXPECT_EQ(Flag::num_usr_score, kRedsOnFullBoard * kRedPoints) << "the king itself scores nothing";
    EXPECT_EQ(Flag::num_usr_candy1, kRedsOnFullBoard);

    ASSERT_TRUE(onBoard(king.get())) << "the king stays until its end";
    EXPECT_EQ(Flag::num_usr_king, 0);
    EXPECT_TRUE(Flag::flag_sp_boomming) << "the falls wait for the king";
    step(1);  // fifty frames after the last target went off
    EXPECT_EQ(theKing(), nullptr);
    EXPECT_FALSE(onBoard(king.get()));
    EXPECT_EQ(at(4, 4), nullptr);
    EXPECT_EQ(king->color, Candy::kRed) << "it shows the cleared colour's crush";
    EXPECT_EQ(Flag::num_usr_king, 1);
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_EQ(linesContaining("onStartActionOver!"), 1);
    EXPECT_EQ(linesContaining("candy is non-nulll."), kRedsOnFullBoard);
}

// Its opening plays at the king at half size; each target flashes in its colour's file at a quarter.
TEST_F(Kings, EachColourFlashesWithItsOwnEffect) {
    struct FlashCase {
        const char* token;
        int colour;
        const char* file;
    };
    const std::vector<FlashCase> cases = {
        {"G", Candy::kGreen, "csb_effect1/effect_same_exp_green.csb"},
        {"R", Candy::kRed, "csb_effect1/effect_same_exp_red.csb"},
        {"Y", Candy::kYellow, "csb_effect1/effect_same_exp_yellow.csb"},
        {"P", Candy::kPurple, "csb_effect1/effect_same_exp_purple.csb"},
        {"B", Candy::kBlue, "csb_effect1/effect_same_exp_blue.csb"},
    };
    for (const FlashCase& c : cases) {
        setBoard(fullBoard({{{4, 4}, "K"}, {{0, 0}, "B"}}));
        const std::size_t targets = cellsOfColour(c.colour).size();
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy, to compare with the layer after the crush
        const std::vector<engine::Node*> before = GameScene::layerAnimation->getChildren();
        const int filesBefore = linesContaining(c.file);
        const Cell first = cellsOfColour(c.colour).front();
        startAsSwap(at(4, 4), at(first.first, first.second));
        const engine::Node* opening = nullptr;
        for (engine::Node* child : GameScene::layerAnimation->getChildren()) {
            const bool isNew = std::find(before.begin(), before.end(), child) == before.end();
            if (isNew && !dynamic_cast<Crush_King*>(child)) opening = child;
        }
        ASSERT_NE(opening, nullptr) << c.token;
        EXPECT_FLOAT_EQ(opening->getScale(), Crush_King::kOpeningScale) << c.token;
        EXPECT_EQ(opening->getPosition(), cubeAt(4, 4)->getPosition()) << c.token;
        step(2);  // the first target is set off
        bool flashAtTarget = false;
        for (engine::Node* child : GameScene::layerAnimation->getChildren()) {
            flashAtTarget |= child->getScale() == Crush_King::kTargetEffectScale &&
                             child->getPosition() == cubeAt(first.first, first.second)->getPosition();
        }
        EXPECT_TRUE(flashAtTarget) << c.token;
        step(2 * static_cast<int>(targets) + 30);
        EXPECT_EQ(linesContaining(c.file) - filesBefore, static_cast<int>(targets)) << c.token;
        EXPECT_TRUE(cellsOfColour(c.colour).empty()) << c.token;
    }
}

// A locked candy of the colour keeps its place and size; only its lock is hit.
TEST_F(Kings, ALockedCandyOfTheColourOnlyLosesItsLock) {
    setBoard(fullBoard({{{4, 4}, "K"}}));
    const engine::RefPtr<Candy> locked(at(1, 8));  // the first red in board order
    lockIn(cubeAt(1, 8));
    startAsSwap(at(4, 4), at(5, 4));
    step(85);
    EXPECT_FALSE(locked->isBomming);
    EXPECT_EQ(at(1, 8), locked.get());
    EXPECT_FLOAT_EQ(locked->getScale(), locked->baseScale);
    EXPECT_EQ(locked->getOpacity(), 255);
    EXPECT_FALSE(locked->isReadyCrush) << "the hit on its lock frees it for other crushes";
    EXPECT_EQ(Flag::num_usr_score, (kRedsOnFullBoard - 1) * kRedPoints);
}

// A target that moves or is taken by something else before its turn is passed
// over; its turn still takes its two frames.
TEST_F(Kings, ATargetNoLongerFreeIsPassedOver) {
    setBoard(fullBoard({{{4, 4}, "K"}}));
    const Held targets = hold(cellsOfColour(Candy::kRed));
    startAsSwap(at(4, 4), at(5, 4));
    targets[1]->moveState = 1;         // on the move
    Candy::doCrush(targets[2].get());  // crushed by another crush
    const int scoreBefore = Flag::num_usr_score;

    const Watched seen = watch(targets, 85);
    EXPECT_EQ(seen.setOff[0], 2);
    EXPECT_EQ(seen.setOff[1], kNever);
    EXPECT_EQ(seen.setOff[3], 8) << "the skipped ones kept their turns";
    EXPECT_FALSE(targets[1]->isBomming);
    EXPECT_EQ(Flag::num_usr_score - scoreBefore, (kRedsOnFullBoard - 2) * kRedPoints) << "the crushed one once";
    targets[1]->moveState = 0;
}

// Nothing is set off or counted while the game is not being played.
TEST_F(Kings, AKingWaitsWhileTheGameIsNotPlayed) {
    setBoard(fullBoard({{{4, 4}, "K"}}));
    const Held targets = hold(cellsOfColour(Candy::kRed));
    startAsSwap(at(4, 4), at(5, 4));
    step(4);
    ASSERT_GT(targets[1]->getNumberOfRunningActions(), 0u);
    GameScene::STATE_OF_GAME = GameState::kIdle;
    step(200);
    EXPECT_EQ(targets[2]->getNumberOfRunningActions(), 0u);
    EXPECT_NE(theKing(), nullptr);
    GameScene::STATE_OF_GAME = GameState::kPlaying;
    step(2);
    EXPECT_GT(targets[2]->getNumberOfRunningActions(), 0u);
}

// A striped blast meets a king: the king takes the blast's colour, clears it,
// leaves and is counted once; the board then settles.
TEST_F(Kings, AKingArmedByAStripedBlastClearsTheBlastsColourAndEnds) {
    setBoard(fullBoard({{{0, 4}, "Rh"}, {{1, 4}, "K"}}));
    const Held reds = hold(cellsOfColour(Candy::kRed));
    const engine::RefPtr<Candy> king(at(1, 4));
    const Held line = hold({{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}});
    Candy::doCrush(at(0, 4));
    step(1);  // the king is the line's first cell
    EXPECT_FALSE(king->kingIdle);
    EXPECT_EQ(king->kingColor, Candy::kRed);
    ASSERT_NE(theKing(), nullptr);
    EXPECT_EQ(theKing()->colour(), Candy::kRed);
    EXPECT_TRUE(Flag::FLAG_KING_CRUSH_EN) << "the turn knows a king went off";

    EXPECT_NE(stepUntil([&] { return theKing() == nullptr; }, 200), kNever);
    const int turnsEnded = linesContaining("Crush finally over!");
    for (const auto& candy : reds) EXPECT_TRUE(candy->isBomming) << "every red goes";
    for (const auto& candy : line) EXPECT_TRUE(candy->isBomming) << "the line went as well";
    EXPECT_FALSE(onBoard(king.get()));
    EXPECT_EQ(Flag::num_usr_king, 1);
    EXPECT_EQ(played(kKingSound), 1) << "it went off once";

    EXPECT_NE(stepUntil([&] { return settled(turnsEnded); }, 2000), kNever) << "the board settles";
    EXPECT_EQ(Flag::num_usr_king, 1);
}

// An armed king with nothing it can clear returns to idle in its cell: its
// colour has no candy left, or it is no candy colour (the blast of two kings).
TEST_F(Kings, AnArmedKingWithNothingToClearGoesBackToIdle) {
    for (const int colour : {Candy::kBlue, Candy::kKingColor}) {
        setBoard(fullBoard({{{4, 4}, "K"}, {{4, 5}, "K"}}));  // no blue on the board
        Candy* king = at(4, 4);
        king->kingIdle = false;
        king->kingColor = colour;
        Candy::doCrush(king);
        EXPECT_EQ(theKing(), nullptr) << colour;
        EXPECT_EQ(at(4, 4), king) << colour;
        EXPECT_TRUE(king->kingIdle) << colour;
        EXPECT_EQ(king->kingColor, Candy::kKingColor) << colour;
        EXPECT_FALSE(king->isBomming) << colour;
        EXPECT_FALSE(cubeAt(4, 4)->isBooming) << colour;
        EXPECT_FALSE(Flag::flag_sp_boomming) << colour;
        EXPECT_FALSE(Flag::FLAG_KING_CRUSH_EN) << colour;
        EXPECT_FALSE(at(4, 5)->isReadyCrush) << colour << ": the other king is no target";
    }
}

// A king in a blast's way that the crush cannot reach (locked, still growing)
// is not left armed: a later crush of it finds an idle king.
TEST_F(Kings, AKingTheBlastCannotReachIsNotLeftArmed) {
    struct UnreachedCase {
        const char* name;
        void (*hold)(Candy*, Cube*);
        void (*release)(Candy*, Cube*);
    };
    const std::vector<UnreachedCase> cases = {
        {"locked", [](Candy*, Cube* cube) { lockIn(cube); },
         [](Candy*, Cube* cube) { Lock::doCrush(Lock::get(cube->getPosition())); }},
        {"growing", [](Candy* king, Cube*) { king->isMaking = true; }, [](Candy* king, Cube*) { king->isMaking = false; }},
    };
    for (const UnreachedCase& c : cases) {
        setBoard(fullBoard({{{0, 4}, "Rh"}, {{2, 4}, "K"}}));
        Candy* king = at(2, 4);
        c.hold(king, cubeAt(2, 4));
        Candy::doCrush(at(0, 4));
        step(3);  // the king is the second cell, (3, 4) the third
        ASSERT_EQ(at(3, 4), nullptr) << c.name << ": the blast went by";
        EXPECT_TRUE(king->kingIdle) << c.name;
        EXPECT_EQ(king->kingColor, Candy::kKingColor) << c.name;
        EXPECT_FALSE(king->isBomming) << c.name;
        EXPECT_EQ(at(2, 4), king) << c.name;

        c.release(king, cubeAt(2, 4));
        Candy::doCrush(king);
        EXPECT_EQ(running<Crush_King>(), 0) << c.name << ": an idle king stays";
        EXPECT_EQ(at(2, 4), king) << c.name;
    }
}

// Reached twice, an armed king still goes off once.
TEST_F(Kings, AnArmedKingGoesOffOnce) {
    setBoard(fullBoard({{{4, 4}, "K"}}));
    Candy* king = at(4, 4);
    king->kingIdle = false;
    king->kingColor = Candy::kRed;
    Candy::doCrush(king);
    Candy::doCrush(king);
    EXPECT_EQ(running<Crush_King>(), 1);
    EXPECT_TRUE(Flag::FLAG_KING_CRUSH_EN);
    EXPECT_TRUE(Flag::flag_sp_boomming);
    step(100);
    EXPECT_EQ(Flag::num_usr_king, 1);
    EXPECT_EQ(played(kKingSound), 1);
}

// A bomb of the colour goes off like the others and starts its own blast; the
// king does not wait for it and lets the falls go on while it still runs.
TEST_F(Kings, ASpecialOfTheColourStartsItsBlastAndTheKingDoesNotWaitForIt) {
    setBoard(fullBoard({{{4, 4}, "K"}, {{5, 0}, "Rb"}}));  // the last red in board order
    const Held targets = hold(cellsOfColour(Candy::kRed));
    startAsSwap(at(4, 4), at(5, 4));
    EXPECT_NE(stepUntil([] { return theKing() == nullptr; }, 200), kNever);
    for (const auto& candy : targets) EXPECT_TRUE(candy->isBomming);
    EXPECT_EQ(running<Crush_Bomb>(), 1) << "the bomb's blast still runs";
    EXPECT_FALSE(Flag::flag_sp_boomming) << "the king, ending first, cleared it";
    EXPECT_NE(stepUntil([] { return running<Crush_Bomb>() == 0; }, 200), kNever) << "and the bomb still ends";
}

// A flash that outlasts the king's tail: its candy goes when the king ends,
// once, and the flash ending later changes nothing (a locked candy's lock is
// not hit again).
TEST_F(Kings, ATargetStillFlashingGoesWhenTheKingEnds) {
    writeEffect("effect_same_exp_red.csb", 240);  // four seconds
    setBoard(fullBoard({{{4, 4}, "K"}}));
    const Held targets = hold(cellsOfColour(Candy::kRed));
    const engine::RefPtr<Candy> locked(at(1, 8));
    lockIn(cubeAt(1, 8));
    startAsSwap(at(4, 4), at(5, 4));
    step(85);
    ASSERT_NE(theKing(), nullptr);
    EXPECT_FALSE(targets.back()->isBomming) << "still flashing";
    step(1);
    EXPECT_EQ(theKing(), nullptr) << "the king ends on time";
    for (const auto& candy : targets) {
        EXPECT_EQ(candy->isBomming, candy.get() != locked.get()) << "all go but the locked one";
    }
    EXPECT_FALSE(locked->isReadyCrush) << "its lock was hit";
    EXPECT_FLOAT_EQ(locked->getScale(), locked->baseScale);
    EXPECT_EQ(Flag::num_usr_score, (kRedsOnFullBoard - 1) * kRedPoints);
    step(300);
    EXPECT_EQ(linesContaining("candy is non-nulll."), 0) << "the late flashes crush nothing";
    EXPECT_EQ(Flag::num_usr_king, 1);
}

// A target still flashing when the king ends, but no longer the king's: another
// colour bomb broke its lock and it has started to fall. The king lets it go
// and its fall goes on; it is not left hanging over the cell it was sent to.
TEST_F(Kings, ATargetThatHasStartedToFallWhenTheKingEndsLandsWhereItWasGoing) {
    writeEffect("effect_same_exp_red.csb", 240);
    setBoard(fullBoard({{{4, 4}, "K"}}));
    const engine::RefPtr<Candy> falling(at(1, 8));  // the first red in board order
    startAsSwap(at(4, 4), at(5, 4));
    step(80);
    ASSERT_NE(theKing(), nullptr);
    ASSERT_TRUE(falling->isReadyCrush);
    ASSERT_FALSE(falling->isBomming) << "set off and still flashing";

    takeAway(1, 7);
    falling->isReadyCrush = false;  // as the hit on its lock leaves it
    ASSERT_TRUE(Fall::One_StrFall(falling.get()));

    ASSERT_NE(stepUntil([] { return theKing() == nullptr; }, 20), kNever);
    ASSERT_EQ(falling->moveState, 1) << "the king must end while the candy falls";
    EXPECT_NE(stepUntil([&] { return falling->moveState != 1; }, 60), kNever) << "its fall was stopped halfway";
    const Cube* landed = falling->getCube();
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(GameScene::array_candy[landed->row][landed->col], falling.get()) << "it stands in the cell it reached";
    EXPECT_FALSE(falling->isBomming) << "the king let it go";
}

// A target set off while it still bounced from its landing: the bounce's end
// lets go of it before its flash is over. Once its swell has begun it is held
// again, so gravity does not take it away to be crushed between two cells.
TEST_F(Kings, ATargetIsHeldInItsCellFromItsSwellToItsCrush) {
    writeEffect("effect_same_exp_red.csb", 30);
    setBoard(fullBoard({{{4, 4}, "K"}}));
    const engine::RefPtr<Candy> target(at(1, 8));  // the first red in board order
    startAsSwap(at(4, 4), at(5, 4));
    ASSERT_NE(stepUntil([&] { return target->isReadyCrush && target->getNumberOfRunningActions() > 0; }, 10), kNever);
    target->isReadyCrush = false;  // as the end of its landing bounce leaves it
    ASSERT_NE(stepUntil([&] { return linesContaining("candy is non-nulll.") == 1; }, 60), kNever);

    takeAway(1, 7);
    Fall::makeAllFall();
    EXPECT_NE(target->moveState, 1) << "it fell during its swell";

    ASSERT_NE(stepUntil([&] { return target->isBomming; }, 30), kNever);
    EXPECT_TRUE(cubeAt(1, 8)->isEmpty) << "it was crushed in its own cell";
    EXPECT_TRUE(cubeAt(1, 7)->isEmpty) << "the cell under it is not held for a candy that never comes";
}

// A blast splits a cat onto the king while the king clears its colour. When
// the king leaves, its cell stays the cat's: it is not marked empty under it.
TEST_F(Kings, AKingThatLeavesFromUnderACatLeavesTheCellToTheCat) {
    setBoard(fullBoard({{{4, 4}, "K"}}));
    startAsSwap(at(4, 4), at(5, 4));
    step(75);  // its colour is cleared, so no crush beside the cell hits the cat
    ASSERT_NE(theKing(), nullptr);
    Cube* origin = cubeAt(4, 4);
    BoardEdit::setBarrier(4, 4, Moveable2::make(GameScene::layerBarrier, origin->getPosition()));
    ASSERT_TRUE(origin->covered);

    ASSERT_NE(stepUntil([] { return theKing() == nullptr; }, 200), kNever);
    EXPECT_EQ(at(4, 4), nullptr) << "the king has gone";
    EXPECT_EQ(origin->hasWhat, Cube::kCat);
    EXPECT_FALSE(origin->isEmpty) << "no candy may be sent under the cat";
    EXPECT_EQ(BoardInvariant::firstBroken(), "");
}

// With no free candy of the colour, the king still opens, waits and is counted.
TEST_F(Kings, AKingWithNoFreeTargetStillEndsAndCounts) {
    setBoard(fullBoard({{{4, 4}, "K"}, {{0, 0}, "B"}}));
    Candy* onlyBlue = at(0, 0);
    onlyBlue->moveState = 1;
    startAsSwap(at(4, 4), onlyBlue);
    ASSERT_TRUE(theKing()->targetsLeft().empty());
    // The opening ends on the first frame, which is the first of the tail.
    EXPECT_EQ(stepUntil([] { return theKing() == nullptr; }, 200), Crush_King::kTailFrames);
    EXPECT_EQ(Flag::num_usr_king, 1);
    EXPECT_EQ(at(4, 4), nullptr);
    EXPECT_TRUE(cubeAt(4, 4)->isEmpty);
    onlyBlue->moveState = 0;
}

}  // namespace
