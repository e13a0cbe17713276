/*
 * Builds the board's pieces, sizes them to a cell, marks the cells they stand on and runs their
 * small scale animations. The common path picks a frame, places the sprite and fits it; a special
 * goes through the same path, is then listed on the board, shrunk and grown back, and the end of
 * that growth can start a match. The wx piece has its own shorter path. Cells are looked up from
 * the sprite's position, so the position must be set before a cell is claimed or a piece is
 * listed. The fit stores baseScale, which the animations scale from, so it has to come before
 * them.
 */
#include "pieces/candy.h"

#include <cstdio>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/actions.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/log.h"
#include "pieces/move_bonus.h"
#include "state/flag.h"
#include "state/sound_id.h"

engine::RetainList<Candy> Candy::list_CommonCrush;
bool Candy::flag_fruit_flying = false;

namespace {

constexpr float kCandyMargin = 0.9f;  // a candy fills 90% of its cell; the wx piece all of it
constexpr float kSeedScale = 0.1f;    // a new special starts this small and grows

// Durations are in seconds and the pulse and jump scales are multiples of baseScale, while
// kSeedScale is set directly as the sprite's scale.
constexpr double kPulseHalf = 0.1;
constexpr float kPulseScale = 1.1f;
constexpr double kJumpUp = 0.5;
constexpr float kJumpUpScale = 1.3f;
constexpr double kJumpDown = 0.3;
constexpr float kJumpDownScale = 0.9f;
constexpr double kGrow = 0.25;
constexpr double kGrownRest = 0.3;
constexpr double kSwapMemory = 0.5;

const char* suffixOf(const int type) {
    switch (type) {
        case Candy::kStripedHeng: return "a";
        case Candy::kStripedShu: return "b";
        case Candy::kBomb: return "c";
        case Candy::kTimerBomb: return "t";
        default: return "";
    }
}

std::string colouredFrame(const int colour, const int type) {
    // The longest name needs 22 bytes: 5 for "candy", 11 for the widest 32-bit int, 1 for the
    // suffix, 4 for ".png" and the terminator.
    char name[64];
    std::snprintf(name, sizeof name, "candy%d%s%s", colour, suffixOf(type), ".png");
    return name;
}

const char* yesNo(const bool value, const char* yes, const char* no) { return value ? yes : no; }

}  // namespace

Candy* Candy::create() { return engine::createWith<Candy>(); }

// The colour counts only in the default case: colour 2 with type 3 gives "candy2c.png", and with
// type 0 "candy2.png". King, wx and fruit have one picture each whatever colour is passed.
std::string Candy::getRes(const int colour, const int type) {
    switch (type) {
        case kKing: return "candyking.png";
        case kWx: return "wenxiang.png";
        case kFruit0: return "fruit0.png";
        case kFruit1: return "fruit1.png";
        default: return colouredFrame(colour, type);
    }
}

Candy* Candy::make(engine::Node* parent, const engine::Vec2 position, const int colour, const int type,
                   const bool claimCell) {
    Candy* candy = create();
    if (!candy) return nullptr;
    const std::string name = getRes(colour, type);
    engine::log("str is : %s", name.c_str());
    candy->showFrame(name);
    candy->setPosition(position);
    if (parent) parent->addChild(candy);
    candy->fitToCell(kCandyMargin);

    candy->type = type;
    candy->color = colour;
    // Fruits and kings drop the colour passed in for a code outside the candy colours 0 to 4.
    if (candy->isFruit()) candy->color = kFruitColor;
    if (type == kKing) candy->color = kKingColor;
    candy->isIncluded = false;
    candy->isWX = false;
    candy->moveState = 0;

    candy->scheduleUpdate(&candy->watching_);
    if (claimCell) candy->claimCellBelow();
    return candy;
}

Candy* Candy::makeWX(engine::Node* parent, const engine::Vec2 position) {
    Candy* candy = create();
    if (!candy) return nullptr;
    candy->showFrame(getRes(kWxColor, kWx));
    candy->setPosition(position);
    if (parent) parent->addChild(candy);
    candy->fitToCell(1.0f);

    candy->type = kWx;
    candy->color = kWxColor;
    candy->isWX = true;
    candy->moveState = 0;

    if (Cube* cube = candy->getCube()) {
        // Unlike claimCellBelow, this replaces whatever content the cell had.
        BoardEdit::setContent(cube, Cube::kCandy);
        BoardEdit::setEmpty(cube, false);
        cube->hasWx = true;
    }
    return candy;
}

