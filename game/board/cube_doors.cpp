// Doors and sticks: the two features that live on the edges of cells.

#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/timeline.h"
#include "state/flag.h"

namespace {

constexpr float kDoorOffset = 0.45f;  // of a cell, from the centre to the edge the door is drawn on
constexpr float kDoorScale = 0.45f;
constexpr float kRightAngle = 90;

// The door drawn on the bottom edge of an entry, the top edge of an exit,
// looping for the rest of the level.
void playDoorEffect(const engine::Vec2 centre, const int kind) {
    if (!PlayState::layerAnimation) return;
    float shift = 0;
    if (kind == Cube::kDoorEntry) shift = -kDoorOffset * Flag::Len;
    if (kind == Cube::kDoorExit) shift = kDoorOffset * Flag::Len;
    const engine::LoadedTimeline effect = engine::Timeline::load("csb_effect1/effect_door.csb");
    effect.node->setPosition(centre + engine::Vec2(0, shift));
    PlayState::layerAnimation->addChild(effect.node);
    effect.node->setScale(kDoorScale);
    effect.action->play(0, true);
}

void showStick(const engine::Vec2 centre, const int kind) {
    if (!PlayState::layerStick) return;
    engine::Sprite* stick = Flag::getSpriteByTex("stick.png");
    if (!stick) return;
    PlayState::layerStick->addChild(stick);
    const float width = stick->getContentSize().width;
    if (width > 0) stick->setScale(Flag::Len / width);
    if (kind == Cube::kStickRight) {
        stick->setPosition(centre + engine::Vec2(Flag::Len / 2, 0));
    } else {
        stick->setPosition(centre - engine::Vec2(0, Flag::Len / 2));
        stick->setRotation(kRightAngle);
    }
}

}  // namespace

void Cube::setDoor(const int kind) {
    if (kind == kDoorEntry) isDoorIn = true;
    if (kind == kDoorExit) isDoorOut = true;
    playDoorEffect(getPosition(), kind);
}

void Cube::checkGoodDoorOut() {
    if (!isExist() || !isDoorIn) return;
    if (Cube* exit = PlayBoard::getCube(static_cast<int>(doorPair))) exit->goodDoorOut = hasCandy();
}

// A stick always stands between two slots of the grid; one asked for on the
// grid's bottom or right edge has nothing to separate and is left out.
void Cube::setBorder(const int kind) {
    if (kind != kStickBottom && kind != kStickRight) return;
    Cube* other = kind == kStickRight ? PlayBoard::getCube(row + 1, col) : PlayBoard::getCube(row, col - 1);
    const int own = getCubeIndex();
    if (!other) {
        engine::log("stick of cell %d: no cell on its other side; left out", own);
        return;
    }
    showStick(getPosition(), kind);
    const Stick stick(static_cast<float>(own), static_cast<float>(other->getCubeIndex()));
    stickList.push_back(stick);
    other->stickList.push_back(stick);
}

bool PlayBoard::hasStick(const Cube* a, const Cube* b) { return a && a->hasStick(b); }

void PlayBoard::setDoorFlag() {
    for (Cube* cube : list_Cube) cube->checkGoodDoorOut();
}
