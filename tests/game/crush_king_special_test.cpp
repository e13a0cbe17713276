#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "colour_bomb_board.h"
#include "engine/base/ref.h"
#include "engine/core/sprite_frame_cache.h"
#include "pieces/candy.h"
#include "pieces/crush_king_special.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

constexpr const char* kKingSound = "music/msc_kingplus.mp3";
constexpr const char* kOver = "King Special Over!!!!!";
constexpr int kRedsOnFullBoard = 18;

class KingSpecials : public gametest::ColourBombBoard {
protected:
    // As the swap of a king with a striped candy or a bomb starts it.
    static Crush_KingSpecial* startAsSwap(Candy* king, Candy* special) {
        Flag::flag_sp_boomming = true;
        return Crush_KingSpecial::make(GameScene::layerAnimation, king, special);
    }

    struct Watched {
        std::vector<int> changed;  // the frame each candy shrank to be turned
        std::vector<int> crushed;  // the frame it left the board
    };

    // Steps frame by frame until `frames` have passed, noting when each candy
    // changes and goes; `board` takes in every candy that appears meanwhile.
    static Watched watch(const Held& candies, const int frames, Held& board) {
        Watched seen{std::vector<int>(candies.size(), kNever), std::vector<int>(candies.size(), kNever)};
        for (int frame = 1; frame <= frames; ++frame) {
            step(1);
            takeInNewCandies(board);
            for (std::size_t i = 0; i < candies.size(); ++i) {
                if (seen.changed[i] == kNever && candies[i]->getScale() == Crush_KingSpecial::kShrunkScale) {
                    seen.changed[i] = frame;
                }
                if (seen.crushed[i] == kNever && candies[i]->isBomming) seen.crushed[i] = frame;
            }
        }
        return seen;
    }

    static void takeInNewCandies(Held& board) {
        for (Candy* candy : GameScene::list_Candy) {
            bool known = false;
            for (const auto& held : board) known |= held.get() == candy;
            if (!known) board.emplace_back(candy);
        }
    }

    static std::vector<Candy*> listed() { return Crush_KingSpecial::listCrushCandy.snapshot(); }

    static std::vector<Candy*> raw(const Held& held) {
        std::vector<Candy*> candies;
        for (const auto& candy : held) candies.push_back(candy.get());
        return candies;
    }

    static bool onBoard(const Candy* candy) { return GameScene::list_Candy.contains(candy) && candy->getParent(); }
};

// The king goes with its opening; the colour's candies change one every two
// frames in board order; ten frames after the last change has shown they go
// off one every ten frames; then the board is handed back, each candy scored once.
TEST_F(KingSpecials, AKingAndAStripedCandyTurnTheColourIntoStripedCandiesAndSetThemOff) {
    setBoard(fullBoard({{{4, 4}, "K"}, {{5, 4}, "Rh"}}));
    const std::vector<Cell> reds = cellsOfColour(Candy::kRed);
    ASSERT_EQ(reds.size(), static_cast<std::size_t>(kRedsOnFullBoard));
    const Held targets = hold(reds);
    Held board = holdBoard();
    const engine::RefPtr<Candy> king(at(4, 4));
    Candy* special = at(5, 4);

    Crush_KingSpecial* blast = startAsSwap(king.get(), special);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(Crush_KingSpecial::sp, blast);
    EXPECT_EQ(listed(), raw(targets)) << "the colour in board order, the special among them";
    EXPECT_EQ(Crush_KingSpecial::size_left, kRedsOnFullBoard);
    EXPECT_EQ(Crush_KingSpecial::typeSwap, Candy::kStripedHeng);
    EXPECT_TRUE(king->isBomming);
    EXPECT_EQ(played(kKingSound), 1);

    step(1);  // the opening (an empty timeline here) ends
    takeInNewCandies(board);
    EXPECT_TRUE(Crush_KingSpecial::flag_startX);
    EXPECT_FALSE(onBoard(king.get())) << "the king vanishes with its opening";
    EXPECT_EQ(at(4, 4), nullptr);
    EXPECT_TRUE(cubeAt(4, 4)->isEmpty);
    EXPECT_EQ(linesContaining("Crush_KingSpecial onStartActionOver!"), 1);

    const Watched seen = watch(targets, 44, board);
    std::set<int> kinds;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(seen.changed[i], 1 + 2 * static_cast<int>(i)) << i;  // frames 2, 4, ... since the start
        kinds.insert(targets[i]->type);
        EXPECT_EQ(seen.crushed[i], kNever) << i << ": nothing goes while changing";
    }
    EXPECT_EQ(kinds, (std::set<int>{Candy::kStripedHeng, Candy::kStripedShu})) << "a direction drawn for each";
    EXPECT_EQ(Crush_KingSpecial::num_making, kRedsOnFullBoard);
    EXPECT_EQ(Crush_KingSpecial::flag_start_crush, 1);

    step(1);  // ten frames after the last change effect ended
    takeInNewCandies(board);
    int setOff = 0;
    for (const auto& candy : targets) setOff += candy->isBomming ? 1 : 0;
    EXPECT_EQ(setOff, 1) << "the first goes";
    EXPECT_EQ(Crush_KingSpecial::listCrushCandy.size(), static_cast<std::size_t>(kRedsOnFullBoard - 1));

    const int frames = stepUntil([&] { return Crush_KingSpecial::sp == nullptr; }, 400);
    takeInNewCandies(board);
    ASSERT_NE(frames, kNever);
    for (const auto& candy : targets) EXPECT_TRUE(candy->isBomming) << "every red went";
    EXPECT_TRUE(Crush_KingSpecial::listCrushCandy.empty());
    EXPECT_TRUE(Crush_KingSpecial::FLAG_KINGSPECIAL_CRUSH_OVER);
    EXPECT_EQ(linesContaining(kOver), 1);
    EXPECT_FALSE(Flag::flag_sp_boomming) << "it lets the falls go on as it ends";

    const int turnsEnded = linesContaining("Crush finally over!");
    EXPECT_NE(stepUntil([&] { return settled(turnsEnded); }, 3000), kNever) << "the board settles";
    takeInNewCandies(board);
    EXPECT_EQ(Flag::num_usr_score, pointsOfCrushed(board)) << "every candy crushed once";
}

