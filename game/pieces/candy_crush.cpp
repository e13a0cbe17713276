// Crushing one candy: its score and goal, its effect, the blockers in and
// around its cell and the special its group chose for the cell.

#include <array>
#include <optional>
#include <string>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/lock.h"
#include "board/play_board.h"
#include "engine/base/ref.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/texture.h"
#include "engine/services/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/timeline.h"
#include "labels/label_common.h"
#include "pieces/candy.h"
#include "pieces/crush_bomb.h"
#include "pieces/crush_heng_shu.h"
#include "pieces/crush_king.h"
#include "rules/board.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {

struct ColourLook {
    const char* font;
    const char* effect;
};

// By colour code 0 green .. 4 blue.
constexpr std::array<ColourLook, 5> kColourLooks = {{
    {"fnt/score_green.fnt", "csb_effect1/effect_yuansuxiaochu_green.csb"},
    {"fnt/score_red.fnt", "csb_effect1/effect_yuansuxiaochu_red.csb"},
    {"fnt/score_yellow.fnt", "csb_effect1/effect_yuansuxiaochu_yellow.csb"},
    {"fnt/score_purple.fnt", "csb_effect1/effect_yuansuxiaochu_purple.csb"},
    {"fnt/score_blue.fnt", "csb_effect1/effect_yuansuxiaochu_blue.csb"},
}};

constexpr const char* kTimeBombEffect = "csb_effect1/effect_time_bomb.csb";
constexpr const char* kBombEffect = "csb_effect1/effect_bomb.csb";
constexpr const char* kWxParticles = "csb_effect1/particle_zhangaiwu_01.plist";
constexpr const char* kWxPieceTexture = "csb_effect1/piece_wenxiang.png";

constexpr float kScoreScale = 0.6f;
constexpr float kScoreRoom = 0.92f;  // of a cell: the widest a floating score is drawn
constexpr double kScoreRise = 0.7;
constexpr double kScoreHold = 0.3;
constexpr double kScoreFade = 0.4;
constexpr float kEffectScale = 0.35f;
constexpr float kTimeBombEffectScale = 0.55f;
constexpr float kBigBombScale = 2.0f;
constexpr float kWxParticleScale = 0.5f;
constexpr int kWxParticleZ = 2;

bool isScoringColour(const int colour) { return rules::isCandyColour(colour); }

// Colours outside red .. blue show the green effect.
const char* effectOf(const int colour) {
    const bool own = colour >= Candy::kRed && colour <= Candy::kBlue;
    return kColourLooks[static_cast<std::size_t>(own ? colour : Candy::kGreen)].effect;
}

// Plays a timeline effect once at `position` and takes it away at its last frame.
void playEffectOnce(engine::Node* layer, const std::string& file, const engine::Vec2 position,
                    const std::optional<float> scale) {
    if (!layer) return;
    engine::Timeline::playOnce(file, *layer, position, scale.value_or(1.0f));
}

void floatPoints(const engine::Vec2 position, const int points, const ColourLook& look) {
    if (!PlayState::layerAnimation_2) return;
    engine::Label* label = LabelCommon::makeBMF(PlayState::layerAnimation_2, position, points, look.font);
    // Each candy of a line shows its points over its own cell, so the labels
    // of one match stay apart and readable: a wide number is drawn smaller.
    const float width = label->getContentSize().width;
    const float room = kScoreRoom * Flag::Len;
    label->setScale(width * kScoreScale > room && width > 0 ? room / width : kScoreScale);
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kScoreRise, engine::Vec2(0, 0.5f * Flag::Len)),
                              engine::Sequence::create(engine::DelayTime::create(kScoreHold),
                                                       engine::FadeOut::create(kScoreFade))),
        engine::RemoveSelf::create()));
}

void countColourGoal(const int colour) {
    switch (colour) {
        case Candy::kGreen: ++Flag::num_usr_candy0; break;
        case Candy::kRed: ++Flag::num_usr_candy1; break;
        case Candy::kYellow: ++Flag::num_usr_candy2; break;
        case Candy::kPurple: ++Flag::num_usr_candy3; break;
        default: break;  // blue and the colourless pieces are never goals
    }
}

void startBooming(Cube* cube) {
    if (!cube) return;
    cube->isBooming = true;
    cube->boomCount = 0;
}

void emptyCell(Cube* cube) {
    if (!cube) return;
    BoardEdit::setEmpty(cube, true);
    BoardEdit::setContent(cube, Cube::kNothing);
}

// The lock takes the hit; the candy it holds keeps its place, unscored.
void hitLock(const engine::Vec2 position) { Lock::doCrush(Lock::get(position)); }

