/*
 * Gives the HUD tests a known start: picture files and sheet frames, a sound recorder, fixed
 * window values and cleared game state. Much of that state is static and outlives a test, so
 * clearLevelState runs both in SetUp and in TearDown. Tests drive the scene by injecting touches
 * and stepping the director, then read the recorded sounds and the captured log.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/headless/recording_audio.h"
#include "engine/core/director.h"
#include "engine/engine_fixture.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "hud_art.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace gametest {

// A running scene on a 480 x 800 window with the HUD's art, a recorder for
// the sounds and the level's counters and requests at zero. Touches are
// delivered at the start of the frame they are stepped in.
class HudTest : public enginetest::EngineTest {
protected:
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 800;

    void SetUp() override {
        EngineTest::SetUp();
        // The test's name becomes part of the folder's name, which keeps the folders of different
        // tests apart.
        art_ = std::make_unique<HudArt>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        HudArt::registerFrames();
        auto recorder = std::make_unique<engine::RecordingAudio>();
        // The plain pointer has to be taken before the move hands the recorder over. It is good
        // only until TearDown replaces the backend.
        audio_ = recorder.get();
        engine::Audio::instance().setBackend(std::move(recorder));
        Flag::WIN_W = kWidth;
        Flag::WIN_H = kHeight;
        Flag::scaleY = 1;
        Flag::beSmallPhone = false;
        Flag::flag_en_sound = true;
        clearLevelState();
    }

    void TearDown() override {
        clearLevelState();
        Flag::beSmallPhone = true;
        engine::Audio::instance().setBackend(nullptr);
        EngineTest::TearDown();
        // The art goes last, so the picture folder and its search path are still there during the
        // base class's teardown.
        art_.reset();
    }

    static void clearLevelState() {
        Flag::flag_mode_move = true;
        Flag::flag_isgame = false;
        Flag::flag_update_target = false;
        Flag::flag_update_movetime = false;
        Flag::flag_update_score = false;
        Flag::flag_update_everymove = false;
        // A counter missing from this list would carry its value into the next test.
        for (int* counter :
             {&Flag::num_target_brick,  &Flag::num_target_candy0, &Flag::num_target_candy1, &Flag::num_target_candy2,
              &Flag::num_target_candy3, &Flag::num_target_fruit0, &Flag::num_target_fruit1, &Flag::num_target_cream,
              &Flag::num_target_king,   &Flag::num_usr_brick,     &Flag::num_usr_candy0,    &Flag::num_usr_candy1,
              &Flag::num_usr_candy2,    &Flag::num_usr_candy3,    &Flag::num_usr_fruit0,    &Flag::num_usr_fruit1,
              &Flag::num_usr_cream,     &Flag::num_usr_king,      &Flag::num_usr_score,     &Flag::num_usr_movetime}) {
            *counter = 0;
        }
        Flag::p_Target = Flag::p_Target_f0 = Flag::p_Target_f1 = engine::Vec2(0, 0);
        GameScene::STATE_OF_GAME = GameState::kIdle;
        GameScene::dialogTarget = nullptr;
        MoveBonus::flag_movebonus = false;
    }

    void touchDown(const engine::Vec2 point) {
        director().injectTouchBegan(1, point);
        // An injected touch needs a step to be delivered, so a tap takes two frames, one for each
        // half.
        director().step(1);
    }
    void touchUp(const engine::Vec2 point) {
        director().injectTouchEnded(1, point);
        director().step(1);
    }
    void tap(const engine::Vec2 point) {
        touchDown(point);
        touchUp(point);
    }

    int effectsPlayed(const std::string& file) const {
        int count = 0;
        for (const engine::AudioEvent& event : audio_->events()) {
            // Counts plays since SetUp, by exact file name; other kinds of audio event are passed
            // over.
            if (event.kind == engine::AudioEvent::Kind::PlayEffect && event.file == file) ++count;
        }
        return count;
    }

    const HudArt& art() const { return *art_; }
    const engine::LogCapture& log() const { return log_; }

private:
    std::unique_ptr<HudArt> art_;
    engine::RecordingAudio* audio_ = nullptr;
    // Being a member, it listens from before SetUp, so messages from the setup are in it too.
    engine::LogCapture log_;
};

}  // namespace gametest
