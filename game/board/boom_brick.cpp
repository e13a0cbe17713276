/*
 * Sends the picture of a broken brick layer off the board as a loose sprite on
 * PlayState::layerAnimation_2. A curved flight and a spin run on it side by side, and the callback
 * at the end of the flight takes the sprite away. The board tables are not touched, so the brick's
 * own code must update them.
 */
#include "board/boom_brick.h"

#include <cmath>

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "state/flag.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

constexpr double kFlyTime = 1.0;
constexpr double kTurnTime = 0.5;
constexpr float kTurn = 360;

// The flight of a piece leaving `from`: out toward its nearer side by 0.6 of
// the screen, down past the bottom, over a first rise.
engine::BezierConfig flightFrom(const engine::Vec2 from, const float side) {
    // The factor 1.2 puts the end below zero for any positive height: a start at y 500 ends at 500
    // - 600 = -100.
    const engine::Vec2 end(from.x + side * 0.6f * Flag::WIN_W, from.y - 1.2f * from.y);
    const float length = std::hypot(end.x - from.x, end.y - from.y);
    const float out = 0.25f * length * side;
    return {engine::Vec2(from.x + out, from.y + length / 3), engine::Vec2(from.x + out + length * side / 6, from.y), end};
}

}  // namespace

void BoomBrick::boomFlyAction(const int kind, const engine::Vec2 position) {
    Flag::playSound(Sound::kBoxMove);
    if (!PlayState::layerAnimation_2) return;
    engine::Sprite* piece = Flag::getSprite(kind == kTwoLayers ? "brick1.png" : "brick2.png");
    if (!piece) return;
    PlayState::layerAnimation_2->addChild(piece);
    piece->setPosition(position);
    const float width = piece->getContentSize().width;
    if (width > 0) piece->setScale(Flag::Len / width);
    // One sign steers both the flight and the spin; a piece exactly at mid-screen goes right.
    const float side = position.x >= Flag::WIN_W / 2 ? 1.0f : -1.0f;
    piece->runAction(engine::Sequence::create(engine::BezierTo::create(kFlyTime, flightFrom(position, side)),
                                              engine::CallFunc::create([piece] {
                                                  engine::log("brick , This is end.");
                                                  piece->removeFromParent();
                                              })));
    // The spin has no end of its own: at half a second a turn it makes two turns during the
    // flight, then stops with the removed sprite.
    piece->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnTime, side * kTurn)));
}