// The blast a crushed striped candy or bomb sets off; it holds the falls until
// it ends. The king starts its own blast in doCrush.
void startBlast(Candy& candy) {
    switch (candy.type) {
        case Candy::kStripedHeng:
        case Candy::kStripedShu:
            if (Crush_HengShu::make(PlayState::layerAnimation, &candy)) Flag::flag_sp_boomming = true;
            break;
        case Candy::kBomb:
            if (Crush_Bomb::make(PlayState::layerAnimation, &candy)) Flag::flag_sp_boomming = true;
            break;
        default: break;
    }
}

// The first candy of `colour` that is on the board and free to go. Only the
// five candy colours can be cleared: a king armed by a colourless blast (the
// bomb of two kings) finds nothing.
Candy* firstFreeOfColour(const int colour) {
    if (colour < Candy::kGreen || colour > Candy::kBlue) return nullptr;
    for (Candy* candy : PlayState::list_Candy) {
        if (candy->moveState != 1 && !candy->isBomming && candy->color == colour) return candy;
    }
    return nullptr;
}

enum class Outcome {
    Removed,  // off the scene; it still has to leave the board lists
    Stays,    // still on the board; the cell is hit all the same
    Done,     // nothing more to do for this crush
};

void leaveScene(Candy& candy, Cube* cube, const bool hide) {
    emptyCell(cube);
    candy.isBomming = true;
    if (hide) candy.setVisible(false);
    candy.removeFromParent();
}

Outcome crushCommon(Candy& candy, Cube* cube, const engine::Vec2 position) {
    if (candy.type == Candy::kTimerBomb) Flag::playSound(Sound::kBombBlast);
    countColourGoal(candy.color);
    candy.boomAction(position);
    leaveScene(candy, cube, false);
    return Outcome::Removed;
}

Outcome crushStriped(Candy& candy, Cube* cube) {
    Flag::playSound(Sound::kStripedBlast);
    startBlast(candy);
    leaveScene(candy, cube, true);
    return Outcome::Removed;
}

Outcome crushBomb(Candy& candy, Cube* cube, const engine::Vec2 position) {
    Flag::playSound(Sound::kBombBlast);
    startBlast(candy);
    if (!candy.flag_kingking) candy.boomAction_Bomb(position, !candy.flag_bombbomb);
    leaveScene(candy, cube, true);
    return Outcome::Removed;
}

// An idle king stays on the board. An armed one goes off against its colour
// and stays in its cell until its blast takes it away; with nothing of its
// colour left it goes back to idle.
Outcome crushKing(Candy& candy, Cube* cube) {
    if (candy.kingIdle) return Outcome::Stays;
    Candy* target = firstFreeOfColour(candy.kingColor);
    if (!target || !Crush_King::make(PlayState::layerAnimation, &candy, target)) {
        if (cube) cube->isBooming = false;
        candy.kingIdle = true;
        candy.kingColor = Candy::kKingColor;
        return Outcome::Done;
    }
    Flag::flag_sp_boomming = true;
    Flag::FLAG_KING_CRUSH_EN = true;
    candy.isBomming = true;
    return Outcome::Done;
}

Outcome takeOff(Candy& candy, Cube* cube, const engine::Vec2 position) {
    switch (candy.type) {
        case Candy::kCommon:
        case Candy::kTimerBomb: return crushCommon(candy, cube, position);
        case Candy::kStripedHeng:
        case Candy::kStripedShu: return crushStriped(candy, cube);
        case Candy::kBomb: return crushBomb(candy, cube, position);
        case Candy::kKing: return crushKing(candy, cube);
        default: return Outcome::Stays;  // the wx piece goes only by its own crush
    }
}

void leaveBoard(Candy& candy, const Cube* cube) {
    BoardEdit::unlist(&candy);
    if (cube && PlayState::array_candy[cube->row][cube->col] == &candy) {
        BoardEdit::setCandy(cube->row, cube->col, nullptr);
    }
}

// The special grows only in a cell the crush has emptied: a piece that stayed
// (an idle king that took the group's special) keeps its cell to itself.
void makeSpecialIn(const Cube* cube, const int colour, const engine::Vec2 position, const int special) {
    if (special == Candy::kNoSpecial || !cube) return;
    if (PlayState::array_candy[cube->row][cube->col]) {
        engine::log("candy crush: cell %d still holds a piece; the special of type %d is not made", cube->getCubeIndex(),
                    special);
        return;
    }
    Candy::makeSpecial(PlayState::layerCandy, colour, position, special);
}

