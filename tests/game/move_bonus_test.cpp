#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/board_invariant.h"
#include "board/cube.h"
#include "engine/base/ref.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using gametest::LevelText;

// Three common candies and a bomb on an otherwise empty board.
constexpr const char* kFewCandies =
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . Pb . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    "G . . . R . . . Y\n";

constexpr const char* kNothing =
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n";

// A full board with no line, a king and three other specials on it.
constexpr const char* kSpecialsBoard =
    "G R Y P G R Y P G\n"
    "Y P G R K P G R Y\n"
    "G R Yv P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "B B Y B G R Y P G\n"
    "Y P B R Y P G Rh Y\n"
    "G R Y P G Rb Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n";

std::string specialsLeft() {
    std::string left;
    for (const Candy* candy : GameScene::list_Candy) {
        if (Candy::isSpecialCandy(candy)) left += "type " + std::to_string(candy->type) + " ";
    }
    return left;
}

class MoveBonusTest : public gametest::TurnStage {
protected:
    // The bonus as the state machine starts it, run until the level is over.
    void runBonus() {
        Flag::FLAG_TOUCH_SWAP_EN = false;
        MoveBonus::make(GameScene::layerAnimation_2, engine::Vec2(0, 0));
        ASSERT_TRUE(player_.settle());
    }
};

TEST_F(MoveBonusTest, WithMoreMovesThanCommonCandiesEveryOneIsTurnedAndTheSpecialsFollow) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)), kFewCandies));
    const std::vector<Candy*> commons = {GameScene::array_candy[0][0], GameScene::array_candy[4][0],
                                         GameScene::array_candy[8][0]};
    Candy* bomb = GameScene::array_candy[4][4];

    const engine::RetainList<Candy> targets = MoveBonus::getMoveBonusList();
    ASSERT_EQ(targets.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(targets.contains(commons[i])) << i;
    EXPECT_EQ(targets.back(), bomb) << "the specials come after the drawn candies";

    for (Candy* candy : commons) {
        MoveBonus::Turn2Special(candy);
        EXPECT_TRUE(candy->type == Candy::kStripedHeng || candy->type == Candy::kStripedShu ||
                    candy->type == Candy::kBomb);
    }
    MoveBonus::Turn2Special(bomb);
    EXPECT_EQ(bomb->type, Candy::kBomb);
}

TEST_F(MoveBonusTest, TheMovesLeftRunDownAsTargetsTurnAndTheLevelEndsWon) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)), kFewCandies));
    runBonus();
    // Four targets, the bomb stepped over like the others: four moves.
    EXPECT_EQ(Flag::num_usr_movetime, 6);
    EXPECT_TRUE(log().contains("list target size :4"));
    EXPECT_TRUE(log().contains("----Movebonus over----"));
    EXPECT_TRUE(log().contains("Successful Over"));
    EXPECT_EQ(player_.ended(), host::LevelPlayer::Ended::Won);
    // Each target scores its colour at least; their blasts may take more.
    EXPECT_GE(Flag::num_usr_score, 80 + 140 + 200 + 260);
}

// One target per started five seconds; each costs five seconds, never below 0.
TEST_F(MoveBonusTest, OnATimedLevelTwelveSecondsTurnThreeCandies) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("T", 12))));
    Flag::FLAG_TOUCH_SWAP_EN = false;
    MoveBonus::make(GameScene::layerAnimation_2, engine::Vec2(0, 0));
    EXPECT_TRUE(log().contains("list target size :3"));
    std::vector<int> seen = {Flag::num_usr_movetime};
    ASSERT_TRUE(stepUntil(
        [&] {
            if (Flag::num_usr_movetime != seen.back()) seen.push_back(Flag::num_usr_movetime);
            return !MoveBonus::is_movebonus_doing;
        },
        60 * 60));
    EXPECT_EQ(seen, (std::vector<int>{12, 7, 2, 0}));
    EXPECT_EQ(logCount("minus"), 3u);
}

// Specials already there, those the turning makes and those the blasts make
// (some still growing when picked) all go off; a king goes off too, against a
// colour on the board. Several draws, since the order of the picks is random.
TEST_F(MoveBonusTest, EverySpecialOnTheBoardGoesOffBeforeTheLevelEnds) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)), kSpecialsBoard));
        std::srand(seed);
        runBonus();
        EXPECT_EQ(player_.ended(), host::LevelPlayer::Ended::Won);
        EXPECT_EQ(specialsLeft(), "");
        EXPECT_GE(Flag::num_usr_king, 1) << "the king went off and was counted";
    }
}

