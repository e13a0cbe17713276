#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/virus.h"
#include "engine/base/ref.h"
#include "pieces/candy.h"
#include "pieces/match.h"
#include "pieces/move_bonus.h"
#include "play/flag.h"
#include "play/game_scene.h"
#include "play/game_swap.h"

namespace {

struct IntMember {
    const char* name;
    int* member;
    int dirty;
    int afterReset;
};

struct BoolMember {
    const char* name;
    bool* member;
    bool afterReset;
};

// Members the reset sets, with the value it sets.
const std::vector<IntMember> kResetInts = {
    {"STATE_OF_GAME", &GameScene::STATE_OF_GAME, 3, 0},
    {"stepCount", &GameScene::stepCount, 499, 0},
    {"flag_boom_swaptimes", &Flag::flag_boom_swaptimes, 12, 0},
    {"Flag_En_Check_Crush", &Flag::Flag_En_Check_Crush, 0, -1},
    {"Flag_En_Check_Fall", &Flag::Flag_En_Check_Fall, 2, -1},
    {"FLAG_SWAPCRSUH_OCCUR", &Flag::FLAG_SWAPCRSUH_OCCUR, 2, 0},
    {"num_usr_score", &Flag::num_usr_score, 4321, 0},
    {"num_usr_score_record", &Flag::num_usr_score_record, 4000, 0},
    {"num_usr_brick", &Flag::num_usr_brick, 5, 0},
    {"num_usr_candy0", &Flag::num_usr_candy0, 6, 0},
    {"num_usr_candy1", &Flag::num_usr_candy1, 7, 0},
    {"num_usr_candy2", &Flag::num_usr_candy2, 8, 0},
    {"num_usr_candy3", &Flag::num_usr_candy3, 9, 0},
    {"num_usr_fruit0", &Flag::num_usr_fruit0, 1, 0},
    {"num_usr_fruit1", &Flag::num_usr_fruit1, 2, 0},
    {"num_usr_cream", &Flag::num_usr_cream, 3, 0},
    {"num_usr_king", &Flag::num_usr_king, 4, 0},
    {"num_target_score", &Flag::num_target_score, 9000, 0},
    {"num_target_brick", &Flag::num_target_brick, 10, 0},
    {"num_target_candy0", &Flag::num_target_candy0, 11, 0},
    {"num_target_candy1", &Flag::num_target_candy1, 12, 0},
    {"num_target_candy2", &Flag::num_target_candy2, 13, 0},
    {"num_target_candy3", &Flag::num_target_candy3, 14, 0},
    {"num_target_fruit0", &Flag::num_target_fruit0, 15, 0},
    {"num_target_fruit1", &Flag::num_target_fruit1, 16, 0},
    {"num_target_cream", &Flag::num_target_cream, 17, 0},
    {"num_target_king", &Flag::num_target_king, 18, 0},
};

const std::vector<BoolMember> kResetBools = {
    {"flag_mode_move", &Flag::flag_mode_move, true},
    {"FLAG_TOUCH_SWAP_EN", &Flag::FLAG_TOUCH_SWAP_EN, true},
    {"FLAG_IS_CRUSHING", &Flag::FLAG_IS_CRUSHING, false},
    {"FLAG_OTHERS", &Flag::FLAG_OTHERS, false},
    {"flag_sp_boomming", &Flag::flag_sp_boomming, false},
    {"flag_sp_making", &Flag::flag_sp_making, false},
    {"be_fruit_type", &Flag::be_fruit_type, false},
    {"flag_touch_start", &Flag::flag_touch_start, false},
    {"Virus::FLAG_VIRUS_CRUSH", &Virus::FLAG_VIRUS_CRUSH, false},
    {"Match::flag_match", &Match::flag_match, false},
    {"MoveBonus::flag_movebonus", &MoveBonus::flag_movebonus, false},
    {"BoomMoveable::flag_crush_cat", &BoomMoveable::flag_crush_cat, false},
    // Set by something in flight and cleared at its end: a level left while it
    // flew (paused, then retry or menu) must not hand the flag to the next one.
    {"FLAG_KING_CRUSH_EN", &Flag::FLAG_KING_CRUSH_EN, false},
    {"flag_en_makefall", &Flag::flag_en_makefall, false},
    {"GameSwap::flag_swap", &GameSwap::flag_swap, false},
    {"MoveBonus::is_movebonus_doing", &MoveBonus::is_movebonus_doing, false},
    {"Candy::flag_fruit_flying", &Candy::flag_fruit_flying, false},
};

// Members the reset must leave alone: each is set to a value no reset would
// produce, and must still hold it afterwards.
const std::vector<IntMember> kSurvivingInts = {
    {"GAME_CHARPTER", &GameScene::GAME_CHARPTER, 4, 4},
    {"GAME_LEVEL", &GameScene::GAME_LEVEL, 44, 44},
    {"TIME_OF_FAIL", &Flag::TIME_OF_FAIL, 2, 2},
    {"CURRENT_CHARPTER", &Flag::CURRENT_CHARPTER, 3, 3},
    {"num_usr_movetime", &Flag::num_usr_movetime, 17, 17},
    {"num_target_movetime", &Flag::num_target_movetime, 25, 25},
    {"XX_SIZE", &Flag::XX_SIZE, 6, 6},
};

const std::vector<BoolMember> kSurvivingBools = {
    {"flag_en_music", &Flag::flag_en_music, false},
    {"flag_en_sound", &Flag::flag_en_sound, false},
    {"flag_update_score", &Flag::flag_update_score, true},
    {"flag_update_everymove", &Flag::flag_update_everymove, true},
};

class LevelReset : public ::testing::Test {
protected:
    void SetUp() override {
        Flag::WIN_W = 480;
        Flag::scaleY = 1.2f;
        Flag::beSmallPhone = false;
        cube_ = engine::createWith<Cube>();
        candy_ = engine::createWith<Candy>();
        cube_->retain();
        candy_->retain();
        engine::AutoreleasePool::instance().drain();
    }

