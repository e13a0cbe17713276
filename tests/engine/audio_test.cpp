/*
 * Checks the audio service by giving it a recorder as its backend and comparing the recorded
 * events with hand-built ones. Requests go through the Audio singleton, which may forward, drop or
 * adjust them, and the recorder shows what got through. The singleton outlives a test, so the
 * fixture installs a new recorder before each test and takes it out afterwards. The once-per-frame
 * test also steps the Director, because its frames decide when an effect may play again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/backend/headless/recording_audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/audio.h"

namespace {

using engine::Audio;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// Loop keeps its default, since no test here asks for a looping effect.
AudioEvent effect(const char* file, float pan, float gain) {
    AudioEvent event;
    event.kind = Kind::PlayEffect;
    event.file = file;
    event.pan = pan;
    event.gain = gain;
    return event;
}

// Serves any kind that carries a file name, so PreloadEffect and StopMusic events are built here
// as well as PlayMusic.
AudioEvent music(Kind kind, const char* file, bool loop = false) {
    AudioEvent event;
    event.kind = kind;
    event.file = file;
    event.loop = loop;
    return event;
}

AudioEvent bare(Kind kind) {
    AudioEvent event;
    event.kind = kind;
    return event;
}

class AudioRecording : public ::testing::Test {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<engine::RecordingAudio>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // Audio owns the recorder, and recorder_ is only good until the next setBackend.
        recorder_ = recorder.get();
        audio().setBackend(std::move(recorder));
    }
    void TearDown() override { audio().setBackend(nullptr); }
    static Audio& audio() { return Audio::instance(); }

    engine::RecordingAudio* recorder_ = nullptr;
};

TEST_F(AudioRecording, RecordsEveryRequestInOrderWithItsParameters) {
    audio().preloadEffect("music/msc_button_down.mp3");
    const int first = audio().playEffect("music/msc_button_down.mp3", false, 1.0f, 0.4f, 1.0f);
    const int second = audio().playEffect("music/msc_virus.mp3", false, 1.0f, 0.0f, 0.1f);
    audio().playBackgroundMusic("music/msc_bg.mp3", true);
    audio().setBackgroundMusicVolume(0.3f);
    audio().stopAllEffects();
    audio().pauseAll();
    audio().resumeAll();
    audio().stopBackgroundMusic();

    // Volume is the one field the helpers do not set, so it is filled in by hand.
    AudioEvent volume = bare(Kind::SetMusicVolume);
    volume.volume = 0.3f;
    // The StopMusic entry names the track although stopBackgroundMusic got no file: the service
    // remembers what is playing.
    const std::vector<AudioEvent> expected = {
        music(Kind::PreloadEffect, "music/msc_button_down.mp3"),
        effect("music/msc_button_down.mp3", 0.4f, 1.0f),
        effect("music/msc_virus.mp3", 0.0f, 0.1f),
        music(Kind::PlayMusic, "music/msc_bg.mp3", true),
        volume,
        bare(Kind::StopAllEffects),
        bare(Kind::PauseAll),
        bare(Kind::ResumeAll),
        music(Kind::StopMusic, "music/msc_bg.mp3"),
    };
    EXPECT_EQ(recorder_->events(), expected);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);

    recorder_->clear();
    EXPECT_TRUE(recorder_->events().empty());
}

// The same effect asked twice in one frame plays once; another effect, or the
// same one in the next frame, plays. Frames are the director's.
TEST_F(AudioRecording, AnEffectAskedAgainInTheSameFramePlaysOnce) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.runWithScene(engine::Scene::create());
    director.step(1);
    // Clearing after the first step means only requests made within the current frame are counted
    // below.
    recorder_->clear();
    const int first = audio().playEffect("music/msc_success.mp3");
    EXPECT_EQ(audio().playEffect("music/msc_success.mp3"), -1) << "the second ask is dropped";
    EXPECT_EQ(audio().playEffect("music/msc_success.mp3", false, 1.0f, 0.4f, 0.5f), -1) << "whatever its parameters";
    audio().playEffect("music/msc_star.mp3");
    EXPECT_EQ(recorder_->events(),
              (std::vector<AudioEvent>{effect("music/msc_success.mp3", 0, 1), effect("music/msc_star.mp3", 0, 1)}));
    EXPECT_NE(first, -1);

    director.step(1);
    audio().playEffect("music/msc_success.mp3");
    // The log was not cleared after the step, so 3 is the two earlier effects plus this one.
    EXPECT_EQ(recorder_->events().size(), 3u) << "a new frame plays it again";

    // A new output starts afresh.
    auto other = std::make_unique<engine::RecordingAudio>();
    engine::RecordingAudio* fresh = other.get();
    audio().setBackend(std::move(other));
    // The old recorder has been replaced, so recorder_ must follow the new one. No step lies
    // between this request and the previous one for the same file, so its playing shows that the
    // once-per-frame memory went with the old backend.
    recorder_ = fresh;
    audio().playEffect("music/msc_success.mp3");
    EXPECT_EQ(fresh->events().size(), 1u);
    director.reset();
}

TEST_F(AudioRecording, StartingMusicAgainRestartsItFromTheBeginning) {
    audio().playBackgroundMusic("music/msc_bg.mp3", true);
    audio().playBackgroundMusic("music/msc_bg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // The second request yields a stop and then a play, although file and loop flag are unchanged.
    const std::vector<AudioEvent> restarted = {
        music(Kind::PlayMusic, "music/msc_bg.mp3", true),
        music(Kind::StopMusic, "music/msc_bg.mp3"),
        music(Kind::PlayMusic, "music/msc_bg.mp3", true),
    };
    EXPECT_EQ(recorder_->events(), restarted);

    // This empties the log only; the music still counts as playing, so the stop below yields an
    // event.
    recorder_->clear();
    audio().stopBackgroundMusic(true);
    audio().playBackgroundMusic("music/other.mp3");
    AudioEvent released = music(Kind::StopMusic, "music/msc_bg.mp3");
    released.releaseData = true;
    const std::vector<AudioEvent> fromSilence = {released, music(Kind::PlayMusic, "music/other.mp3")};
    EXPECT_EQ(recorder_->events(), fromSilence) << "no extra stop when nothing plays";
    EXPECT_EQ(recorder_->musicFile(), "music/other.mp3");
}

TEST_F(AudioRecording, MusicVolumeIsKeptBetweenSilenceAndFull) {
    struct Case {
        float requested;
        float kept;
    };
    // Values outside 0 to 1 go to the nearer end, -0.5 to 0 and 1.7 to 1, and NaN, which has no
    // nearer end, becomes 0.
    const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        audio().setBackgroundMusicVolume(c.requested);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.requested;
        // The backend must get the limited value too, not the requested one.
        EXPECT_FLOAT_EQ(recorder_->events().back().volume, c.kept) << c.requested;
    }
}

TEST(Audio, RemovingTheBackendPutsASilentRecorderBack) {
    Audio::instance().setBackend(nullptr);
    // The cast gives null if the backend is of another type, and the assertion then ends the test
    // before the pointer is used.
    auto* recorder = dynamic_cast<engine::RecordingAudio*>(&Audio::instance().backend());
    ASSERT_NE(recorder, nullptr);
    Audio::instance().playEffect("music/msc_star.mp3");
    ASSERT_EQ(recorder->events().size(), 1u);
    EXPECT_EQ(recorder->events()[0], effect("music/msc_star.mp3", 0.0f, 1.0f));
}

}  // namespace
