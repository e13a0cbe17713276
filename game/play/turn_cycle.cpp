// The turn cycle of the play layer, frame by frame while the game is playing:
// a board change is examined, the board falls until it settles, the turn ends
// and the verdict says what follows.

#include "play/turn_cycle.h"

#include "board/boom_moveable.h"
#include "board/fall.h"
#include "board/virus.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/crush_bomb.h"
#include "pieces/crush_heng_shu.h"
#include "pieces/crush_king.h"
#include "pieces/crush_king_special.h"
#include "pieces/game_swap.h"
#include "pieces/match.h"
#include "pieces/move_bonus.h"
#include "pieces/tools.h"
#include "pieces/verdict.h"
#include "play/reshuffle.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/sound_id.h"
#include "state/swap_outcome.h"

namespace {

constexpr int kFallLogEvery = 100;
constexpr int kTutorialChapter = 1;
constexpr int kLastTutorialLevel = 5;

constexpr int kPraiseGood = 3000;
constexpr int kPraiseExcellent = 6000;
constexpr int kPraiseTopExcellent = 12000;
constexpr float kPraiseRise = 100;
constexpr double kPraiseRiseTime = 0.8;
constexpr double kPraiseRest = 0.2;
constexpr double kPraiseFade = 0.2;

// The first tutorial levels show no hint until the player has touched the board.
bool hintWaitsForFirstTouch() {
    return TurnCycle::GAME_CHARPTER == kTutorialChapter && TurnCycle::GAME_LEVEL <= kLastTutorialLevel &&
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
    if (TurnCycle::layerAnimation) {
        for (const engine::Node* child : TurnCycle::layerAnimation->getChildren()) {
            if (isBlast(child)) return true;
        }
    }
    for (const Candy* candy : TurnCycle::list_Candy) {
        if (candy->isMaking && !candy->isBomming) return true;
    }
    return false;
}

const char* praiseFrame(const int turnScore) {
    if (turnScore < kPraiseExcellent) return "zan_g.png";
    if (turnScore <= kPraiseTopExcellent) return "zan_e.png";
    return "zan_p.png";
}

}  // namespace

void TurnCycle::updatePlaying() {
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

void TurnCycle::tickHintClock() {
    const bool touchable = Flag::FLAG_TOUCH_SWAP_EN;
    if (!Match::flag_match && touchable) ++stepCount;
    if (touchable && stepCount == kHintIdleFrames && !Match::flag_match && !MoveBonus::flag_movebonus &&
        !hintWaitsForFirstTouch()) {
        Match::makeMatch();
    }
}

// A swap that made nothing is played back even when something else asked for a
// check in the same frame; that check then runs on the next frame.
TurnCycle::TurnStep TurnCycle::examineBoardChange() {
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

void TurnCycle::reverseSwap() {
    GameSwap::SwapReverse(candyStart, candyEnd);
    Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kNone;
    const bool otherChange = Flag::FLAG_OTHERS || Flag::FLAG_KING_CRUSH_EN;
    Flag::Flag_En_Check_Crush = otherChange ? CrushCheck::kExamine : CrushCheck::kNothing;
}

// True when the board has settled this frame.
bool TurnCycle::runFallPhase() {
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

void TurnCycle::endTurn() {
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
bool TurnCycle::runBlockersTurn() {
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

void TurnCycle::decide() {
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

void TurnCycle::decideWon() {
    Flag::FLAG_TOUCH_SWAP_EN = false;
    if (!MoveBonus::flag_movebonus && Flag::num_usr_movetime > 0) {
        startMoveBonus();
        return;
    }
    engine::log("Successful Over");
    decideEnd(kEndWon);
}

void TurnCycle::startMoveBonus() {
    const int budget = Flag::num_target_movetime;
    Flag::step_left = budget > 0 ? static_cast<float>(Flag::num_usr_movetime) / static_cast<float>(budget) : 0.0f;
    MoveBonus::make(layerAnimation_2, engine::Vec2(0, 0));
    engine::log("MoveBonus Occur");
}

// The exchanges of a reshuffle end by asking for a check, which restarts the
// cycle. A board that cannot be reshuffled, or stays dead however it is
// reshuffled, would leave the player waiting forever: the level is lost.
void TurnCycle::reshuffle() {
    if (++reshufflesInRow > kMaxFruitlessReshuffles) {
        engine::log("no more match: still no move after %d reshuffles; the level is lost", kMaxFruitlessReshuffles);
    } else if (Reshuffle::flyCandy()) {
        Reshuffle::NoMoreMatch();
        return;
    } else {
        engine::log("no more match: fewer than two free candies to reshuffle; the level is lost");
    }
    Flag::FLAG_TOUCH_SWAP_EN = false;
    decideEnd(kEndLost);
}

void TurnCycle::playOn() {
    reshufflesInRow = 0;
    Flag::FLAG_TOUCH_SWAP_EN = true;
    stepCount = 0;
    blockerTurnDue = true;
    setDoorFlag();
    setTopStraightFlag();
}

int TurnCycle::getOneTurnScore() { return Flag::num_usr_score - Flag::num_usr_score_record; }

void TurnCycle::makePraise() {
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