Candy* Candy::makeSpecial(engine::Node* parent, const int colour, const engine::Vec2 position, const int type) {
    if (type == kNoSpecial) return nullptr;
    Flag::playSound(Sound::kSpecialMade);
    Flag::flag_sp_making = true;

    Candy* candy = make(parent, position, colour, type);
    if (!candy) return nullptr;
    // Set before the piece is listed, since doCrush ignores a candy that is still growing.
    candy->isMaking = true;
    candy->listOnBoard();
    // make has already stored the full size in baseScale, so shrinking the sprite here leaves the
    // growth its target.
    candy->setScale(kSeedScale);
    makeGrownAction(candy);
    Cube::Animation_hecheng(position);
    if (MoveBonus::flag_movebonus) MoveBonus::list_target.pushBack(candy);
    return candy;
}

void Candy::showFrame(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    // A missing frame does not stop creation: the candy still gets its place, type and colour.
    if (!frame) {
        engine::log("my-warning : %s is not exist.", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Candy::fitToCell(const float fraction) {
    // A blank candy (its picture is missing) keeps its natural scale rather than an infinite one.
    const float width = getContentSize().width;
    // With a cell length of 80 and a picture 90 wide, a fraction of 0.9 gives 0.9 * 80 / 90 = 0.8.
    baseScale = width > 0 ? fraction * Flag::Len / width : 1.0f;
    setScale(baseScale);
}

void Candy::claimCellBelow() const {
    Cube* cube = getCube();
    if (!cube) return;
    // Only a cell with no content becomes a candy cell; other content keeps its code, yet the cell
    // is marked occupied either way.
    if (cube->hasWhat == Cube::kNothing) BoardEdit::setContent(cube, Cube::kCandy);
    BoardEdit::setEmpty(cube, false);
}

void Candy::listOnBoard() {
    BoardEdit::list(this);
    if (Cube* cube = getCube()) BoardEdit::setCandy(cube->row, cube->col, this);
}

Cube* Candy::getCube() const { return PlayBoard::getCube(getPosition()); }

bool Candy::isFruit() const { return type == kFruit0 || type == kFruit1; }

// A candy that has just arrived or been swapped (moveState 2) passes, and so does one still
// growing; callers that care must test isMaking themselves.
bool Candy::isNormal(const Candy* candy) { return candy && candy->moveState != 1 && !candy->isBomming; }

// The range test relies on codes 1 to 4 staying contiguous; wx (5), the timer bomb (6) and the
// fruits (10, 11) fall outside it.
bool Candy::isSpecialCandy(const Candy* candy) { return candy && candy->type >= kStripedHeng && candy->type <= kKing; }

bool Candy::isHSBCandy(const Candy* candy) { return candy && candy->type >= kStripedHeng && candy->type <= kBomb; }

void Candy::touchScaleAction() {
    // Both targets are absolute, so repeated pulses do not compound: a baseScale of 0.8 goes to
    // 0.88 and back to 0.8.
    runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseHalf, kPulseScale * baseScale),
                                       engine::ScaleTo::create(kPulseHalf, baseScale)));
}

void Candy::doJumpScaleAction() {
    runAction(engine::Sequence::create(engine::ScaleTo::create(kJumpUp, kJumpUpScale * baseScale),
                                       engine::ScaleTo::create(kJumpDown, kJumpDownScale * baseScale)));
}

void Candy::addGrownAction() {
    Flag::playSound(Sound::kSpecialMade);
    runAction(engine::ScaleTo::create(kGrow, baseScale));
}

void Candy::makeGrownAction(Candy* candy) {
    if (!candy) return;
    const auto endGrowth = [](engine::Node* node) { static_cast<Candy*>(node)->endGrowth(); };
    // The callback comes 0.25 + 0.3 = 0.55 s after the start, and isMaking stays up until then.
    candy->runAction(engine::Sequence::create(engine::ScaleTo::create(kGrow, candy->baseScale),
                                              engine::DelayTime::create(kGrownRest),
                                              engine::CallFuncN::create(endGrowth)));
}

void Candy::endGrowth() {
    Flag::flag_sp_making = false;
    // Must be cleared before the match below, or a crush reaching this candy would ignore it as
    // still growing.
    isMaking = false;
    // A special grown next to candies of its colour matches with them at once.
    if (!isBomming && !isIncluded) makeGroupCrush();
}

void Candy::resetswapped() {
    const auto forgetSwap = [](engine::Node* node) { static_cast<Candy*>(node)->swapped = false; };
    runAction(engine::Sequence::create(engine::DelayTime::create(kSwapMemory), engine::CallFuncN::create(forgetSwap)));
}

void Candy::printCandyInfo() const {
    engine::log("==========================");
    engine::log("color : %d", color);
    engine::log("%s", yesNo(isIncluded, "this candy is included", "this candy is not-included"));
    engine::log("%s", yesNo(isBomming, "this candy is bomming.", "this candy is notbomming."));
    engine::log("%s", yesNo(isReadyCrush, "isReadyCrush-y", "isReadyCrush-n"));
    engine::log("move state : %d", moveState);
    engine::log("==========================");
}
