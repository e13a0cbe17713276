#pragma once

#include <memory>
#include <set>
#include <string>

namespace engine {

// What a sound output must offer. The desktop plugs in a mixer; headless runs
// use `RecordingAudio`, which only writes the requests down.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for the playing effect (unused by callers so far).
    virtual int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
    // True from a start until a stop; pausing does not end it.
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

// The game's audio engine: effects with pitch, pan and gain, one background
// music track with a volume. It forwards to the installed backend.
class Audio {
public:
    static Audio& instance();

    // Installs `backend`; null puts a fresh `RecordingAudio` back.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void preloadEffect(const std::string& file) { backend_->preloadEffect(file); }
    // An effect asked for again within the same frame already plays: the
    // second request is dropped (returns -1), whoever makes it.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    // A new frame begins: every effect may play once more. The director calls it.
    void beginFrame() { playedThisFrame_.clear(); }
    void stopAllEffects() { backend_->stopAllEffects(); }

    // Starting music while music plays starts the new track from its beginning.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false) { backend_->stopBackgroundMusic(releaseData); }
    // Clamped to 0..1 (NaN counts as 0).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return backend_->backgroundMusicVolume(); }
    bool isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }

    void pauseAll() { backend_->pauseAll(); }
    void resumeAll() { backend_->resumeAll(); }

private:
    Audio();
    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> playedThisFrame_;
};

}  // namespace engine