// The swapped kind decides what the colour becomes; a striped candy or bomb of
// the colour stays what it is.
TEST_F(KingSpecials, TheColourTurnsIntoTheSwappedKind) {
    struct KindCase {
        const char* token;
        std::set<int> kinds;
    };
    const std::vector<KindCase> cases = {
        {"Rb", {Candy::kBomb}},
        {"Rv", {Candy::kStripedHeng, Candy::kStripedShu}},
    };
    for (const KindCase& c : cases) {
        setBoard(fullBoard({{{4, 4}, "K"}, {{5, 4}, c.token}, {{1, 8}, "Rh"}, {{5, 8}, "Rt5"}}));
        const Held targets = hold(cellsOfColour(Candy::kRed));
        const Candy* timerBomb = at(5, 8);
        startAsSwap(at(4, 4), at(5, 4));
        step(2 * kRedsOnFullBoard + 1);
        ASSERT_EQ(Crush_KingSpecial::flag_start_crush, 1) << c.token;
        for (const auto& candy : targets) {
            if (candy.get() == at(1, 8)) {
                EXPECT_EQ(candy->type, Candy::kStripedHeng) << c.token << ": a special keeps its kind";
            } else if (candy.get() == timerBomb) {
                EXPECT_EQ(candy->type, Candy::kTimerBomb) << c.token << ": a timer bomb keeps its countdown";
            } else {
                EXPECT_TRUE(c.kinds.count(candy->type)) << c.token << ": " << candy->type;
            }
            const std::string picture = Candy::getRes(Candy::kRed, candy->type);
            EXPECT_EQ(candy->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName(picture))
                << c.token << ": its picture";
        }
    }
}

// Setting off waits for the last change effect to end, even when a candy was
// passed over; a candy on the move stays listed until it can be picked still.
TEST_F(KingSpecials, SettingOffWaitsForEveryChangeEffectAndForMovingCandies) {
    writeEffect("effect_hecheng.csb", 60);  // one second
    setBoard(fullBoard({{{4, 4}, "K"}, {{5, 4}, "Rb"}}));
    const Held targets = hold(cellsOfColour(Candy::kRed));
    const engine::RefPtr<Candy>& moving = targets[3];
    startAsSwap(at(4, 4), at(5, 4));
    moving->moveState = 1;  // it starts moving after it was listed

    step(1 + 2 * kRedsOnFullBoard);  // every change has started
    EXPECT_EQ(moving->type, Candy::kCommon) << "passed over";
    EXPECT_EQ(Crush_KingSpecial::flag_start_crush, 0);
    // The last change started on the last of those frames; its effect reaches
    // its 60th frame 59 frames later.
    const int started = stepUntil([] { return Crush_KingSpecial::flag_start_crush == 1; }, 200);
    EXPECT_EQ(started, 59 - 1) << "when the last change effect has ended";
    EXPECT_EQ(Crush_KingSpecial::num_making, kRedsOnFullBoard) << "the one passed over counted too";
    step(8);  // its own frame was the first of the ten
    for (const auto& candy : targets) EXPECT_FALSE(candy->isBomming);
    step(1);
    int setOff = 0;
    for (const auto& candy : targets) setOff += candy->isBomming ? 1 : 0;
    EXPECT_GE(setOff, 1);

    step(400);
    EXPECT_TRUE(Crush_KingSpecial::listCrushCandy.contains(moving.get())) << "still waiting to be picked";
    EXPECT_FALSE(moving->isBomming);
    moving->moveState = 0;
    EXPECT_NE(stepUntil([] { return Crush_KingSpecial::sp == nullptr; }, 1000), kNever);
    EXPECT_TRUE(moving->isBomming) << "picked once it stood still";
}

