#include "common/turn_watcher.h"

#include "common/board_grid.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "play/flag.h"
#include "play/game_scene.h"
#include "play/game_swap.h"

namespace host {

namespace {

const GameScene* playLayer() {
    const engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (const auto* layer = dynamic_cast<const GameScene*>(child)) return layer;
    }
    return nullptr;
}

bool boardTakesTouches() {
    return GameScene::STATE_OF_GAME == 1 && Flag::FLAG_TOUCH_SWAP_EN && !GameSwap::flag_swap && hasBoard();
}

}  // namespace

bool TurnWatcher::frameEnded() {
    const GameScene* layer = playLayer();
    const bool touchable = layer && boardTakesTouches();
    const int pendingEnd = layer ? layer->pendingEnd : 0;
    const bool becameTouchable = touchable && !touchable_;
    const bool endDecided = pendingEnd != 0 && pendingEnd_ == 0;
    touchable_ = touchable;
    pendingEnd_ = pendingEnd;
    if (endDecided) outcome_ = pendingEnd == GameScene::kEndWon ? Outcome::Won : Outcome::Lost;
    if (!becameTouchable && !endDecided) return false;
    ++turns_;
    return true;
}

const char* TurnWatcher::outcomeName(const Outcome outcome) {
    switch (outcome) {
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        default: return "none";
    }
}

}  // namespace host