    void TearDown() override {
        GameScene::list_Cube.clear();
        BoardEdit::clear();
        Candy::list_CommonCrush.clear();
        for (GameScene::CubeLine& line : GameScene::list_Cube_Rows) line.clear();
        cube_->release();
        candy_->release();
        engine::AutoreleasePool::instance().drain();
    }

    // Fills the board of a level in progress with the one cell and candy.
    void dirtyBoard() {
        GameScene::list_Cube.pushBack(cube_);
        BoardEdit::list(candy_);
        Candy::list_CommonCrush.pushBack(candy_);
        GameScene::list_Cube_Row0.pushBack(cube_);
        GameScene::list_Cube_Row8.pushBack(cube_);
        GameScene::array_cube[2][3] = cube_;
        BoardEdit::setCandy(8, 8, candy_);
        BoardEdit::setBarrier(0, 0, candy_);
        BoardEdit::setBottom(4, 5, cube_);
        GameScene::list_TopCube[5] = cube_;
        GameScene::candyStart = candy_;
        GameScene::candyEnd = candy_;
        GameScene::list_row_col = {engine::Vec2(7, 7)};
    }

    void dirtyFlags() {
        for (const IntMember& m : kResetInts) *m.member = m.dirty;
        for (const BoolMember& m : kResetBools) *m.member = !m.afterReset;
        for (const IntMember& m : kSurvivingInts) *m.member = m.dirty;
        for (const BoolMember& m : kSurvivingBools) *m.member = m.afterReset;
        Flag::userprog = 0.8f;
        Flag::step_left = 0.5f;
        Flag::vec_delta = engine::Vec2(12, -3);
        Flag::list_fruit_points = {75, 79};
        GameScene::list_ice1 = {1, 2, 3};
    }

    // Makes a play layer, which runs the reset, and keeps it until the test ends.
    GameScene* makePlayLayer() {
        GameScene* scene = GameScene::create();
        EXPECT_NE(scene, nullptr);
        return scene;
    }