// Nothing of the colour is free: it ends right after its opening instead of
// holding the falls for ever.
TEST_F(KingSpecials, WithNothingToChangeItEndsAfterItsOpening) {
    setBoard(fullBoard({{{4, 4}, "K"}, {{0, 0}, "Bh"}}));  // the only blue
    const engine::RefPtr<Candy> king(at(4, 4));
    Candy* special = at(0, 0);
    special->moveState = 1;
    startAsSwap(king.get(), special);
    EXPECT_EQ(Crush_KingSpecial::size_left, 0);
    EXPECT_EQ(stepUntil([] { return Crush_KingSpecial::sp == nullptr; }, 100), 1) << "on the frame its opening ends";
    EXPECT_FALSE(onBoard(king.get()));
    EXPECT_FALSE(Flag::flag_sp_boomming);
    EXPECT_EQ(linesContaining(kOver), 1);
    special->moveState = 0;
}

// A second start takes over: the first stops and its king goes, even in the
// middle of its opening; the second runs to its end alone.
TEST_F(KingSpecials, ASecondStartTakesOverFromARunningOne) {
    writeEffect("effect_same_exp.csb", 30);
    setBoard(fullBoard({{{4, 4}, "K"}, {{5, 4}, "Rh"}, {{0, 8}, "K"}, {{0, 7}, "Yb"}}));
    const engine::RefPtr<Candy> firstKing(at(4, 4));
    const engine::RefPtr<Candy> secondKing(at(0, 8));
    const Held yellows = hold(cellsOfColour(Candy::kYellow));
    const engine::RefPtr<Crush_KingSpecial> first(startAsSwap(firstKing.get(), at(5, 4)));
    step(10);
    Crush_KingSpecial* second = startAsSwap(secondKing.get(), at(0, 7));
    EXPECT_EQ(Crush_KingSpecial::sp, second);
    EXPECT_EQ(first->getParent(), nullptr) << "the first has stopped";
    EXPECT_FALSE(onBoard(firstKing.get())) << "and its king is gone";
    EXPECT_EQ(at(4, 4), nullptr);
    EXPECT_EQ(Crush_KingSpecial::typeSwap, Candy::kBomb);
    EXPECT_EQ(Crush_KingSpecial::size_left, static_cast<int>(yellows.size()));
    EXPECT_EQ(listed(), raw(yellows));
    EXPECT_EQ(running<Crush_KingSpecial>(), 1);

    step(30);  // the first one's opening ends too, and is ignored
    EXPECT_EQ(linesContaining("Crush_KingSpecial onStartActionOver!"), 1);
    EXPECT_FALSE(onBoard(secondKing.get()));
    EXPECT_NE(stepUntil([] { return Crush_KingSpecial::sp == nullptr; }, 1000), kNever);
    for (const auto& candy : yellows) EXPECT_TRUE(candy->isBomming);
    EXPECT_EQ(linesContaining(kOver), 1);
    EXPECT_FALSE(Flag::flag_sp_boomming);
}

// Leaving the level mid-way takes the running one's progress with it.
TEST_F(KingSpecials, ItsProgressGoesWithIt) {
    setBoard(fullBoard({{{4, 4}, "K"}, {{5, 4}, "Rh"}}));
    startAsSwap(at(4, 4), at(5, 4));
    step(10);
    ASSERT_FALSE(Crush_KingSpecial::listCrushCandy.empty());
    GameScene::STATE_OF_GAME = GameState::kIdle;
    const int cnt = Crush_KingSpecial::CNT;
    step(50);
    EXPECT_EQ(Crush_KingSpecial::CNT, cnt) << "it waits while the game is not played";
    setBoard(fullBoard());  // a new play scene replaces the old one
    step(1);
    EXPECT_EQ(Crush_KingSpecial::sp, nullptr);
    EXPECT_TRUE(Crush_KingSpecial::listCrushCandy.empty()) << "no candy of the old board is held";
}

}  // namespace
