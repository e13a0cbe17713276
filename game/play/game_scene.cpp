#include "play/game_scene.h"

#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/virus.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "pieces/candy.h"
#include "pieces/match.h"
#include "pieces/move_bonus.h"
#include "play/check_marks.h"
#include "play/flag.h"
#include "play/game_state.h"
#include "play/game_swap.h"
#include "play/swap_outcome.h"

int GameScene::GAME_CHARPTER = 1;
int GameScene::GAME_LEVEL = 1;
int GameScene::STATE_OF_GAME = GameState::kIdle;
engine::Vec2 GameScene::P_Zero{0, 0};

engine::RetainList<Cube> GameScene::list_Cube;
CandyList GameScene::list_Candy;
GameScene::Table<Cube> GameScene::array_cube{};
BoardTable<Candy, GameScene::kLines> GameScene::array_candy;
BoardTable<engine::Sprite, GameScene::kLines> GameScene::array_barrier;
BoardTable<engine::Sprite, GameScene::kLines> GameScene::array_bottom;
std::array<GameScene::CubeLine, GameScene::kLines> GameScene::list_Cube_Rows;
GameScene::CubeLine& GameScene::list_Cube_Row0 = list_Cube_Rows[0];
GameScene::CubeLine& GameScene::list_Cube_Row1 = list_Cube_Rows[1];
GameScene::CubeLine& GameScene::list_Cube_Row2 = list_Cube_Rows[2];
GameScene::CubeLine& GameScene::list_Cube_Row3 = list_Cube_Rows[3];
GameScene::CubeLine& GameScene::list_Cube_Row4 = list_Cube_Rows[4];
GameScene::CubeLine& GameScene::list_Cube_Row5 = list_Cube_Rows[5];
GameScene::CubeLine& GameScene::list_Cube_Row6 = list_Cube_Rows[6];
GameScene::CubeLine& GameScene::list_Cube_Row7 = list_Cube_Rows[7];
GameScene::CubeLine& GameScene::list_Cube_Row8 = list_Cube_Rows[8];
std::array<Cube*, GameScene::kLines> GameScene::list_TopCube{};
std::vector<engine::Vec2> GameScene::list_row_col;

std::vector<int> GameScene::list_brick1;
std::vector<int> GameScene::list_brick2;
std::vector<int> GameScene::list_lock1;
std::vector<int> GameScene::list_lock2;
std::vector<int> GameScene::list_ice1;
std::vector<int> GameScene::list_ice2;
std::vector<int> GameScene::list_cream1;
std::vector<int> GameScene::list_cream2;
std::vector<int> GameScene::list_cream3;
std::vector<int> GameScene::list_cream4;
std::vector<int> GameScene::list_cream5;
std::vector<int> GameScene::list_virus;
std::vector<int> GameScene::list_virus_shooter;
std::vector<int> GameScene::list_cat1;
std::vector<int> GameScene::list_cat2;
std::vector<int> GameScene::list_wx1;
std::vector<int> GameScene::list_wx2;

engine::RetainList<engine::Node> GameScene::listOfRunningNodes;

engine::Layer* GameScene::layerBottom = nullptr;
engine::Layer* GameScene::layerCandy = nullptr;
engine::Layer* GameScene::layerBarrier = nullptr;
engine::Layer* GameScene::layerStick = nullptr;
engine::Layer* GameScene::layerAnimation = nullptr;
engine::Layer* GameScene::layerAnimation_2 = nullptr;
engine::Layer* GameScene::layerPaused = nullptr;

DialogTarget* GameScene::dialogTarget = nullptr;
DialogPaused* GameScene::dialogPaused = nullptr;
DialogSuccess* GameScene::dialogSuccess = nullptr;
DialogFail* GameScene::dialogFail = nullptr;
DialogGuide* GameScene::dialogGuide = nullptr;
DialogRate* GameScene::dialogRate = nullptr;
DialogVideo* GameScene::dialogVideo = nullptr;

engine::ProgressTimer* GameScene::progTimer = nullptr;

int GameScene::fallflag = 0;
int GameScene::stepCount = 0;
Candy* GameScene::candyStart = nullptr;
Candy* GameScene::candyEnd = nullptr;

GameScene* GameScene::create() { return engine::createWith<GameScene>(); }

// Every new play layer starts its level from a clean state; the settings, the
// screen metrics and the chapter and level numbers are left as they are.
GameScene::~GameScene() {
    // The handles are static and outlive the play layer; a node still held by a
    // static list must not find a freed layer through them.
    engine::Layer** const handles[] = {&layerBottom,    &layerCandy,       &layerBarrier, &layerStick,
                                       &layerAnimation, &layerAnimation_2, &layerPaused};
    for (engine::Layer** handle : handles) {
        if (*handle && (*handle)->getParent() == this) *handle = nullptr;
    }
}

