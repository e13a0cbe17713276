#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/board_fixture.h"
#include "common/level_player.h"
#include "engine/backend/headless/recording_audio.h"
#include "engine/services/audio.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/flag.h"

namespace gametest {

// Nine pieces a line, no line of three anywhere; swapping (2, 3) up lines four
// blues along col 4 (1280 points, a striped candy left behind), swapping (6, 7)
// right makes nothing.
inline const char* const kFourBluesBoard =
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "B B Y B G R Y P G\n"
    "Y P B R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n";

// Directions of a swipe.
inline constexpr int kRight = 0;
inline constexpr int kUp = 1;
inline constexpr int kLeft = 2;
inline constexpr int kDown = 3;

// Whole levels played as a player plays them: the level opened as the game
// opens it, its candies replaced by a board fixture, the goal dialog touched
// away, then swipes and frames. Sounds are recorded.
class TurnStage : public PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio_ = audio.get();
        engine::Audio::instance().setBackend(std::move(audio));
        Flag::TIME_OF_FAIL = 0;
        MoveBonus::is_movebonus_doing = false;  // a test before may have stopped mid-bonus
    }

    void TearDown() override {
        MoveBonus::is_movebonus_doing = false;
        MoveBonus::list_target.clear();
        engine::Audio::instance().setBackend(nullptr);
        PlayStage::TearDown();
    }

    static std::string target(const char* mode, int budget, int colors = 4) {
        return std::string("(mode:") + mode + ")__(num:" + std::to_string(budget) +
               ")__(score:5000)__(color:" + std::to_string(colors) +
               ")__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)";
    }

    // Opens the level with `board`'s pieces and starts play; false when play did not start.
    bool start(int chapter, int level, const LevelText& text, const char* board = kFourBluesBoard) {
        writeLevel(chapter, level, text);
        open(chapter, level);
        return layBoard(board) && player_.closeGoalDialog();
    }

    // Puts `board`'s pieces in place of the candies of the level now open; false when it cannot.
    static bool layBoard(const char* board) {
        std::string error;
        const std::optional<host::BoardFixture> fixture = host::BoardFixture::parse(board, error);
        EXPECT_TRUE(fixture) << error;
        if (!fixture) return false;
        const bool laid = fixture->applyToBoard(error);
        EXPECT_TRUE(laid) << error;
        return laid;
    }

    // Frames until the condition holds; false when it did not within `frames`.
    template <class Condition>
    bool stepUntil(Condition condition, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return true;
            player_.step();
        }
        return condition();
    }

    // Files of the effects played so far, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const engine::AudioEvent& event : audio_->events()) {
            if (event.kind == engine::AudioEvent::Kind::PlayEffect) files.push_back(event.file);
        }
        return files;
    }
    bool played(const std::string& file) const {
        const std::vector<std::string> files = effects();
        return std::find(files.begin(), files.end(), file) != files.end();
    }
    void forgetSounds() { audio_->clear(); }
    // Every request the game made of the audio engine, in order.
    const std::vector<engine::AudioEvent>& audioEvents() const { return audio_->events(); }

    std::size_t logCount(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(log().lines().begin(), log().lines().end(), [&](const auto& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    static int colorAt(int row, int col) {
        const Candy* candy = GameScene::array_candy[row][col];
        return candy ? candy->color : -1;
    }

    host::LevelPlayer player_;

private:
    engine::RecordingAudio* audio_ = nullptr;
};

}  // namespace gametest
