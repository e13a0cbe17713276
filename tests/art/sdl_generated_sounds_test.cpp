// The generated sounds and music, decoded by SDL_mixer as the game plays
// them, and listened to by numbers: long enough to hear, short enough not to
// drag, loud but never clipped, ending in silence, and a tune that loops
// without a seam.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

const char* const kEffects[] = {
    "music/msc_button_down.mp3", "music/msc_boomcommon.mp3", "music/msc_candymake.mp3", "music/msc_stonebreak.mp3",
    "music/msc_iceboom.mp3",     "music/msc_bomb_blast.mp3", "music/msc_hengshu.mp3",   "music/msc_fruit_arrive.mp3",
    "music/msc_notswap.mp3",     "music/msc_great.mp3",      "music/msc_virus.mp3",     "music/msc_boxmove.mp3",
    "music/msc_fail.mp3",        "music/msc_success.mp3",    "music/msc_movebonus.mp3", "music/msc_lockboom.mp3",
    "music/msc_moveable.mp3",    "music/msc_virusboom.mp3",  "music/msc_kingplus.mp3",  "music/msc_nomatch.mp3",
    "music/msc_brick.mp3",       "music/msc_star.mp3",
};
constexpr const char* kMusic = "music/msc_bg.mp3";

// Decoded stereo samples in -1..1, interleaved.
struct Decoded {
    std::vector<float> samples;

    double seconds() const { return double(samples.size()) / 2 / kRate; }
    float peak(std::size_t from = 0) const {
        float loudest = 0;
        for (std::size_t i = from; i < samples.size(); ++i) loudest = std::max(loudest, std::abs(samples[i]));
        return loudest;
    }
};

// SDL_mixer on SDL's dummy audio driver (a device that plays into the void),
// at the format the game opens.
class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(GLIMMORA_BUILD_ASSETS))
            << "no generated assets at " << GLIMMORA_BUILD_ASSETS << "; build the glimmora_assets target";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        opened_ = true;
    }
    void TearDown() override {
        if (opened_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::string pathOf(const std::string& name) { return std::string(GLIMMORA_BUILD_ASSETS) + "/" + name; }

    static Decoded decode(const std::string& name) {
        Decoded decoded;
        Mix_Chunk* chunk = Mix_LoadWAV(pathOf(name).c_str());
        if (!chunk) {
            ADD_FAILURE() << name << " does not decode: " << Mix_GetError();
            return decoded;
        }
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(Sint16);
        decoded.samples.reserve(count);
        for (std::size_t i = 0; i < count; ++i) decoded.samples.push_back(float(pcm[i]) / 32768.0f);
        Mix_FreeChunk(chunk);
        return decoded;
    }

private:
    bool opened_ = false;
};

TEST_F(GeneratedSounds, EveryEffectIsShortClearAndEndsInSilence) {
    for (const char* effect : kEffects) {
        SCOPED_TRACE(effect);
        const Decoded sound = decode(effect);
        if (sound.samples.empty()) continue;
        EXPECT_GE(sound.seconds(), 0.1);
        EXPECT_LE(sound.seconds(), 2.5);
        EXPECT_GT(sound.peak(), 0.3f) << "too quiet to hear over the music";
        EXPECT_LT(sound.peak(), 0.99f) << "clipped";
        const std::size_t lastFiveMs = sound.samples.size() - std::min(sound.samples.size(), std::size_t(kRate / 200 * 2));
        EXPECT_LT(sound.peak(lastFiveMs), 0.02f) << "ends on a click";
    }
}

TEST_F(GeneratedSounds, TheMusicPlaysAsMusicAndLoopsWithoutASeam) {
    Mix_Music* music = Mix_LoadMUS(pathOf(kMusic).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);

    const Decoded tune = decode(kMusic);
    ASSERT_FALSE(tune.samples.empty());
    EXPECT_GE(tune.seconds(), 20.0);
    EXPECT_LE(tune.seconds(), 40.0);
    EXPECT_GT(tune.peak(), 0.3f);
    EXPECT_LT(tune.peak(), 0.99f);
    // The tune is whole two-second bars: anything more is encoder padding, a gap at every loop.
    EXPECT_NEAR(tune.seconds() / 2, std::round(tune.seconds() / 2), 1e-9) << "padded";
    // And the last sample flows into the first.
    const std::size_t n = tune.samples.size();
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_NEAR(tune.samples[n - 2 + std::size_t(channel)], tune.samples[std::size_t(channel)], 0.05f)
            << "channel " << channel;
}

}  // namespace
