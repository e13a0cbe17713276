#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/services/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer: effects on free channels with pan and gain, one
// background music track with a volume. Files are asset names. Without an
// audio device it stays silent (one log line) yet keeps the music state, so
// the game sees the same answers either way.
class MixerAudio : public AudioBackend {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool hasDevice() const { return open_; }

    void preloadEffect(const std::string& file) override;
    // The channel it plays on, or -1 when it plays nowhere.
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    void pauseAll() override;
    void resumeAll() override;

private:
    Mix_Chunk* effect(const std::string& file);
    Mix_Music* music(const std::string& file);
    void releaseMusic();
    void reportMissing(const std::string& file, const char* why);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> reported_;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
