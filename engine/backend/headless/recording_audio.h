#pragma once

#include <string>
#include <vector>

#include "engine/services/audio.h"

namespace engine {

// One audio request as the recorder saw it. Fields a request does not carry
// keep their defaults.
struct AudioEvent {
    enum class Kind {
        PreloadEffect,
        PlayEffect,
        StopAllEffects,
        PlayMusic,
        StopMusic,
        SetMusicVolume,
        PauseAll,
        ResumeAll
    };

    Kind kind = Kind::PlayEffect;
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;
    bool releaseData = false;

    bool operator==(const AudioEvent&) const = default;
};

// The headless audio output: plays nothing and never touches the disk, but
// records every request in order and keeps the music state a player would have.
class RecordingAudio : public AudioBackend {
public:
    void preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    void pauseAll() override;
    void resumeAll() override;

    const std::vector<AudioEvent>& events() const { return events_; }
    // Forgets the recorded requests; the music state stays as it is.
    void clear() { events_.clear(); }
    // The track last started, "" before any.
    const std::string& musicFile() const { return musicFile_; }
    bool isPaused() const { return paused_; }

private:
    void record(AudioEvent::Kind kind, const std::string& file = {});

    std::vector<AudioEvent> events_;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    int nextEffectId_ = 1;
};

}  // namespace engine
