/*
 * Drives a running level by injecting touches into the Director and running it one frame at a
 * time. All frames go through `step`, which does nothing once play is halted and notes the outcome
 * in `ended_` when the play layer first reports a pending end. A caller closes the goal dialog
 * first, then follows a swipe or tap with `settle`, which uses that outcome to tell a board ready
 * for touches from a level that is over.
 */
#include "common/level_player.h"

#include <array>

#include "board/cube.h"
#include "common/running_level.h"
#include "dialogs/dialog_guide.h"
#include "engine/core/director.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace host {

namespace {

constexpr int kTouchId = 1;

// A cube without a parent counts as no cell, because `centreOf` needs the parent to turn the
// cube's position into a world position.
const Cube* boardCell(const int row, const int col) {
    const Cube* cube = GameScene::getCube(row, col);
    return cube && cube->isExist() && cube->getParent() ? cube : nullptr;
}

engine::Vec2 centreOf(const Cube* cube) { return cube->getParent()->convertToWorldSpace(cube->getPosition()); }

}  // namespace

bool LevelPlayer::closeGoalDialog() {
    engine::Director& director = engine::Director::instance();
    const engine::Size size = director.getWinSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    director.injectTouchBegan(kTouchId, centre);
    director.injectTouchEnded(kTouchId, centre);
    for (int frame = 0; frame < kGoalDialogFrames; ++frame) {
        step();
        if (GameScene::STATE_OF_GAME == GameState::kPlaying) return waitForLesson();
    }
    return false;
}

bool LevelPlayer::waitForLesson() {
    // Without a guide dialog there is nothing to wait for and the answer is true at once. The
    // pointer is read anew before each frame, so a guide that goes away also ends the wait.
    for (int frame = 0; GameScene::dialogGuide && !GameScene::dialogGuide->isVisible(); ++frame) {
        if (frame == kLessonFrames) return false;
        step();
    }
    return true;
}

bool LevelPlayer::swipe(const int row, const int col, const int direction) {
    static constexpr std::array<engine::Vec2, 4> kUnit = {engine::Vec2(1, 0), engine::Vec2(0, 1), engine::Vec2(-1, 0),
                                                          engine::Vec2(0, -1)};
    const Cube* cube = boardCell(row, col);
    if (!cube || direction < 0 || direction >= static_cast<int>(kUnit.size())) return false;
    const engine::Vec2 from = centreOf(cube);
    // A drag of 0.6 cells in 3 steps moves 0.2 of `Flag::Len` at a time, so the touch ends 0.6
    // cells from the centre.
    const engine::Vec2 stepLength = kUnit[static_cast<std::size_t>(direction)] * (kDragCells * Flag::Len / kDragSteps);
    engine::Director& director = engine::Director::instance();
    director.injectTouchBegan(kTouchId, from);
    step();
    engine::Vec2 to = from;
    for (int dragStep = 0; dragStep < kDragSteps; ++dragStep) {
        to = to + stepLength;
        director.injectTouchMoved(kTouchId, to);
    }
    step();
    director.injectTouchEnded(kTouchId, to);
    step();
    return true;
}

bool LevelPlayer::tap(const int row, const int col) {
    const Cube* cube = boardCell(row, col);
    if (!cube) return false;
    engine::Director& director = engine::Director::instance();
    director.injectTouchBegan(kTouchId, centreOf(cube));
    step();
    director.injectTouchEnded(kTouchId, centreOf(cube));
    step();
    return true;
}

bool LevelPlayer::settle() {
    for (int frame = 0; frame < kSettleFrames && !halted(); ++frame) {
        // Checked before stepping, so a board that is already ready costs no frame. Once an end is
        // decided, a touchable board no longer counts and only `isOver` ends the wait.
        if (isOver() || (ended_ == Ended::No && isTouchable())) return true;
        step();
    }
    return false;
}

void LevelPlayer::step() {
    if (halted()) return;
    engine::Director::instance().step(1);
    const GameScene* layer = runningPlayLayer();
    if (ended_ == Ended::No && layer && layer->pendingEnd != GameScene::kNoEnd) {
        ended_ = layer->pendingEnd == GameScene::kEndWon ? Ended::Won : Ended::Lost;
    }
}

bool LevelPlayer::isTouchable() { return playTakesTouches(); }

void LevelPlayer::halt(const std::string& why) {
    // The first reason stays. An empty one is replaced, since an empty `haltedBecause_` means play
    // is not halted.
    if (!halted()) haltedBecause_ = why.empty() ? "halted" : why;
}

bool LevelPlayer::isOver() const {
    const GameScene* layer = runningPlayLayer();
    // `ended_` keeps the outcome after `pendingEnd` has gone back to `kNoEnd`; both are needed to
    // tell an end that has run from one still waiting.
    return ended_ != Ended::No && GameScene::STATE_OF_GAME == GameState::kIdle &&
           (!layer || layer->pendingEnd == GameScene::kNoEnd);
}

}  // namespace host
