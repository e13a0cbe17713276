// The play layer's per-frame driver: the game state, the turn cycle while
// playing, the end delay, pause and the back key.

#include "board/boom_moveable.h"
#include "board/fall.h"
#include "board/virus.h"
#include "dialogs/dialog_fail.h"
#include "dialogs/dialog_paused.h"
#include "dialogs/dialog_rate.h"
#include "dialogs/dialog_success.h"
#include "dialogs/dialog_video.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/crush_bomb.h"
#include "pieces/crush_heng_shu.h"
#include "pieces/crush_king.h"
#include "pieces/crush_king_special.h"
#include "pieces/match.h"
#include "pieces/move_bonus.h"
#include "pieces/tools.h"
#include "pieces/verdict.h"
#include "play/check_marks.h"
#include "play/flag.h"
#include "play/game_scene.h"
#include "play/game_state.h"
#include "play/game_swap.h"
#include "play/sound_id.h"
#include "play/swap_outcome.h"
#include "services/ad_util.h"
#include "services/data_level.h"

namespace {

// Written on every failure, for the offers after it.
bool flag_rate = false;  // the player already rated the game
bool flag_can = false;   // a reward video can be played

constexpr int kFallLogEvery = 100;
constexpr int kOfferEveryFailures = 3;
constexpr int kTutorialChapter = 1;
constexpr int kLastTutorialLevel = 5;
constexpr int kEndDialogZ = 9;

constexpr int kPraiseGood = 3000;
constexpr int kPraiseExcellent = 6000;
constexpr int kPraiseTopExcellent = 12000;
constexpr float kPraiseRise = 100;
constexpr double kPraiseRiseTime = 0.8;
constexpr double kPraiseRest = 0.2;
constexpr double kPraiseFade = 0.2;

engine::ActionManager& actions() { return *engine::Director::instance().getActionManager(); }

// The first tutorial levels show no hint until the player has touched the board.
bool hintWaitsForFirstTouch() {
    return GameScene::GAME_CHARPTER == kTutorialChapter && GameScene::GAME_LEVEL <= kLastTutorialLevel &&
           !Flag::flag_touch_start;
}

void startFalling() {
    engine::log("Resume!! Fall  Start!");
    Flag::Flag_En_Check_Crush = CrushCheck::kNothing;
    Flag::Flag_En_Check_Fall = FallCheck::kFalling;
}

bool isBlast(const engine::Node* node) {
    return dynamic_cast<const Crush_HengShu*>(node) || dynamic_cast<const Crush_Bomb*>(node) ||
           dynamic_cast<const Crush_King*>(node) || dynamic_cast<const Crush_KingSpecial*>(node);
}

// A blast, a colour bomb or a special still growing belongs to the turn that
// set it off, even when nothing is left to fall: the turn ends after them.
bool boardStillAtWork() {
    if (GameScene::layerAnimation) {
        for (const engine::Node* child : GameScene::layerAnimation->getChildren()) {
            if (isBlast(child)) return true;
        }
    }
    for (const Candy* candy : GameScene::list_Candy) {
        if (candy->isMaking && !candy->isBomming) return true;
    }
    return false;
}

const char* praiseFrame(const int turnScore) {
    if (turnScore < kPraiseExcellent) return "zan_g.png";
    if (turnScore <= kPraiseTopExcellent) return "zan_e.png";
    return "zan_p.png";
}

// The end dialogs lie above any other dialog of the level.
void openDialog(engine::Node* dialog) {
    if (GameScene::layerPaused) GameScene::layerPaused->addChild(dialog, kEndDialogZ);
}

}  // namespace

// ===== Frame by frame =====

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

void GameScene::update_sec(float) {
    if (pendingEnd != kNoEnd) ++endDelayTicks;
}

// The level's end waits for its delay before its dialogs open.
void GameScene::updateIdle() {
    if (pendingEnd == kNoEnd || endDelayTicks < kEndDelayTicks) return;
    STATE_OF_GAME = pendingEnd == kEndWon ? GameState::kSucceeded : GameState::kFailed;
    pendingEnd = kNoEnd;
}

void GameScene::updatePlaying() {
    tickHintClock();
    switch (examineBoardChange()) {
        case TurnStep::EndFrame: return;
        case TurnStep::Fall:
            if (!runFallPhase()) return;
            break;
        case TurnStep::TurnEnd: break;
    }
    endTurn();
}

void GameScene::tickHintClock() {
    const bool touchable = Flag::FLAG_TOUCH_SWAP_EN;
    if (!Match::flag_match && touchable) ++stepCount;
    if (touchable && stepCount == kHintIdleFrames && !Match::flag_match && !MoveBonus::flag_movebonus &&
        !hintWaitsForFirstTouch()) {
        Match::makeMatch();
    }
}

