// The sounds the game asks the audio engine for when things happen on the
// board and in the dialogs: which file, played once at normal pitch, with the
// pan and gain that effect has.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/input.h"
#include "hud_art.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using gametest::kRight;
using gametest::kUp;
using gametest::LevelText;
using Ended = host::LevelPlayer::Ended;

// The four blues with the top-left cell left free for a virus.
const char* const kBoardWithAVirusCell =
    ". R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "B B Y B G R Y P G\n"
    "Y P B R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n";

struct Heard {
    const char* file;
    float pan;
    float gain;
};

class SoundEvents : public gametest::TurnStage {
protected:
    // Each expected effect was asked for, every time as a single unlooped play
    // at pitch 1 with its own pan and gain.
    void expectHeard(const std::vector<Heard>& expected) const {
        for (const Heard& heard : expected) {
            int times = 0;
            for (const engine::AudioEvent& event : audioEvents()) {
                if (event.kind != engine::AudioEvent::Kind::PlayEffect || event.file != heard.file) continue;
                ++times;
                EXPECT_FALSE(event.loop) << heard.file;
                EXPECT_FLOAT_EQ(event.pitch, 1.0f) << heard.file;
                EXPECT_FLOAT_EQ(event.pan, heard.pan) << heard.file;
                EXPECT_FLOAT_EQ(event.gain, heard.gain) << heard.file;
            }
            EXPECT_GT(times, 0) << heard.file << " was not played";
        }
    }
};

// Four in a line are crushed and leave a striped candy behind.
TEST_F(SoundEvents, ACrushedLineAndTheStripedCandyItLeaves) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    forgetSounds();
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    expectHeard({{"music/msc_boomcommon.mp3", 0.4f, 1.0f}, {"music/msc_candymake.mp3", 0.0f, 1.0f}});
}

TEST_F(SoundEvents, ASwapThatMakesNothingAndTheBackKey) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 10))));
    forgetSounds();
    ASSERT_TRUE(player_.swipe(6, 7, kRight));
    ASSERT_TRUE(player_.settle());
    engine::Director::instance().injectKeyReleased(engine::Key::Back);
    player_.step();
    expectHeard({{"music/msc_notswap.mp3", 0.0f, 1.0f}, {"music/msc_button_down.mp3", 0.4f, 1.0f}});
}

// Won with four moves left: the score bar lights its star marks, the bonus
// converts the moves and the success dialog opens.
TEST_F(SoundEvents, AWinItsStarsTheMoveBonusAndTheSuccessDialog) {
    const gametest::HudArt art(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(start(1, 8, LevelText().target(target("M", 5))));
    forgetSounds();
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    ASSERT_EQ(player_.ended(), Ended::Won);
    for (int frame = 0; frame < 3 * 60; ++frame) player_.step();
    expectHeard({{"music/msc_movebonus.mp3", 0.0f, 0.5f},
                 {"music/msc_success.mp3", 0.0f, 1.0f},
                 {"music/msc_star.mp3", 0.0f, 1.0f}});
}

// A turn that crushed no virus ends with the virus spreading, quietly.
TEST_F(SoundEvents, AVirusSpreadingAtTheEndOfATurn) {
    ASSERT_TRUE(start(2, 3,
                      LevelText()
                          .target(target("M", 10))
                          .barrier("brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:(0)()__cat:()()__wx:()()"),
                      kBoardWithAVirusCell));
    forgetSounds();
    ASSERT_TRUE(player_.swipe(2, 3, kUp));
    ASSERT_TRUE(player_.settle());
    ASSERT_TRUE(log().contains("handle virus.cat"));
    expectHeard({{"music/msc_virus.mp3", 0.0f, 0.1f}});
}

}  // namespace
