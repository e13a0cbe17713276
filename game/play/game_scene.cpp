#include "play/game_scene.h"

#include "board/board_invariant.h"
#include "board/boom_moveable.h"
#include "board/virus.h"
#include "engine/core/node.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "pieces/match.h"
#include "pieces/move_bonus.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/swap_outcome.h"

GameScene* GameScene::create() { return engine::createWith<GameScene>(); }

// Every new play layer starts its level from a clean state; the settings, the
// screen metrics and the chapter and level numbers are left as they are.
GameScene::~GameScene() {
    BoardInvariant::playLayerGone(this);
    // The handles are static and outlive the play layer; a node still held by a
    // static list must not find a freed layer through them.
    engine::Layer** const handles[] = {&layerBottom,    &layerCandy,       &layerBarrier, &layerStick,
                                       &layerAnimation, &layerAnimation_2, &layerPaused};
    for (engine::Layer** handle : handles) {
        if (*handle && (*handle)->getParent() == this) *handle = nullptr;
    }
}

GameScene::GameScene() : TouchInput(static_cast<const engine::Node&>(*this)) {
    resetPlayState();
    resetCellEdge();
    clearBoard();
    resetTurnFlags();
    resetProgressAndGoals();
    resetTurnExtras();
    rebuildRowCol();
    Flag::vec_delta = engine::Vec2(0, 0);
}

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
    // Score and record start equal, which makes getOneTurnScore begin at 0.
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
    // Flag::getUserProg picks its band from the previous value. Left at 1.0, the bar of a new
    // level would be computed in the last band, from 0.9 upwards, and count as three stars at
    // once.
    Flag::userprog = 0;
    // Flag::getStarRate adds up to two stars for this share, so it must not carry over either.
    Flag::step_left = 0;
}

void GameScene::resetTurnExtras() {
    stepCount = 0;
    Match::flag_match = false;
    // While this is set, Flag::getUserProg uses a pace of 1 instead of 4, and the upper bands
    // would fill too fast in normal play.
    MoveBonus::flag_movebonus = false;
    Flag::be_fruit_type = false;
    blockerTurnDue = true;
    Flag::flag_touch_start = false;
    BoomMoveable::flag_crush_cat = false;
}

// Cell index k = 9 x (8 - col) + row, so k runs along the top line first.
void GameScene::rebuildRowCol() {
    // The list is static and the loop appends, so without this a second layer would leave 162
    // entries instead of 81.
    list_row_col.clear();
    for (int col = kLines - 1; col >= 0; --col) {
        for (int row = 0; row < kLines; ++row) {
            // x holds the row and y the column. Entry 11 is (2, 7), the reverse of 9 x (8 - 7) +
            // 2, so the loop order must stay in step with the index formula.
            list_row_col.emplace_back(static_cast<float>(row), static_cast<float>(col));
        }
    }
}

// ===== The state machine =====

void GameScene::update(float) {
    switch (STATE_OF_GAME) {
        case GameState::kIdle: updateIdle(); break;
        case GameState::kPlaying: updatePlaying(); break;
        case GameState::kFailed: updateFailed(); break;
        case GameState::kSucceeded: updateSucceeded(); break;
        case GameState::kPauseRequested: updatePauseRequested(); break;
        default: break;
    }
}

void GameScene::startTurnCycle() {
    scheduleUpdate();
    schedule([this](float dt) { update_sec(dt); }, kEndDelayTick, "GameScene::update_sec");
}
