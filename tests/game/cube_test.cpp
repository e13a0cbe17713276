/*
 * Checks how a board cell behaves in a real opened level: its look, its boom timer, when it takes
 * a falling candy, the swap it suggests and what a blast does to its piece. The base fixture opens
 * the level, tests change public fields of cells and candies directly, and time passes only when
 * the director is stepped. Game state and flags are static, so tests that expect a flag to change
 * first set it to the opposite value. Tests that need a special layout paint it over the opened
 * board, while the stick from the level stays in place.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "common/board_fixture.h"
#include "engine/core/director.h"
#include "pieces/candy.h"
#include "pieces/match.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

using gametest::LevelText;

class CubeTest : public gametest::PlayStage {
protected:
    // The base set-up runs first, then the level text is written, and only then is the level
    // opened, so that the stick is on the board. The text comes out as "(40)()", with cell 40 in
    // the first group and the second left empty.
    void SetUp() override {
        PlayStage::SetUp();
        writeLevel(2, 1, LevelText().stick("(" + std::to_string(kStickedCell) + ")()"));
        open(2, 1);
    }

    // The game state is static and some tests switch it to playing, so it goes back to idle before
    // the base takes the stage down.
    void TearDown() override {
        GameScene::STATE_OF_GAME = GameState::kIdle;
        PlayStage::TearDown();
    }

    // Replaces every piece by the board fixture `grid`.
    static void paint(const std::string& grid) {
        // Both calls below report through this string, which becomes the failure message. A failed
        // ASSERT returns from paint alone, so the calling test carries on with the board as it
        // then is.
        std::string error;
        const std::optional<host::BoardFixture> fixture = host::BoardFixture::parse(grid, error);
        ASSERT_TRUE(fixture) << error;
        ASSERT_TRUE(fixture->applyToBoard(error)) << error;
    }

    // A stick on the right edge of cell 40 (row 4, col 4), between it and cell 41.
    static constexpr int kStickedCell = 40;
};

TEST_F(CubeTest, CellsAlternateShadesAndSpanOneCell) {
    ASSERT_NE(cell(0)->getTexture(), nullptr);
    ASSERT_NE(cell(1)->getTexture(), nullptr);
    EXPECT_EQ(cell(0)->getTexture()->getPath(), "cube1.png");
    EXPECT_EQ(cell(1)->getTexture()->getPath(), "cube2.png");
    // The scale stretches the shade picture to the width of one cell, whatever the picture's own
    // size.
    EXPECT_NEAR(cell(1)->getScale(), Flag::Len / gametest::kShadeSize, 1e-5f);
    EXPECT_TRUE(cell(1)->getTexture()->isAliased());
    EXPECT_EQ(cell(1)->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(cell(1)->isScheduled("update_sec"));
}

TEST_F(CubeTest, ACrushedCellBoomsFor31TicksWhilePlaying) {
    Cube* cube = cell(40);
    cube->isBooming = true;
    // Sixty frames are a full second, over three times the length of a boom, so a tick that
    // ignored the game state would have ended it here.
    engine::Director::instance().step(60);  // not playing: the tick waits
    EXPECT_TRUE(cube->isBooming);
    EXPECT_EQ(cube->boomCount, 0);

    GameScene::STATE_OF_GAME = GameState::kPlaying;
    // Cleared first, so that the falling request checked at the end must come from the boom's end.
    Flag::Flag_En_Check_Fall = FallCheck::kNothing;
    const double start = engine::Director::instance().getTotalTime();
    // The one-second limit ends the loop even if the boom never does; the checks below then fail
    // instead of the test hanging.
    while (cube->isBooming && engine::Director::instance().getTotalTime() - start < 1) {
        engine::Director::instance().step(1);
    }
    const double booming = engine::Director::instance().getTotalTime() - start;
    EXPECT_FALSE(cube->isBooming);
    EXPECT_GE(booming, 0.30);
    EXPECT_LE(booming, 0.33);
    // The count is back at zero, so the next boom of this cell runs its full length.
    EXPECT_EQ(cube->boomCount, 0);
    EXPECT_EQ(Flag::Flag_En_Check_Fall, FallCheck::kFalling);
}

// The game is not set to playing here, so the ticking count stands still and the boom must end
// through the delay that resetboomming starts.
TEST_F(CubeTest, ResetBoomingEndsItAfterThreeTenths) {
    Cube* cube = cell(40);
    cube->isBooming = true;
    Flag::Flag_En_Check_Fall = FallCheck::kNothing;
    cube->resetboomming();
    // At sixty frames a second, 17 frames are about 0.283 s and two more make about 0.317 s, one
    // on each side of 0.3 s.
    engine::Director::instance().step(17);
    EXPECT_TRUE(cube->isBooming);
    engine::Director::instance().step(2);
    EXPECT_FALSE(cube->isBooming);
    EXPECT_EQ(Flag::Flag_En_Check_Fall, FallCheck::kFalling);
}

// Each step changes one condition and keeps the others favourable, so each answer has a single
// cause. The cell must be marked empty, its candy must be moving, and it must be visible and not
// booming.
TEST_F(CubeTest, AvailabilityForAFallingCandy) {
    Cube* cube = cell(40);
    Candy* candy = candyAt(40);
    EXPECT_FALSE(cube->isAvailable()) << "a still candy holds the cell";
    BoardEdit::setEmpty(cube, true);
    EXPECT_FALSE(cube->isAvailable()) << "its candy has not started to leave";
    candy->moveState = 1;
    EXPECT_TRUE(cube->isAvailable()) << "its candy is on its way out";
    cube->isBooming = true;
    EXPECT_FALSE(cube->isAvailable()) << "a booming cell refuses candies";
    cube->isBooming = false;
    cube->setVisible(false);
    EXPECT_FALSE(cube->isAvailable()) << "a hidden cell does not exist";
}

TEST_F(CubeTest, TheSetUpLeavesCellsMarkedAsHoldingTheirCandy) {
    for (int k = 0; k < 81; ++k) {
        ASSERT_EQ(cell(k)->hasWhat, Cube::kCandy) << k;
        ASSERT_FALSE(cell(k)->isEmpty) << k;
        ASSERT_EQ(cell(k)->getCandy(), candyAt(k)) << k;
    }
    EXPECT_TRUE(cell(3)->hasCandy());
    EXPECT_FALSE(cell(3)->hasIce());
    EXPECT_FALSE(cell(3)->hasLock());
    EXPECT_FALSE(cell(3)->hasBarrier());
    // The loop above found a candy in this cell; setting the covered mark alone is enough to make
    // getCandy answer null.
    cell(3)->covered = true;
    EXPECT_EQ(cell(3)->getCandy(), nullptr);
}

// Cells are numbered row * 9 + column, in the reading order of the grid text, so 49 is row 5,
// column 4, right below cell 40.
struct MatchCase {
    const char* name;
    const char* grid;
    int cell;              // the cell asked
    int partner;           // the cell whose candy it answers, -1 for none
    bool boardHasMove;     // Match::hasMatch over the whole board
    int coveredCell = -1;  // a cell whose candy lies under a blocker
};

// Boards are empty but for a few pieces around cell 40 (row 4, col 4); a stick
// separates cell 40 from cell 41 on its right.
const MatchCase kMatchCases[] = {
    {"a king pairs with a common candy",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . . . K . . . .\n. . . . G . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, 49, true},
    {"a king beside a fruit only has no move",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . . . K . . . .\n. . . . F0 . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false},
    {"a king skips a fruit for a later neighbour",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . . R K . . . .\n. . . . F0 . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, 39, true},
    {"a king never pairs with the wx piece",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . W . . . .\n"
     ". . . . K . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false},
    {"a king answers its first partner even when it is covered",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . G . . . .\n"
     ". . Y Y K . . . .\n. . . . Y . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false, 31},
    {"two specials side by side",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . . . Rh . . . .\n. . . . Yb . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, 49, true},
    {"a striped candy beside a common one",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . . . Rh . . . .\n. . . . Y . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false},
    {"a pair on the left and a partner below",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . G G R . . . .\n. . . . G . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, 49, true},
    {"a pair above and below and a partner on the left",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . Y . . . .\n"
     ". . . Y R . . . .\n. . . . Y . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, 39, true},
    {"the partner behind a stick does not count",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . G G R G . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false},
    {"a pair holding the wx piece does not count",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . W W R . . . .\n. . . . G . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false},
    {"fruit never line up",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . F0 F0 R . . . .\n. . . . F0 . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false},
    {"the pair's colour must differ from the candy's",
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
     ". . G G G . . . .\n. . . . G . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     40, -1, false},
};

// Inherits the level with the stick, which the case of the partner behind a stick relies on:
// without it, the green in cell 41 would complete the pair in 38 and 39.
class CubeMatch : public CubeTest, public ::testing::WithParamInterface<MatchCase> {};

// With greens in 38, 39 and 49 and a red in 40, swapping 40 with 49 lines up three greens in row
// 4, so cell 40 answers the candy of 49.
TEST_P(CubeMatch, FindsTheSwapThatWouldCrush) {
    const MatchCase& c = GetParam();
    paint(c.grid);
    // Marked after painting, since the mark belongs to the board just laid out. In the one case
    // that uses it, the king meets the covered green in 31 before the yellows in 39 and 49 and
    // answers null instead of looking further.
    if (c.coveredCell >= 0) cell(c.coveredCell)->covered = true;
    const Candy* partner = cell(c.cell)->hasMatch();
    EXPECT_EQ(partner, c.partner < 0 ? nullptr : candyAt(c.partner));
    EXPECT_EQ(Match::hasMatch(), c.boardHasMove);
}

INSTANTIATE_TEST_SUITE_P(Boards, CubeMatch, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. "two specials side by side" becomes
                             // "two_specials_side_by_side".
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Distance is rows plus columns apart: 50 is 1 + 1 and 42 is 0 + 2, so they tie and keep their
// input order. Cell 50 comes before 31 in the input but after it in the result, and the centre,
// though passed in, is dropped.
TEST_F(CubeTest, DiamondRingsLeaveTheCentreOut) {
    engine::RetainList<Cube> cells;
    for (const int k : {40, 50, 31, 41, 42, 0}) cells.pushBack(cell(k));
    const std::vector<Cube*> rings = Cube::getLingXingList(cell(40), cells).snapshot();
    // Distance 1: 31, 41 (input order); distance 2: 50, 42; distance 8: 0.
    const std::vector<Cube*> expected = {cell(31), cell(41), cell(50), cell(42), cell(0)};
    EXPECT_EQ(rings, expected);
}

TEST_F(CubeTest, ABlastLeavesFruitAndWxPiecesStanding) {
    paint(
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . F0 W G . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .");
    // Lowered first and checked before the common candy is hit, so it must be the fruit or the wx
    // piece that raised it.
    Flag::flag_update_target = false;
    cell(39)->setCrush();
    cell(40)->setCrush();
    EXPECT_EQ(candyAt(39)->type, Candy::kFruit0);
    EXPECT_EQ(candyAt(40)->type, Candy::kWx);
    EXPECT_TRUE(Flag::flag_update_target);
    EXPECT_FALSE(cell(39)->isBooming);
    EXPECT_FALSE(cell(40)->isBooming);
    // Kept only to compare addresses; it is not dereferenced after the crush, which may release
    // the candy.
    const Candy* common = candyAt(41);
    cell(41)->setCrush();
    EXPECT_NE(candyAt(41), common);
    EXPECT_TRUE(cell(41)->isBooming);
}

// Two wx pieces get the same hit and differ only in the covered mark on cell 41, so the mark alone
// decides which one is crushed.
TEST_F(CubeTest, AHitOnTheWxMarkCrushesTheWxPieceUnlessCovered) {
    paint(
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . W W . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .");
    Candy* shielded = candyAt(41);
    cell(41)->covered = true;
    cell(41)->setBarrierCrush();
    EXPECT_FALSE(shielded->isBomming);
    // Fetched before the hit, because the crush takes the piece out of the scene, as its null
    // parent shows.
    Candy* exposed = candyAt(40);
    cell(40)->setBarrierCrush();
    EXPECT_TRUE(log().contains("wenxiang....crush"));
    EXPECT_TRUE(exposed->isBomming);
    EXPECT_EQ(exposed->getParent(), nullptr);
}

}  // namespace
