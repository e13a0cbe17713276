#include "pieces/crush_king_special.h"

#include "board/cube.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/king_blast.h"
#include "pieces/tools.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"
#include "state/sound_id.h"

Crush_KingSpecial* Crush_KingSpecial::sp = nullptr;
engine::RetainList<Candy> Crush_KingSpecial::listCrushCandy;
int Crush_KingSpecial::typeSwap = Candy::kBomb;
int Crush_KingSpecial::size_left = 0;
int Crush_KingSpecial::num_making = 0;
int Crush_KingSpecial::CNT = 0;
bool Crush_KingSpecial::flag_startX = false;
int Crush_KingSpecial::flag_start_crush = 0;
bool Crush_KingSpecial::FLAG_KINGSPECIAL_CRUSH_OVER = false;

namespace {

constexpr int kKingInFront = 2;
constexpr int kChanging = 0;
constexpr int kSettingOff = 1;
constexpr int kDone = 2;

constexpr const char* kChangeEffect = "csb_effect1/effect_hecheng.csb";

bool isOnBoard(const Candy* candy) { return PlayState::list_Candy.contains(candy); }

// Striped of either direction, drawn for each candy; a bomb stays a bomb.
int changedType(const int swapped, const int draw) {
    if (swapped == Candy::kBomb) return Candy::kBomb;
    return draw % 2 == 0 ? Candy::kStripedHeng : Candy::kStripedShu;
}

}  // namespace

void Crush_KingSpecial::resetStatics() {
    sp = nullptr;
    listCrushCandy.clear();
    typeSwap = Candy::kBomb;
    size_left = 0;
    num_making = 0;
    CNT = 0;
    flag_startX = false;
    flag_start_crush = kChanging;
    FLAG_KINGSPECIAL_CRUSH_OVER = false;
}

Crush_KingSpecial* Crush_KingSpecial::create() {
    if (sp) sp->giveWay();
    resetStatics();
    return engine::createWith<Crush_KingSpecial>();
}

Crush_KingSpecial* Crush_KingSpecial::make(engine::Node* parent, Candy* king, Candy* special) {
    if (!parent || !king || !special) return nullptr;
    Flag::playSound(Sound::kKing);
    Crush_KingSpecial* blast = create();
    if (!blast) return nullptr;
    sp = blast;
    parent->addChild(blast);
    blast->start(king, special);
    return blast;
}

// Its progress is in the statics; they must not outlive it.
Crush_KingSpecial::~Crush_KingSpecial() {
    if (isCurrent()) resetStatics();
}

void Crush_KingSpecial::start(Candy* king, Candy* special) {
    CNT = 0;
    listCrushCandy = getCrushList(king, special);
    size_left = static_cast<int>(listCrushCandy.size());
    king_ = king;
    king->isBomming = true;
    typeSwap = special->type;
    colour_ = special->color;
    origin_ = king->getCube();
    king->setLocalZOrder(kKingInFront);
    makeKingStartBoomX(king->getPosition());
    scheduleUpdate();
}

engine::RetainList<Candy> Crush_KingSpecial::getCrushList(const Candy* king, const Candy* special) {
    engine::RetainList<Candy> candies;
    if (!special) return candies;
    for (Candy* candy : king_blast::colourTargets(special->color)) {
        if (candy != king && !candies.contains(candy)) candies.pushBack(candy);
    }
    return candies;
}

void Crush_KingSpecial::makeKingStartBoomX(const engine::Vec2 position) {
    const engine::RefPtr<Crush_KingSpecial> self(this);
    king_blast::playEffect(king_blast::kOpeningEffect, position, kOpeningScale, [self] { self->onStartActionOver(); });
}

// With nothing to change, setting off is over before it begins.
void Crush_KingSpecial::onStartActionOver() {
    if (!isCurrent()) return;
    engine::log("------------------------------------------Crush_KingSpecial onStartActionOver!");
    flag_startX = true;
    removeKingCandy();
    if (size_left == 0) flag_start_crush = kDone;
}

// The king shows the colour's crush as it vanishes.
void Crush_KingSpecial::removeKingCandy() {
    const engine::RefPtr<Candy> king = std::move(king_);
    if (king) king_blast::takeKingOff(*king, colour_, king->getPosition(), origin_);
}

void Crush_KingSpecial::update(float) {
    if (PlayState::STATE_OF_GAME != GameState::kPlaying || !isCurrent()) return;
    ++CNT;
    if (!flag_startX) return;
    if (CNT % kChangeEvery == 0 && made_ < static_cast<int>(listCrushCandy.size())) changeNext();
    if (CNT % kSetOffEvery == 0 && flag_start_crush == kSettingOff) setOffOne();
    if (flag_start_crush == kDone) finish();
}

void Crush_KingSpecial::changeNext() {
    playMakingSpecialAction(listCrushCandy.at(static_cast<std::size_t>(made_)));
    ++made_;
    CNT = 0;
}

// The change effect plays and is counted even for a candy that is no longer free.
void Crush_KingSpecial::playMakingSpecialAction(Candy* candy) {
    const engine::RefPtr<Crush_KingSpecial> self(this);
    const engine::RefPtr<Candy> held(candy);
    king_blast::playEffect(kChangeEffect, candy->getPosition(), kChangeEffectScale,
                           [self, held] { self->onMakingActionOver(held.get()); });
    if (!candy->isNormal()) return;
    candy->setScale(kShrunkScale);
    Turn2Special(candy);
}

void Crush_KingSpecial::onMakingActionOver(Candy*) {
    if (!isCurrent()) return;
    ++num_making;
    if (num_making < size_left || flag_start_crush != kChanging) return;
    CNT = 0;
    flag_start_crush = kSettingOff;
}

void Crush_KingSpecial::Turn2Special(Candy* candy) {
    const int draw = Tools::getRandom(10);
    if (!Candy::isNormal(candy)) return;
    // Only common candies change: a special keeps its kind and a timer bomb its countdown.
    if (candy->type == Candy::kCommon) {
        candy->type = changedType(typeSwap, draw);
        candy->setSpriteFrame(Candy::getRes(candy->color, candy->type));
    }
    candy->addGrownAction();
}

// A random candy of the list goes off; one on the move waits for a later pick,
// one already gone (crushed, or taken off the board) is only dropped.
void Crush_KingSpecial::setOffOne() {
    if (listCrushCandy.empty()) {
        flag_start_crush = kDone;
        return;
    }
    const auto index = static_cast<std::size_t>(Tools::getRandom(static_cast<int>(listCrushCandy.size())));
    const engine::RefPtr<Candy> candy(listCrushCandy.at(index));
    const bool gone = candy->isBomming || !isOnBoard(candy.get());
    if (gone) {
        listCrushCandy.eraseAt(index);
    } else if (candy->isNormal()) {
        listCrushCandy.eraseAt(index);
        Candy::doCrush(candy.get());
    }
    if (listCrushCandy.empty()) flag_start_crush = kDone;
}

// Lets the falls go on even while the blasts it set off still run.
void Crush_KingSpecial::finish() {
    flag_startX = false;
    Flag::flag_sp_boomming = false;
    FLAG_KINGSPECIAL_CRUSH_OVER = true;
    sp = nullptr;
    removeFromParent();
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
    engine::log("King Special Over!!!!!");
}

// A new one takes over: this one stops, and its king goes if it is still there.
void Crush_KingSpecial::giveWay() {
    removeKingCandy();
    sp = nullptr;
    removeFromParent();
}
