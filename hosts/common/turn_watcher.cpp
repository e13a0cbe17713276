/*
 * Compares each frame's play state with the one before, so a turn is reported on the frame of the
 * change and not while the state lasts.
 */
#include "common/turn_watcher.h"

#include "common/board_grid.h"
#include "common/running_level.h"
#include "play/game_scene.h"

namespace host {

namespace {

bool boardTakesTouches() { return playTakesTouches() && hasBoard(); }

}  // namespace

bool TurnWatcher::frameEnded() {
    const GameScene* layer = runningPlayLayer();
    const bool touchable = layer && boardTakesTouches();
    // With no play layer the end reads as none, so the next level's end counts as new.
    const int pendingEnd = layer ? layer->pendingEnd : GameScene::kNoEnd;
    const bool becameTouchable = touchable && !touchable_;
    const bool endDecided = pendingEnd != GameScene::kNoEnd && pendingEnd_ == GameScene::kNoEnd;
    touchable_ = touchable;
    pendingEnd_ = pendingEnd;
    endDecided_ = endDecided;
    if (endDecided) outcome_ = pendingEnd == GameScene::kEndWon ? Outcome::Won : Outcome::Lost;
    // Both changes on one frame make a single turn.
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
