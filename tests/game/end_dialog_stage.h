#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/loading_scene.h"
#include "dialog_stage.h"
#include "dialogs/dialog_fail.h"
#include "dialogs/dialog_success.h"
#include "engine/backend/headless/recording_activity.h"
#include "engine/core/sprite.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "hud_art.h"
#include "progress_store.h"
#include "services/data_level.h"
#include "turn_stage.h"

namespace gametest {

// The pictures of the end dialogs, by size; headless only the sizes matter.
inline const std::map<std::string, engine::Size>& endDialogPictureSizes() {
    static const std::map<std::string, engine::Size> sizes = {
        {"bg_completed.png", {420, 500}},   {"bg_failed.png", {420, 460}},    {"btn_next.png", {200, 80}},
        {"btn_menu.png", {100, 90}},        {"btn_retry.png", {100, 90}},     {"rate_star.png", {60, 60}},
        {"title_complete.png", {400, 100}}, {"txt_win_score.png", {300, 40}}, {"title_gameover.png", {400, 120}},
    };
    return sizes;
}

// Levels won and lost as a player wins and loses them, with the end dialogs'
// pictures among the assets, a progress store of the test's own and a fake
// activity that answers the level and advertisement calls.
class EndDialogStage : public DialogStage {
protected:
    static constexpr int kLoadingFrames = 90;  // 1.5 s

    EndDialogStage() : DialogStage("glimmora-end-dialogs-", {&endDialogPictureSizes()}) {}

    // Chapter 1 asks for 1000 points up to level 10; the four blues bring 1280
    // with the only move, so the level is won without a move bonus.
    bool win(int chapter = 1, int level = 8) {
        if (!start(chapter, level, LevelText().target(target("M", 1)))) return false;
        if (!player_.swipe(2, 3, kUp) || !player_.settle()) return false;
        return stepUntil([] { return GameScene::dialogSuccess != nullptr; }, 200);
    }

    // Chapter 2 asks for 200 points a candy, far out of reach of one line.
    bool lose(int chapter = 2, int level = 3) {
        if (!start(chapter, level, LevelText().target(target("M", 1)))) return false;
        if (!player_.swipe(2, 3, kUp) || !player_.settle()) return false;
        return stepUntil([] { return GameScene::dialogFail != nullptr; }, 200);
    }

    // The level opened and its end state reached at once, for dialogs whose
    // way there does not matter; `prepare` runs in between (the level's
    // opening resets its score and bar).
    bool endAt(int chapter, int level, int state, const std::function<void()>& prepare = {}) {
        if (!start(chapter, level, LevelText().target(target("M", 5)))) return false;
        if (prepare) prepare();
        GameScene::STATE_OF_GAME = state;
        player_.step();
        return GameScene::dialogSuccess || GameScene::dialogFail;
    }

    int effectsPlayed(const std::string& file) const {
        const std::vector<std::string> files = effects();
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }

    template <class T>
    static T* runningLayer() {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // Frames from the loading scene's first frame to the play scene's first
    // frame; -1 when either does not come within `limit` frames.
    static int framesOfLoading(int limit = 200) {
        int shownAt = -1;
        for (int frame = 0; frame < limit; ++frame) {
            if (shownAt < 0 && runningLayer<LoadingScene>()) shownAt = frame;
            if (shownAt >= 0 && runningLayer<GameScene>()) return frame - shownAt;
            steps(1);
        }
        return -1;
    }
};

}  // namespace gametest
