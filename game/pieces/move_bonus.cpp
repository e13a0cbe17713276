#include "pieces/move_bonus.h"

#include <algorithm>
#include <vector>

#include "board/cube.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/services/log.h"
#include "pieces/blast_wave.h"
#include "pieces/candy.h"
#include "pieces/tools.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

constexpr float kSeedScale = 0.1f;  // a turned candy shrinks to this and grows back

bool isBonusCandidate(const Candy* candy) {
    if (!candy || candy->type != Candy::kCommon) return false;
    const Cube* cube = candy->getCube();
    return cube && !cube->covered;
}

// One target per move left; on timed levels one per started five seconds.
int targetsWanted() {
    const int left = Flag::num_usr_movetime;
    if (Flag::flag_mode_move) return left;
    return (left + MoveBonus::kSecondsPerTarget - 1) / MoveBonus::kSecondsPerTarget;
}

// `count` distinct candidates, drawn at random from the board. The game's random
// source reseeds itself on every draw and may circle among a few values, so
// after enough draws the rest are taken in board order.
std::vector<Candy*> drawCommonCandies(const std::vector<Candy*>& board, const std::size_t count) {
    std::vector<Candy*> taken;
    const std::size_t maxDraws = board.size() * MoveBonus::kDrawsPerCandy;
    const auto isNew = [&taken](const Candy* candy) {
        return isBonusCandidate(candy) && std::find(taken.begin(), taken.end(), candy) == taken.end();
    };
    for (std::size_t draw = 0; taken.size() < count && draw < maxDraws; ++draw) {
        Candy* candy = board[static_cast<std::size_t>(Tools::getRandom(static_cast<int>(board.size())))];
        if (isNew(candy)) taken.push_back(candy);
    }
    for (Candy* candy : board) {
        if (taken.size() == count) break;
        if (isNew(candy)) taken.push_back(candy);
    }
    return taken;
}

// The specials already on the board, in cell order.
std::vector<Candy*> specialsOnBoard() {
    std::vector<Candy*> specials;
    for (const Cube* cube : PlayState::list_Cube) {
        Candy* candy = PlayState::array_candy[cube->row][cube->col];
        if (Candy::isSpecialCandy(candy) && PlayState::list_Candy.contains(candy)) specials.push_back(candy);
    }
    return specials;
}

// The turn cycle has settled the board: nothing falls, blasts or breaks, and
// no check is asked for, so no match can make another special.
bool boardAtRest() {
    if (Flag::Flag_En_Check_Fall != FallCheck::kNothing || Flag::Flag_En_Check_Crush != CrushCheck::kNothing ||
        Flag::FLAG_OTHERS || Flag::FLAG_KING_CRUSH_EN) {
        return false;
    }
    if (BlastWave::blastsRunning() > 0 || Candy::hasMoving()) return false;
    for (const Cube* cube : PlayState::list_Cube) {
        if (cube->isBooming) return false;
    }
    return true;
}

bool isGone(const Candy* candy) { return !candy->getParent() || !PlayState::list_Candy.contains(candy); }

// A king goes off against the colour of a free candy drawn from the board.
// With none free it waits for the board to bring one, unless nothing will come.
bool armKing(Candy& king) {
    std::vector<const Candy*> free;
    for (const Candy* candy : PlayState::list_Candy) {
        if (Candy::isNormal(candy) && candy->color >= Candy::kGreen && candy->color <= Candy::kBlue) {
            free.push_back(candy);
        }
    }
    if (free.empty()) {
        if (!Candy::hasMoving() && BlastWave::blastsRunning() == 0) MoveBonus::list_target.eraseObject(&king);
        return false;
    }
    king.kingIdle = false;
    king.kingColor = free[static_cast<std::size_t>(Tools::getRandom(static_cast<int>(free.size())))]->color;
    return true;
}

Candy* randomTarget() {
    const int size = static_cast<int>(MoveBonus::list_target.size());
    return MoveBonus::list_target.at(static_cast<std::size_t>(Tools::getRandom(size)));
}

}  // namespace

bool MoveBonus::flag_movebonus = false;
bool MoveBonus::is_movebonus_doing = false;
engine::RetainList<Candy> MoveBonus::list_target;

MoveBonus* MoveBonus::create() { return engine::createWith<MoveBonus>(); }

bool MoveBonus::init() {
    if (!engine::Sprite::init()) return false;
    flag_movebonus = true;
    is_movebonus_doing = true;
    list_target.clear();
    return true;
}