void finishCrush(Cube* cube, const engine::Vec2 position, const int colour, const int special) {
    if (cube) cube->setBrickCrush();
    Candy::barrierCrush(position);
    Flag::flag_update_target = true;
    engine::log("candy do crush.");
    makeSpecialIn(cube, colour, position, special);
    if (cube) cube->setStraightOnly();
}

}  // namespace

void Candy::doCrush(Candy* candy) {
    if (!candy || candy->isFruit() || candy->isBomming) return;
    // A special still growing is spared. The group that counted it is gone, so
    // it must not keep that group's mark: nothing bounces to take it back, and
    // a marked candy never starts a line, so a swap into one would be played back.
    if (candy->isMaking) {
        candy->isIncluded = false;
        return;
    }
    // The crush takes the candy off the scene and out of the board lists before
    // it is done with it.
    const engine::RefPtr<Candy> keep(candy);
    Cube* cube = candy->getCube();
    const engine::Vec2 position = cube ? cube->getPosition() : candy->getPosition();
    const int special = candy->spType;
    // A blocker that came to cover the candy after it was chosen (a cat a blast
    // split onto it, ice) takes the hit instead; the candy stays under it. Its
    // cell must not be emptied while the blocker still stands on it.
    if (cube && cube->covered) {
        candy->isReadyCrush = false;
        cube->setCrush();
        return;
    }
    startBooming(cube);
    if (candy->isLocked) {
        hitLock(position);
        candy->isReadyCrush = false;
        return;
    }
    candy->labelFloat(position);
    switch (takeOff(*candy, cube, position)) {
        case Outcome::Removed: leaveBoard(*candy, cube); break;
        case Outcome::Stays: break;
        case Outcome::Done: return;
    }
    finishCrush(cube, position, candy->color, special);
}

void Candy::labelFloat(const engine::Vec2 position) {
    if (!isScoringColour(color)) return;
    const int points = rules::pointsOf(color);
    floatPoints(position, points, kColourLooks[static_cast<std::size_t>(color)]);
    Flag::flag_update_score = true;
    Flag::num_usr_score += points;
    Flag::userprog = Flag::getUserProg();
    engine::log("Flag::userprog : %f", static_cast<double>(Flag::userprog));
    Flag::flag_update_prog = true;
}

void Candy::boomAction(const engine::Vec2 position) {
    if (type == kTimerBomb) {
        playEffectOnce(PlayState::layerAnimation_2, kTimeBombEffect, position, kTimeBombEffectScale);
    } else {
        playEffectOnce(PlayState::layerAnimation_2, effectOf(color), position, kEffectScale);
    }
}

void Candy::boomAction_Bomb(const engine::Vec2 position, const bool normal) {
    playEffectOnce(PlayState::layerAnimation, kBombEffect, position,
                   normal ? std::nullopt : std::optional<float>(kBigBombScale));
}

void Candy::barrierCrush(const engine::Vec2 position) {
    const Cube* centre = PlayBoard::getCube(position);
    if (!centre) return;
    const int row = centre->row;
    const int col = centre->col;
    for (Cube* neighbour : {PlayBoard::getCube(row + 1, col), PlayBoard::getCube(row, col + 1),
                            PlayBoard::getCube(row - 1, col), PlayBoard::getCube(row, col - 1)}) {
        if (neighbour && neighbour->isExist() && (neighbour->covered || neighbour->hasWx)) neighbour->setBarrierCrush();
    }
}

void Candy::doCrush_wx() {
    // Two crushed neighbours can reach the piece in one pass; it goes once.
    if (isBomming) return;
    isBomming = true;
    const engine::RefPtr<Candy> keep(this);
    Flag::playSound(Sound::kStoneBreak);
    if (PlayState::layerAnimation) {
        engine::ParticleSystem* pieces = engine::ParticleSystem::create(kWxParticles);
        pieces->setPosition(getPosition());
        pieces->setScale(kWxParticleScale);
        if (engine::Texture* texture = engine::TextureCache::instance().addImage(kWxPieceTexture)) {
            pieces->setTexture(texture);
        }
        pieces->setAutoRemoveOnFinish(true);
        PlayState::layerAnimation->addChild(pieces, kWxParticleZ);
    }
    Cube* cube = getCube();
    removeFromParent();
    if (!cube) return;
    cube->isBooming = true;
    cube->resetboomming();
    BoardEdit::setContent(cube, Cube::kNothing);
    BoardEdit::setEmpty(cube, true);
    cube->hasWx = false;
    leaveBoard(*this, cube);
}