// A swap that made nothing is played back even when something else asked for a
// check in the same frame; that check then runs on the next frame.
GameScene::TurnStep GameScene::examineBoardChange() {
    if (Flag::Flag_En_Check_Crush == CrushCheck::kFallNow) {
        startFalling();
        return TurnStep::Fall;
    }
    if (Flag::Flag_En_Check_Crush == CrushCheck::kExamine) {
        if (Flag::FLAG_SWAPCRSUH_OCCUR == SwapOutcome::kSwapBack) {
            reverseSwap();
            return TurnStep::EndFrame;
        }
        if (Flag::FLAG_SWAPCRSUH_OCCUR == SwapOutcome::kCrushed || Flag::FLAG_KING_CRUSH_EN || Flag::FLAG_OTHERS) {
            Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kNone;
            Flag::FLAG_KING_CRUSH_EN = false;
            Flag::FLAG_OTHERS = false;
            startFalling();
            return TurnStep::Fall;
        }
    }
    if (Flag::Flag_En_Check_Fall == FallCheck::kFalling) return TurnStep::Fall;
    if (Flag::Flag_En_Check_Fall == FallCheck::kSettled) return TurnStep::TurnEnd;
    return TurnStep::EndFrame;
}

void GameScene::reverseSwap() {
    GameSwap::SwapReverse(candyStart, candyEnd);
    Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kNone;
    const bool otherChange = Flag::FLAG_OTHERS || Flag::FLAG_KING_CRUSH_EN;
    Flag::Flag_En_Check_Crush = otherChange ? CrushCheck::kExamine : CrushCheck::kNothing;
}

// True when the board has settled this frame.
bool GameScene::runFallPhase() {
    ++fallflag;
    if (Flag::flag_en_makefall && !Flag::flag_sp_boomming && !Flag::flag_sp_making) {
        makeAllFall();
        if (fallflag % kFallLogEvery == 0) engine::log("make fall ....");
        Flag::flag_en_makefall = false;
    }
    if (Fall::hasFallPossible() || boardStillAtWork()) return false;
    engine::log("make fall end....");
    Flag::Flag_En_Check_Fall = FallCheck::kSettled;
    return true;
}

// ===== The end of a turn =====

void GameScene::endTurn() {
    Flag::Flag_En_Check_Fall = FallCheck::kNothing;
    engine::log("Crush finally over!");
    fallflag = 0;
    makePraise();
    Flag::num_usr_score_record = Flag::num_usr_score;
    if (Candy::makeTimerJudge()) {
        decideEnd(kEndLost);
        return;
    }
    if (runBlockersTurn()) return;
    decide();
}

// Viruses and cats act once per player turn; when they moved, the board is
// checked again and that check's turn end comes back here without them.
bool GameScene::runBlockersTurn() {
    if (!blockerTurnDue) return false;
    blockerTurnDue = false;
    const bool acted = handleVirusMoveable();
    Virus::FLAG_VIRUS_CRUSH = false;
    BoomMoveable::flag_crush_cat = false;
    if (!acted) return false;
    engine::log("handle virus.cat");
    setDoorFlag();
    setTopStraightFlag();
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
    return true;
}

void GameScene::decide() {
    const int verdict = Tools::Checker_GameState();
    engine::log("Game state is :%d", verdict);
    if (verdict == Verdict::kWon) {
        decideWon();
    } else if (verdict == Verdict::kLost) {
        Flag::FLAG_TOUCH_SWAP_EN = false;
        decideEnd(kEndLost);
    } else if (MoveBonus::flag_movebonus) {
        // The bonus is still converting moves: its own end asks for the last check.
    } else if (!Match::hasMatch()) {
        reshuffle();
    } else {
        playOn();
    }
}

void GameScene::decideWon() {
    Flag::FLAG_TOUCH_SWAP_EN = false;
    if (!MoveBonus::flag_movebonus && Flag::num_usr_movetime > 0) {
        startMoveBonus();
        return;
    }
    engine::log("Successful Over");
    decideEnd(kEndWon);
}

void GameScene::startMoveBonus() {
    const int budget = Flag::num_target_movetime;
    Flag::step_left = budget > 0 ? static_cast<float>(Flag::num_usr_movetime) / static_cast<float>(budget) : 0.0f;
    MoveBonus::make(layerAnimation_2, engine::Vec2(0, 0));
    engine::log("MoveBonus Occur");
}

void GameScene::decideEnd(const int outcome) {
    STATE_OF_GAME = GameState::kIdle;
    pendingEnd = outcome;
}

// The exchanges of a reshuffle end by asking for a check, which restarts the
// cycle. A board that cannot be reshuffled, or stays dead however it is
// reshuffled, would leave the player waiting forever: the level is lost.
void GameScene::reshuffle() {
    if (++reshufflesInRow > kMaxFruitlessReshuffles) {
        engine::log("no more match: still no move after %d reshuffles; the level is lost", kMaxFruitlessReshuffles);
    } else if (flyCandy()) {
        NoMoreMatch();
        return;
    } else {
        engine::log("no more match: fewer than two free candies to reshuffle; the level is lost");
    }
    Flag::FLAG_TOUCH_SWAP_EN = false;
    decideEnd(kEndLost);
}

