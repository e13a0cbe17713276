#include "pieces/crush_king.h"

#include <array>

#include "board/cube.h"
#include "engine/core/actions.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/king_blast.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

constexpr int kKingInFront = 2;

// By colour code 0 green .. 4 blue.
constexpr std::array<const char*, 5> kTargetEffects = {
    "csb_effect1/effect_same_exp_green.csb",  "csb_effect1/effect_same_exp_red.csb",
    "csb_effect1/effect_same_exp_yellow.csb", "csb_effect1/effect_same_exp_purple.csb",
    "csb_effect1/effect_same_exp_blue.csb",
};

// The target's swell and shrink before it goes.
constexpr double kSwell = 0.1;
constexpr float kSwellScale = 1.2f;
constexpr double kShrink = 0.1;
constexpr float kShrinkScale = 0.3f;
constexpr double kFadeDelay = 0.1;
constexpr double kFade = 0.1;

const char* targetEffectOf(const int colour) {
    const bool known = colour >= Candy::kGreen && colour <= Candy::kBlue;
    return kTargetEffects[static_cast<std::size_t>(known ? colour : Candy::kGreen)];
}

// Still, not leaving, and still one of the board's pieces.
bool isFree(const Candy* candy) { return Candy::isNormal(candy) && PlayState::list_Candy.contains(candy); }

engine::FiniteTimeAction* swellAndShrink(const Candy& candy) {
    return engine::Sequence::create(engine::ScaleTo::create(kSwell, kSwellScale * candy.baseScale),
                                    engine::ScaleTo::create(kShrink, kShrinkScale * candy.baseScale));
}

}  // namespace

Crush_King* Crush_King::create() { return engine::createWith<Crush_King>(); }

Crush_King* Crush_King::make(engine::Node* parent, Candy* king, Candy* target) {
    if (!parent || !king || !target) return nullptr;
    Flag::playSound(Sound::kKing);
    Crush_King* blast = create();
    if (!blast) return nullptr;
    parent->addChild(blast);
    blast->start(king, target);
    return blast;
}

// The king is taken out of every other crush at once, so it goes off once.
void Crush_King::start(Candy* king, Candy* target) {
    frames_ = 0;
    targets_ = getCrushList(king, target);
    king_ = king;
    kingPosition_ = king->getPosition();
    colour_ = target->color;
    origin_ = king->getCube();
    king->isBomming = true;
    king->setLocalZOrder(kKingInFront);
    makeKingStartBoom(kingPosition_);
    scheduleUpdate();
}

engine::RetainList<Candy> Crush_King::getCrushList(const Candy* king, const Candy* target) {
    engine::RetainList<Candy> targets;
    if (!target) return targets;
    for (Candy* candy : king_blast::colourTargets(target->color)) {
        if (candy == king) continue;
        candy->isReadyCrush = true;
        targets.pushBack(candy);
    }
    return targets;
}

void Crush_King::makeKingStartBoom(const engine::Vec2 position) {
    const engine::RefPtr<Crush_King> self(this);
    king_blast::playEffect(king_blast::kOpeningEffect, position, kOpeningScale, [self] { self->onStartActionOver(); });
}

void Crush_King::onStartActionOver() {
    engine::log("------------------------------------------onStartActionOver!");
    running_ = true;
    frames_ = 0;
}

void Crush_King::update(float) {
    if (PlayState::STATE_OF_GAME != GameState::kPlaying) return;
    ++frames_;
    if (!running_) return;
    if (frames_ % kTargetEvery == 0 && !targets_.empty()) setOffNext();
    if (targets_.empty() && frames_ >= kTailFrames) finish();
}

// A target that has started moving or was taken by something else is passed over.
void Crush_King::setOffNext() {
    const engine::RefPtr<Candy> candy(targets_.front());
    if (isFree(candy.get())) playTargetCandyAction(candy.get());
    targets_.eraseAt(0);
    frames_ = 0;
}

void Crush_King::playTargetCandyAction(Candy* candy) {
    candy->isReadyCrush = true;
    inFlight_.pushBack(candy);
    const engine::RefPtr<Crush_King> self(this);
    const engine::RefPtr<Candy> held(candy);
    king_blast::playEffect(targetEffectOf(candy->color), candy->getPosition(), kTargetEffectScale,
                           [self, held] { self->onTargetActionOver(held.get()); });
    candy->doJumpScaleAction();
}

// The locked candy keeps its place and size; only its lock takes the hit.
void Crush_King::onTargetActionOver(Candy* candy) {
    if (!inFlight_.contains(candy)) return;  // settled when the king finished
    if (!isFree(candy)) {
        inFlight_.eraseObject(candy);
        return;
    }
    engine::log("candy is non-nulll.");
    candy->stopAllActions();  // the swell takes over from the jump
    // Held for its crush again: a landing bounce that ended since it was set off
    // let go of it, and a fall during the swell would have it crushed halfway
    // between two cells, the one it was sent to reserved for ever.
    candy->isReadyCrush = true;
    const engine::RefPtr<Crush_King> self(this);
    const engine::RefPtr<Candy> held(candy);
    if (candy->isLocked) {
        candy->runAction(engine::Sequence::create(swellAndShrink(*candy), engine::CallFunc::create([self, held] {
                                                      held->setScale(held->baseScale);
                                                      self->crushTarget(held.get());
                                                  })));
        return;
    }
    candy->runAction(engine::Spawn::create(
        swellAndShrink(*candy),
        engine::Sequence::create(engine::DelayTime::create(kFadeDelay), engine::FadeOut::create(kFade),
                                 engine::CallFunc::create([self, held] { self->crushTarget(held.get()); }))));
}

void Crush_King::crushTarget(Candy* candy) {
    if (!inFlight_.eraseObject(candy)) return;
    if (!candy->isLocked) Flag::playSound(Sound::kMatch);
    Candy::doCrush(candy);
}

// A target whose flash outlasts the king's tail goes now, so the king never
// hands the board back with its colour half cleared. A target that is no longer
// free (another colour bomb broke its lock and it fell, or it is going off) is
// only let go: stopping its actions would halt a fall halfway, the candy left
// moving for ever over a cell it reserved and never reaches.
void Crush_King::settleTargetsInFlight() {
    const engine::RetainList<Candy> pending = inFlight_;
    for (Candy* candy : pending) {
        if (!isFree(candy)) {
            inFlight_.eraseObject(candy);
            continue;
        }
        candy->stopAllActions();
        candy->setScale(candy->baseScale);
        crushTarget(candy);
    }
}

// The first colour bomb or blast to end lets the falls go on.
void Crush_King::finish() {
    running_ = false;
    settleTargetsInFlight();
    takeKingOff();
    ++Flag::num_usr_king;
    Flag::flag_update_target = true;
    Flag::flag_sp_boomming = false;
    removeFromParent();
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
}

// The king shows the cleared colour's crush as it leaves.
void Crush_King::takeKingOff() {
    const engine::RefPtr<Candy> king = std::move(king_);
    if (king) king_blast::takeKingOff(*king, colour_, kingPosition_, origin_);
}
