/*
 * Answers from the running scene and the game's static state whether a level is being played and
 * takes touches.
 */
#include "common/running_level.h"

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "pieces/game_swap.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace host {

const GameScene* runningPlayLayer() {
    const engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    // Only direct children of the scene are searched; the first match wins.
    for (engine::Node* child : scene->getChildren()) {
        if (const auto* layer = dynamic_cast<const GameScene*>(child)) return layer;
    }
    return nullptr;
}

// Looks at no scene, so callers pair it with runningPlayLayer().
bool playTakesTouches() {
    return GameScene::STATE_OF_GAME == GameState::kPlaying && Flag::FLAG_TOUCH_SWAP_EN && !GameSwap::flag_swap;
}

}  // namespace host