// A special the bonus means to set off that a blocker covers (a cat a blast
// split onto it, ice). Crushing it under its cover emptied a cell the cover
// still stood on, and gravity waited seconds for a cell it could never fill.
// The cover takes the hits, then the special goes off.
TEST_F(MoveBonusTest, ACoveredSpecialHasItsCoverBrokenFirstAndThenGoesOff) {
    struct Cover {
        const char* name;
        const char* barrier;
    };
    const std::vector<Cover> covers = {
        {"two-hit cat", "brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()(40)__wx:()()"},
        {"two layers of ice", "brick:()()__lock:()()__ice:(40)()__cream:()()()()()__virus:()()__cat:()()__wx:()()"},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)).barrier(cover.barrier), kFewCandies));
        ASSERT_TRUE(GameScene::getCube(40)->covered) << "the bomb at (4, 4) is covered";
        runBonus();
        EXPECT_EQ(player_.ended(), host::LevelPlayer::Ended::Won);
        EXPECT_EQ(GameScene::array_barrier[4][4], nullptr) << "the cover took the hits";
        EXPECT_EQ(specialsLeft(), "");
        EXPECT_EQ(BoardInvariant::firstBroken(), "");
        EXPECT_FALSE(log().contains("nothing has moved for")) << "gravity waited for a cell it could not fill";
    }
}

// The rule under the bonus's case, for any crush: a candy a blocker came to
// cover after the crush chose it takes no crush; the cover takes the hit and
// the candy stays, its cell still held.
TEST_F(MoveBonusTest, ACoveredCandyIsNotCrushedItsCoverTakesTheHit) {
    struct Cover {
        const char* name;
        const char* barrier;
        const char* afterHit;  // the blocker left on the cell
    };
    const std::vector<Cover> covers = {
        {"two-hit cat", "brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()(76)__wx:()()",
         "b_moveable2"},
        {"two layers of ice", "brick:()()__lock:()()__ice:(76)()__cream:()()()()()__virus:()()__cat:()()__wx:()()",
         "b_ice_xia"},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)).barrier(cover.barrier), kFewCandies));
        const engine::RefPtr<Candy> covered(GameScene::array_candy[4][0]);
        Cube* cube = GameScene::getCube(76);
        ASSERT_TRUE(covered && cube->covered);
        ASSERT_EQ(BoardInvariant::firstBroken(), "");
        const int content = cube->hasWhat;
        const int score = Flag::num_usr_score;
        covered->isReadyCrush = true;  // chosen by a crush before the cover came

        Candy::doCrush(covered.get());

        EXPECT_EQ(GameScene::array_candy[4][0], covered.get());
        EXPECT_TRUE(GameScene::list_Candy.contains(covered.get()));
        EXPECT_FALSE(covered->isBomming);
        EXPECT_FALSE(covered->isReadyCrush) << "free for the next crush once uncovered";
        EXPECT_EQ(Flag::num_usr_score, score);
        ASSERT_NE(GameScene::array_barrier[4][0], nullptr);
        EXPECT_EQ(GameScene::array_barrier[4][0]->getName(), cover.afterHit);
        EXPECT_EQ(cube->hasWhat, content);
        EXPECT_FALSE(cube->isEmpty);
        EXPECT_EQ(BoardInvariant::firstBroken(), "");
    }
}

// Nothing to turn and nothing to set off: both phases end at their first step.
TEST_F(MoveBonusTest, AnEmptyTargetListEndsTheBonus) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10)), kNothing));
    runBonus();
    EXPECT_TRUE(log().contains("list target size :0"));
    EXPECT_TRUE(log().contains("----Movebonus over----"));
    EXPECT_FALSE(MoveBonus::is_movebonus_doing);
    EXPECT_EQ(player_.ended(), host::LevelPlayer::Ended::Won);
}

// The bonus answers "play on" while it runs; a turn end then must neither give
// touch back nor let the blockers move.
TEST_F(MoveBonusTest, TurnEndsWhileTheBonusRunsOnlyWait) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    Flag::FLAG_TOUCH_SWAP_EN = false;
    MoveBonus::make(GameScene::layerAnimation_2, engine::Vec2(0, 0));
    playLayer()->blockerTurnDue = false;
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
    const std::size_t turnEnds = logCount("Crush finally over!");
    ASSERT_TRUE(stepUntil([&] { return logCount("Crush finally over!") > turnEnds; }));
    ASSERT_TRUE(MoveBonus::is_movebonus_doing);
    for (int frame = 0; frame < 30; ++frame) player_.step();
    EXPECT_FALSE(Flag::FLAG_TOUCH_SWAP_EN);
    EXPECT_FALSE(playLayer()->blockerTurnDue);
    ASSERT_TRUE(player_.settle());
    EXPECT_EQ(player_.ended(), host::LevelPlayer::Ended::Won);
}

}  // namespace
