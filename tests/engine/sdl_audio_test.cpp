/*
 * Checks MixerAudio with and without a sound device. The fixture writes a short tone into a folder
 * of its own and makes that folder the search path. A test then names the SDL driver in the
 * environment and builds its MixerAudio after that, so the choice is in place when the mixer
 * starts. Where log lines are counted, a LogCapture exists before the mixer does. The search path
 * and the driver variable are process-wide, so the fixture puts both back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/sdl/mixer_audio.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace {

using engine::LogCapture;
using engine::MixerAudio;

// Shifts the bytes out lowest first, so the file is the same on any host: 0x2000 in two bytes
// becomes 00 20.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

// A tenth of a second of a 16-bit mono tone as a WAV file.
void writeTone(const std::filesystem::path& path) {
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate / 10;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8, plus 4410 bytes of
    // samples, makes 4446.
    putLittleEndian(out, 36 + kSamples * 2, 4);
    out << "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, kRate, 4);
    putLittleEndian(out, kRate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out << "data";
    putLittleEndian(out, kSamples * 2, 4);
    // A square wave: the sign flips after 25 samples, so a period is 50 samples and the tone 22050
    // / 50 = 441 Hz. As signed 16-bit values, 0xE000 is -8192 and 0x2000 is 8192.
    for (std::uint32_t i = 0; i < kSamples; ++i) putLittleEndian(out, (i / 25) % 2 ? 0x2000 : 0xE000, 2);
}

// Runs the mixer on SDL's "dummy" audio driver (a device that plays into the
// void) or on a driver that does not exist, with a generated sound as asset.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("sdl_mixer_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        writeTone(folder_ / "tone.wav");
        savedPaths_ = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({folder_.string()});
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied, because a later setenv may invalidate getenv's pointer. Unset and empty both
        // become an empty string, which TearDown turns into unset.
        savedDriver_ = driver ? driver : "";
    }
    void TearDown() override {
        if (savedDriver_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        engine::Files::instance().setSearchPaths(savedPaths_);
        std::filesystem::remove_all(folder_);
    }
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

private:
    std::filesystem::path folder_;
    std::vector<std::string> savedPaths_;
    std::string savedDriver_;
};

TEST_F(Mixer, PlaysEffectsOnChannelsAndReportsAMissingFileOnce) {
    useDriver("dummy");
    LogCapture log;
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());

    audio.preloadEffect("tone.wav");
    const int first = audio.playEffect("tone.wav", false, 1.0f, -1.0f, 0.5f);
    const int second = audio.playEffect("tone.wav", true, 1.0f, 0.7f, 1.0f);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second) << "effects overlap on their own channels";

    // Drops what was logged so far, so the count below covers just the two plays of the missing
    // file.
    log.clear();
    EXPECT_EQ(audio.playEffect("music/none.mp3", false, 1.0f, 0.0f, 1.0f), -1);
    EXPECT_EQ(audio.playEffect("music/none.mp3", false, 1.0f, 0.0f, 1.0f), -1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("music/none.mp3"));
    audio.stopAllEffects();
}

TEST_F(Mixer, KeepsTheMusicStateWithOrWithoutADevice) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        useDriver(driver);
        MixerAudio audio;
        EXPECT_EQ(audio.hasDevice(), std::string(driver) == "dummy");
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.playBackgroundMusic("tone.wav", true);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.pauseAll();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "pausing does not end the music";
        audio.resumeAll();
        audio.setBackgroundMusicVolume(0.25f);
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.25f);
        audio.stopBackgroundMusic(true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
}

TEST_F(Mixer, WithoutADevicePlaysSilentlyWithOneLogLine) {
    useDriver("no-such-driver");
    LogCapture log;
    MixerAudio audio;
    EXPECT_FALSE(audio.hasDevice());
    audio.preloadEffect("tone.wav");
    EXPECT_EQ(audio.playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), -1);
    audio.playBackgroundMusic("tone.wav", false);
    audio.stopAllEffects();
    // The single line has to cover the mixer's construction and the four calls that had nothing to
    // play on.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no audio device"));
}

}  // namespace