GameScene::GameScene() {
    resetPlayState();
    resetCellEdge();
    clearBoard();
    resetTurnFlags();
    resetProgressAndGoals();
    resetTurnExtras();
    rebuildRowCol();
    Flag::vec_delta = engine::Vec2(0, 0);
}

int GameScene::getOneTurnScore() { return Flag::num_usr_score - Flag::num_usr_score_record; }

void GameScene::resetPlayState() {
    Flag::flag_mode_move = true;
    Flag::FLAG_TOUCH_SWAP_EN = true;
    STATE_OF_GAME = GameState::kIdle;
    pendingEnd = kNoEnd;
    endDelayTicks = 0;
    blockerTurnDue = true;
    offerShown = false;
    adsMuted = false;
    touchPhase = 0;
    touchBeganAt = engine::Vec2(0, 0);
    touchMovedAt = engine::Vec2(0, 0);
    dialogTarget = nullptr;
    dialogPaused = nullptr;
    dialogSuccess = nullptr;
    dialogFail = nullptr;
    dialogGuide = nullptr;
    dialogRate = nullptr;
    dialogVideo = nullptr;
    stepCount = 0;
    Flag::flag_boom_swaptimes = 0;
}

void GameScene::resetCellEdge() {
    Flag::Len = (Flag::WIN_W - 1) / 9.5f;
    if (Flag::beSmallPhone) Flag::Len *= Flag::scaleY;
    pendingEnd = kNoEnd;
}

void GameScene::clearBoard() {
    list_Cube.clear();
    BoardEdit::clear();
    for (auto& line : array_cube) line.fill(nullptr);
    for (CubeLine& line : list_Cube_Rows) line.clear();
    list_TopCube.fill(nullptr);
    Candy::list_CommonCrush.clear();
    MoveBonus::list_target.clear();  // a bonus cut short by the level's end keeps its targets
    listOfRunningNodes.clear();  // a level left frozen must not keep its nodes
    candyStart = nullptr;
    candyEnd = nullptr;
}

void GameScene::resetTurnFlags() {
    Flag::FLAG_IS_CRUSHING = false;
    adsMuted = false;
    Flag::Flag_En_Check_Crush = CrushCheck::kNothing;
    Flag::Flag_En_Check_Fall = FallCheck::kNothing;
    Virus::FLAG_VIRUS_CRUSH = false;
    Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kNone;
    Flag::FLAG_OTHERS = false;
    Flag::flag_sp_boomming = false;
    Flag::flag_sp_making = false;
    // Cleared by the end of what set them, which never comes for a level left
    // while it ran (paused, then retry or menu): a fruit in flight would bar
    // every later fruit, a colour bomb would ask for a check of a board not yet laid.
    Flag::FLAG_KING_CRUSH_EN = false;
    Flag::flag_en_makefall = false;
    GameSwap::flag_swap = false;
    MoveBonus::is_movebonus_doing = false;
    Candy::flag_fruit_flying = false;
}

// The move or second budget is left alone: the level reader sets it next.
void GameScene::resetProgressAndGoals() {
    Flag::num_usr_score = 0;
    Flag::num_usr_score_record = 0;
    Flag::num_usr_brick = 0;
    Flag::num_usr_candy0 = 0;
    Flag::num_usr_candy1 = 0;
    Flag::num_usr_candy2 = 0;
    Flag::num_usr_candy3 = 0;
    Flag::num_usr_fruit0 = 0;
    Flag::num_usr_fruit1 = 0;
    Flag::num_usr_cream = 0;
    Flag::num_usr_king = 0;
    Flag::num_target_score = 0;
    Flag::num_target_brick = 0;
    Flag::num_target_candy0 = 0;
    Flag::num_target_candy1 = 0;
    Flag::num_target_candy2 = 0;
    Flag::num_target_candy3 = 0;
    Flag::num_target_fruit0 = 0;
    Flag::num_target_fruit1 = 0;
    Flag::num_target_cream = 0;
    Flag::num_target_king = 0;
    Flag::userprog = 0;
    Flag::step_left = 0;
}

void GameScene::resetTurnExtras() {
    stepCount = 0;
    Match::flag_match = false;
    MoveBonus::flag_movebonus = false;
    Flag::be_fruit_type = false;
    blockerTurnDue = true;
    Flag::flag_touch_start = false;
    BoomMoveable::flag_crush_cat = false;
}

// Cell index k = 9 x (8 - col) + row, so k runs along the top line first.
void GameScene::rebuildRowCol() {
    list_row_col.clear();
    for (int col = kLines - 1; col >= 0; --col) {
        for (int row = 0; row < kLines; ++row) {
            list_row_col.emplace_back(static_cast<float>(row), static_cast<float>(col));
        }
    }
}