MoveBonus* MoveBonus::make(engine::Node* parent, const engine::Vec2 position) {
    Flag::playSound(Sound::kMoveBonus);
    MoveBonus* bonus = create();
    if (!bonus) return nullptr;
    bonus->setPosition(position);
    if (parent) parent->addChild(bonus);
    slideBannerIn();
    // The turning starts when the banner has arrived; the clock runs on the bonus
    // itself so that a missing banner picture cannot hold the level up.
    bonus->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerSlide),
                                              engine::CallFunc::create([bonus] { bonus->startTurning(); })));
    list_target = getMoveBonusList();
    engine::log("list target size :%d", static_cast<int>(list_target.size()));
    bonus->scheduleUpdate();
    return bonus;
}

void MoveBonus::slideBannerIn() {
    engine::Sprite* banner = Flag::getSprite("movebonus.png");
    if (!banner || !PlayState::layerAnimation_2) return;
    banner->setPosition(-0.5f * Flag::WIN_W, 0.5f * Flag::WIN_H);
    PlayState::layerAnimation_2->addChild(banner);
    banner->runAction(engine::MoveBy::create(kBannerSlide, engine::Vec2(Flag::WIN_W, 0)));
    banner->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBannerWait), engine::FadeOut::create(kBannerFade)));
}

engine::RetainList<Candy> MoveBonus::getMoveBonusList() {
    const std::vector<Candy*> board = PlayState::list_Candy.snapshot();
    const auto candidates = static_cast<std::size_t>(std::count_if(board.begin(), board.end(), isBonusCandidate));
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, targetsWanted()));
    engine::RetainList<Candy> targets;
    for (Candy* candy : drawCommonCandies(board, std::min(wanted, candidates))) targets.pushBack(candy);
    for (Candy* candy : specialsOnBoard()) targets.pushBack(candy);
    return targets;
}

Candy* MoveBonus::Turn2Special(Candy* candy) {
    const int a = Tools::getRandom(10);
    const int b = Tools::getRandom(10);
    if (!candy || candy->isSpecialCandy()) return candy;
    if (a % 2 == 1) {
        candy->type = b % 2 == 1 ? Candy::kStripedShu : Candy::kStripedHeng;
    } else {
        candy->type = Candy::kBomb;
    }
    candy->setSpriteFrame(Candy::getRes(candy->color, candy->type));
    Cube::Animation_hecheng(candy->getPosition());
    candy->setScale(kSeedScale);
    candy->addGrownAction();
    return candy;
}

void MoveBonus::update(float) {
    if (PlayState::STATE_OF_GAME != GameState::kPlaying) return;
    if (turning_) {
        if (++frames_ % kTurnEvery == 0) turnNext();
    } else if (settingOff_) {
        if (++frames_ % kSetOffEvery == 0) setOffOne();
        dropOneGoneTarget();
        if (list_target.empty()) listSpecialsLeft();
        if (list_target.empty() && boardAtRest()) finish();
    }
}

void MoveBonus::startTurning() {
    turning_ = true;
    frames_ = 0;
}

// Targets that are special already are stepped over the same way and cost a move
// too. An empty list ends the phase at its first step.
void MoveBonus::turnNext() {
    if (next_ < static_cast<int>(list_target.size())) {
        Turn2Special(list_target.at(static_cast<std::size_t>(next_)));
        ++next_;
        spendMove();
    }
    if (next_ >= static_cast<int>(list_target.size())) {
        turning_ = false;
        settingOff_ = true;
        frames_ = 0;
    }
}

void MoveBonus::spendMove() {
    if (Flag::flag_mode_move) {
        if (Flag::num_usr_movetime > 0) --Flag::num_usr_movetime;
    } else {
        Flag::num_usr_movetime = std::max(0, Flag::num_usr_movetime - kSecondsPerTarget);
        engine::log("minus");
    }
    Flag::flag_update_movetime = true;
}

// A target still moving or still growing stays listed and comes up again
// later, and so does one the crush could not take yet (its lock or its cover
// took the hit).
void MoveBonus::setOffOne() {
    if (list_target.empty()) return;
    const engine::RefPtr<Candy> candy(randomTarget());
    if (!candy->isNormal() || candy->isMaking) return;
    if (candy->type == Candy::kKing && !armKing(*candy)) return;
    Candy::doCrush(candy.get());
    if (isGone(candy.get()) || candy->isBomming) list_target.eraseObject(candy.get());
}

// Specials the blasts' matches made after the list ran dry go off as well.
void MoveBonus::listSpecialsLeft() {
    for (Candy* candy : specialsOnBoard()) {
        if (!candy->isBomming) list_target.pushBack(candy);
    }
}

void MoveBonus::dropOneGoneTarget() {
    if (list_target.empty()) return;
    Candy* candy = randomTarget();
    if (isGone(candy) || candy->isBomming) list_target.eraseObject(candy);
}

void MoveBonus::finish() {
    engine::log("----Movebonus over----");
    settingOff_ = false;
    is_movebonus_doing = false;
    Flag::Flag_En_Check_Fall = FallCheck::kFalling;
    removeAllChildren();
}
