#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "dialog_stage.h"
#include "engine/backend/headless/recording_activity.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "hud_art.h"
#include "progress_store.h"
#include "turn_stage.h"

namespace gametest {

// The pictures of the pause, rate and video dialogs and the tutorial hints, by
// size; headless only the sizes matter.
inline const std::map<std::string, engine::Size>& levelDialogPictureSizes() {
    static const std::map<std::string, engine::Size> sizes = {
        {"bg_paused.png", {400, 500}},    {"btn_resume.png", {220, 78}},   {"btn_retry.png", {100, 90}},
        {"btn_menu.png", {100, 90}},      {"music_on.png", {80, 80}},      {"music_off.png", {80, 80}},
        {"sound_on.png", {80, 80}},       {"sound_off.png", {80, 80}},     {"title_pause.png", {320, 90}},
        {"blank_paused.png", {480, 200}}, {"dialog_rate.png", {420, 400}}, {"dialog_video.png", {420, 460}},
        {"btn_free.png", {220, 80}},      {"btn_close.png", {60, 60}},     {"addmoves.png", {340, 70}},
        {"addtime.png", {340, 70}},       {"v_progbg.png", {300, 30}},     {"v_progup.png", {300, 30}},
        {"guide1.png", {300, 120}},       {"guide2.png", {300, 120}},      {"guide3.png", {300, 120}},
        {"guide4.png", {300, 120}},       {"guide5.png", {300, 120}},
    };
    return sizes;
}

// Whole levels with the dialogs that can come up during play: their pictures
// and the HUD's among the assets, a progress store of the test's own and a
// fake activity that answers the level, advertisement, rating and video calls
// (no video can be played unless a test says so).
class LevelDialogStage : public DialogStage {
protected:
    LevelDialogStage() : DialogStage("glimmora-level-dialogs-", {&levelDialogPictureSizes(), &hudPictureSizes()}) {}

    void SetUp() override {
        DialogStage::SetUp();
        for (const char* method : {"rate", "play_Video"}) activity_->answer(method, "()V", {});
        activity_->answer("can_PlayVideo", "()Z", engine::BridgeValue(false));
        Flag::flag_en_sound = true;
    }

    // Chapter 2 asks for 200 points a candy, far out of reach of one line: the
    // only move loses the level.
    bool loseOnMoves() {
        if (!start(2, 3, LevelText().target(target("M", 1)))) return false;
        return player_.swipe(2, 3, kUp) && player_.settle();
    }

    // The first sprite under `root` showing the picture file `file`, or null.
    static engine::Sprite* findPicture(engine::Node* root, const std::string& file) {
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == file) return sprite;
            if (engine::Sprite* found = findPicture(child, file)) return found;
        }
        return nullptr;
    }
};

}  // namespace gametest