    Cube* cube_ = nullptr;
    Candy* candy_ = nullptr;
};

TEST_F(LevelReset, SetsTheTurnStateProgressAndGoalsBackToTheStartOfALevel) {
    dirtyFlags();
    makePlayLayer();
    for (const IntMember& m : kResetInts) EXPECT_EQ(*m.member, m.afterReset) << m.name;
    for (const BoolMember& m : kResetBools) EXPECT_EQ(*m.member, m.afterReset) << m.name;
    EXPECT_EQ(Flag::userprog, 0.0f);
    EXPECT_EQ(Flag::step_left, 0.0f);
    EXPECT_EQ(Flag::vec_delta, engine::Vec2(0, 0));
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, KeepsSettingsChapterBudgetAndWhatTheirOwnConsumersClear) {
    dirtyFlags();
    makePlayLayer();
    for (const IntMember& m : kSurvivingInts) EXPECT_EQ(*m.member, m.afterReset) << m.name;
    for (const BoolMember& m : kSurvivingBools) EXPECT_EQ(*m.member, m.afterReset) << m.name;
    EXPECT_EQ(Flag::list_fruit_points, (std::vector<int>{75, 79}));
    EXPECT_EQ(GameScene::list_ice1, (std::vector<int>{1, 2, 3}));
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, EmptiesTheBoardAndReleasesTheListsReferences) {
    dirtyBoard();
    ASSERT_EQ(cube_->refCount(), 1 + 4);   // the test, list_Cube, two line lists, array_bottom
    ASSERT_EQ(candy_->refCount(), 1 + 4);  // the test, list_Candy, the crush queue, array_candy, array_barrier
    makePlayLayer();
    EXPECT_EQ(cube_->refCount(), 1);
    EXPECT_EQ(candy_->refCount(), 1);
    EXPECT_TRUE(GameScene::list_Cube.empty());
    EXPECT_TRUE(GameScene::list_Candy.empty());
    EXPECT_TRUE(Candy::list_CommonCrush.empty());
    for (int row = 0; row < GameScene::kLines; ++row) {
        EXPECT_TRUE(GameScene::list_Cube_Rows[row].empty()) << "line " << row;
        EXPECT_EQ(GameScene::list_TopCube[row], nullptr) << "line " << row;
        for (int col = 0; col < GameScene::kLines; ++col) {
            EXPECT_EQ(GameScene::array_cube[row][col], nullptr);
            EXPECT_EQ(GameScene::array_candy[row][col], nullptr);
            EXPECT_EQ(GameScene::array_barrier[row][col], nullptr);
            EXPECT_EQ(GameScene::array_bottom[row][col], nullptr);
        }
    }
    EXPECT_EQ(GameScene::candyStart, nullptr);
    EXPECT_EQ(GameScene::candyEnd, nullptr);
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, NamedLineListsAreTheLinesOfTheBoard) {
    GameScene::CubeLine* const named[] = {&GameScene::list_Cube_Row0, &GameScene::list_Cube_Row1,
                                          &GameScene::list_Cube_Row2, &GameScene::list_Cube_Row3,
                                          &GameScene::list_Cube_Row4, &GameScene::list_Cube_Row5,
                                          &GameScene::list_Cube_Row6, &GameScene::list_Cube_Row7,
                                          &GameScene::list_Cube_Row8};
    for (int row = 0; row < GameScene::kLines; ++row) EXPECT_EQ(named[row], &GameScene::list_Cube_Rows[row]);
}

TEST_F(LevelReset, RebuildsRowAndColOfEveryCellIndexTopLineFirst) {
    dirtyBoard();
    makePlayLayer();
    ASSERT_EQ(GameScene::list_row_col.size(), 81u);
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(GameScene::list_row_col[k], engine::Vec2(static_cast<float>(k % 9), static_cast<float>(8 - k / 9)))
            << "cell " << k;
    }
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, CellEdgeFollowsTheWindowAndShrinksOnSmallPhones) {
    makePlayLayer();
    EXPECT_FLOAT_EQ(Flag::Len, 479 / 9.5f);
    Flag::beSmallPhone = true;
    makePlayLayer();
    EXPECT_FLOAT_EQ(Flag::Len, 479 / 9.5f * 1.2f);
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, APlayLayerStartsWithNoPendingEndNoTouchAndItsBlockerTurnDue) {
    GameScene* scene = makePlayLayer();
    EXPECT_EQ(scene->pendingEnd, 0);
    EXPECT_EQ(scene->endDelayTicks, 0);
    EXPECT_TRUE(scene->blockerTurnDue);
    EXPECT_FALSE(scene->offerShown);
    EXPECT_FALSE(scene->adsMuted);
    EXPECT_EQ(scene->touchPhase, 0);
    EXPECT_EQ(scene->touchBeganAt, engine::Vec2(0, 0));
    EXPECT_EQ(scene->touchMovedAt, engine::Vec2(0, 0));
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LevelReset, TheDialogHandlesAreCleared) {
    // Any non-null address stands for a shown dialog; the reset never touches it.
    int shown = 0;
    GameScene::dialogTarget = reinterpret_cast<DialogTarget*>(&shown);
    GameScene::dialogPaused = reinterpret_cast<DialogPaused*>(&shown);
    GameScene::dialogSuccess = reinterpret_cast<DialogSuccess*>(&shown);
    GameScene::dialogFail = reinterpret_cast<DialogFail*>(&shown);
    GameScene::dialogGuide = reinterpret_cast<DialogGuide*>(&shown);
    GameScene::dialogRate = reinterpret_cast<DialogRate*>(&shown);
    GameScene::dialogVideo = reinterpret_cast<DialogVideo*>(&shown);
    makePlayLayer();
    EXPECT_EQ(GameScene::dialogTarget, nullptr);
    EXPECT_EQ(GameScene::dialogPaused, nullptr);
    EXPECT_EQ(GameScene::dialogSuccess, nullptr);
    EXPECT_EQ(GameScene::dialogFail, nullptr);
    EXPECT_EQ(GameScene::dialogGuide, nullptr);
    EXPECT_EQ(GameScene::dialogRate, nullptr);
    EXPECT_EQ(GameScene::dialogVideo, nullptr);
    engine::AutoreleasePool::instance().drain();
}

TEST(GameScene, OneTurnScoreIsTheScoreSinceTheLastTurnEnd) {
    Flag::num_usr_score = 2750;
    Flag::num_usr_score_record = 2000;
    EXPECT_EQ(GameScene::getOneTurnScore(), 750);
}

}  // namespace
