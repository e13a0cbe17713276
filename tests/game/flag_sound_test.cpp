/*
 * Runs the Flag sound, music and button feedback calls against a recording audio backend and
 * checks the events it captured, in order. The base fixture installs the recorder before each
 * test, so a test acts through Flag and then reads the event list. The button tests build on it
 * with a scaled node and step the director frame by frame, which checks the sound and the scale
 * animation together. The sound switches are static state shared between tests, so set-up turns
 * them on again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/recording_audio.h"
#include "engine/core/actions.h"
#include "engine/engine_fixture.h"
#include "engine/services/audio.h"
#include "state/flag.h"

namespace {

using Kind = engine::AudioEvent::Kind;

class Sound : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recorder = std::make_unique<engine::RecordingAudio>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty;
        // audio_ only borrows the recorder.
        audio_ = recorder.get();
        engine::Audio::instance().setBackend(std::move(recorder));
        Flag::flag_en_sound = true;
        Flag::flag_en_music = true;
    }
    void TearDown() override {
        engine::Audio::instance().setBackend(nullptr);
        Flag::flag_en_sound = true;
        EngineTest::TearDown();
    }

    const std::vector<engine::AudioEvent>& events() const { return audio_->events(); }
    // Counts only effects with the button's file, so other audio events cannot inflate the result.
    int clicks() const {
        int count = 0;
        for (const engine::AudioEvent& event : events()) {
            if (event.kind == Kind::PlayEffect && event.file == "music/msc_button_down.mp3") ++count;
        }
        return count;
    }

    engine::RecordingAudio* audio_ = nullptr;
};

TEST_F(Sound, IdsOffTheTablePlayNothing) {
    for (const int id : {22, 23, -1, -22, 1000}) Flag::playSound(id);
    EXPECT_TRUE(events().empty());
}

TEST_F(Sound, SwitchedOffNoEffectPlays) {
    Flag::flag_en_sound = false;
    for (int id = 0; id <= 21; ++id) Flag::playSound(id);
    EXPECT_TRUE(events().empty());
}

TEST_F(Sound, MusicLoopsAtAThirdOfTheVolumeAndRestartsWhenStartedAgain) {
    Flag::playMusic(0);
    // The second start accounts for events 2 to 4: a stop, a new play and its volume. Event 2
    // keeps the music data loaded.
    Flag::playMusic(7);
    const std::vector<Kind> kinds = {Kind::PlayMusic, Kind::SetMusicVolume, Kind::StopMusic, Kind::PlayMusic,
                                     Kind::SetMusicVolume};
    // A fatal check, because the lines below index up to events()[4].
    ASSERT_EQ(events().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(events()[i].kind, kinds[i]) << i;
    EXPECT_EQ(events()[3].file, "music/msc_bg.mp3");
    EXPECT_TRUE(events()[3].loop);
    EXPECT_FALSE(events()[2].releaseData);
    EXPECT_FLOAT_EQ(events()[4].volume, 0.3f);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(Sound, StoppingMusicKeepsTheFileAndIsSilentWhenNothingPlays) {
    Flag::stopMusic();
    EXPECT_TRUE(events().empty());
    Flag::playMusic(0);
    // Drops the events of the start, so that the stop is the only one left to count.
    audio_->clear();
    Flag::stopMusic();
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, Kind::StopMusic);
    EXPECT_FALSE(events()[0].releaseData);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

// ---------------------------------------------------------------- button feedback

class ButtonPulse : public Sound {
protected:
    void SetUp() override {
        Sound::SetUp();
        button_ = addNode();
        // Unequal axes show that the pulse is relative to the node's own scale: 2.0 peaks at 2.2
        // and 0.5 at 0.55.
        button_->setScale(2.0f, 0.5f);
    }
    engine::Node* button_ = nullptr;
};

TEST_F(ButtonPulse, GrowsATenthAboveItsScaleAndBackInATenthOfASecondEach) {
    Flag::pressedAction(button_);
    EXPECT_EQ(clicks(), 1);
    director().step(6);
    EXPECT_FLOAT_EQ(button_->getScaleX(), 2.2f);
    EXPECT_FLOAT_EQ(button_->getScaleY(), 0.55f);
    // Eleven steps in, the pulse is still running; the twelfth ends it.
    director().step(5);
    EXPECT_GT(button_->getNumberOfRunningActions(), 0u);
    director().step(1);
    EXPECT_FLOAT_EQ(button_->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(button_->getScaleY(), 0.5f);
    EXPECT_EQ(button_->getNumberOfRunningActions(), 0u);
}

TEST_F(ButtonPulse, ASecondTapDuringThePulseDoesNothingNotEvenTheClick) {
    Flag::pressedAction(button_);
    director().step(6);
    Flag::pressedAction(button_);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(button_->getNumberOfRunningActions(), 1u);
    // Twelve steps after the first tap. A second pulse begun at the peak would have taken 2.2 as
    // its base.
    director().step(6);
    EXPECT_FLOAT_EQ(button_->getScaleX(), 2.0f) << "the pulse was not stacked on itself";

    Flag::pressedAction(button_);
    EXPECT_EQ(clicks(), 2) << "once the pulse is over the button answers again";
}

TEST_F(ButtonPulse, ANodeBusyWithAnyActionIsLeftAlone) {
    // A delay leaves the scale alone, yet it still counts as a running action and blocks the tap.
    button_->runAction(engine::DelayTime::create(1.0));
    Flag::pressedAction(button_);
    EXPECT_EQ(clicks(), 0);
    director().step(3);
    EXPECT_FLOAT_EQ(button_->getScaleX(), 2.0f);
}

TEST_F(ButtonPulse, WithSoundOffItStillPulsesButDoesNotClick) {
    Flag::flag_en_sound = false;
    Flag::pressedAction(button_);
    director().step(6);
    EXPECT_FLOAT_EQ(button_->getScaleX(), 2.2f);
    EXPECT_TRUE(events().empty());
}

TEST_F(ButtonPulse, ANullNodeIsIgnored) {
    Flag::pressedAction(nullptr);
    EXPECT_TRUE(events().empty());
}

}  // namespace