void GameScene::playOn() {
    reshufflesInRow = 0;
    Flag::FLAG_TOUCH_SWAP_EN = true;
    stepCount = 0;
    blockerTurnDue = true;
    setDoorFlag();
    setTopStraightFlag();
}

void GameScene::makePraise() {
    const int turnScore = getOneTurnScore();
    if (turnScore < kPraiseGood) return;
    Flag::playSound(Sound::kPraise);
    engine::Sprite* praise = Flag::getSprite(praiseFrame(turnScore));
    if (!praise || !layerAnimation_2) return;
    praise->setPosition(Flag::WIN_W * 0.5f, Flag::WIN_H * 0.5f);
    layerAnimation_2->addChild(praise);
    praise->runAction(engine::Sequence::create(engine::MoveBy::create(kPraiseRiseTime, engine::Vec2(0, kPraiseRise)),
                                               engine::DelayTime::create(kPraiseRest),
                                               engine::FadeOut::create(kPraiseFade), engine::RemoveSelf::create()));
}

// ===== The ends of a level and the pause =====

void GameScene::updateFailed() {
    ADUtil::level_fail(GAME_CHARPTER, GAME_LEVEL);
    ++Flag::TIME_OF_FAIL;
    Flag::stopMusic();
    flag_rate = DataLevel::getRateState();
    flag_can = DialogVideo::can_Play_Video();
    const bool offerDue = Flag::TIME_OF_FAIL % kOfferEveryFailures == 0 && !offerShown;
    if (offerDue && flag_can) {
        if (!dialogVideo && layerPaused) {
            dialogVideo = DialogVideo::make();
            layerPaused->addChild(dialogVideo);
        }
        offerShown = true;
        adsMuted = true;
    } else if (offerDue && !flag_rate && Flag::flag_mode_move) {
        if (!dialogRate && layerPaused) {
            dialogRate = DialogRate::make();
            layerPaused->addChild(dialogRate);
            offerShown = true;
        }
    } else {
        if (!adsMuted) Flag::flag_has_native = ADUtil::ad_on_fail();
        if (!dialogFail) {
            engine::log("Game failed");
            dialogFail = DialogFail::make();
            openDialog(dialogFail);
        }
    }
    STATE_OF_GAME = GameState::kIdle;
}

void GameScene::updateSucceeded() {
    ADUtil::level_win(GAME_CHARPTER, GAME_LEVEL);
    Flag::stopMusic();
    Flag::flag_has_native = ADUtil::ad_on_win();
    if (!dialogSuccess) {
        engine::log("Game Successd");
        dialogSuccess = DialogSuccess::make();
        openDialog(dialogSuccess);
    }
    // Booked in this frame: the dialog's buttons answer touches of later frames only.
    DataLevel::setDataForSuccess();
    STATE_OF_GAME = GameState::kIdle;
}

// Another dialog already up keeps play going; otherwise the board freezes under the pause dialog.
void GameScene::updatePauseRequested() {
    engine::log("STATE_OF_PAUSED");
    STATE_OF_GAME = GameState::kIdle;
    if (layerPaused && layerPaused->getChildrenCount() > 0) {
        STATE_OF_GAME = GameState::kPlaying;
        return;
    }
    if (!adsMuted) Flag::flag_has_native = ADUtil::ad_on_paused_X();
    if (!dialogPaused && layerPaused) {
        constexpr int kPauseDialogZ = 9;
        dialogPaused = DialogPaused::make();
        layerPaused->addChild(dialogPaused, kPauseDialogZ);
        _pause();
    }
}

void GameScene::_pause() {
    listOfRunningNodes = actions().pauseAllRunningActions();
    if (!dialogPaused) return;
    // The pause dialog itself keeps animating; only the board stays frozen.
    for (engine::Node* node : DialogPaused::animatedNodes()) {
        actions().resumeTarget(node);
        listOfRunningNodes.eraseObject(node);
    }
}

void GameScene::_resume() {
    ADUtil::native_hide();
    actions().resumeTargets(listOfRunningNodes);
    listOfRunningNodes.clear();
}

void GameScene::onBackKey() {
    engine::log("BACK CLICKED");
    Flag::playSound(Sound::kButton);
    if (MoveBonus::flag_movebonus) return;
    if (STATE_OF_GAME == GameState::kPlaying) STATE_OF_GAME = GameState::kPauseRequested;
    if (!dialogPaused || DialogPaused::flag_moving) return;
    engine::log("On Back Pressed-3");
    if (Flag::flag_has_native) {
        dialogPaused->closeAtOnce();
    } else {
        dialogPaused->Move_back(DialogPaused::bg);
    }
}

void GameScene::startTurnCycle() {
    scheduleUpdate();
    schedule([this](float dt) { update_sec(dt); }, kEndDelayTick, "GameScene::update_sec");
}
