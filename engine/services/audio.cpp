/*
 * Applies the rules common to all sound outputs before forwarding to the backend, which is never
 * null because a RecordingAudio stands in when none is given.
 */
#include "engine/services/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/headless/recording_audio.h"

namespace engine {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<RecordingAudio>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
    playedThisFrame_.clear();
}

int Audio::playEffect(const std::string& file, const bool loop, const float pitch, const float pan, const float gain) {
    // The file name alone is the key, so a second request with another pitch or pan is dropped as
    // well.
    if (!playedThisFrame_.insert(file).second) return -1;
    return backend_->playEffect(file, loop, pitch, pan, gain);
}

// Stopping first makes a restart the same on every backend, whatever its own
// habit is for a second start.
void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    if (backend_->isBackgroundMusicPlaying()) backend_->stopBackgroundMusic(false);
    backend_->playBackgroundMusic(file, loop);
}

void Audio::setBackgroundMusicVolume(float volume) {
    // NaN compares false with both bounds, so clamp alone would pass it on.
    backend_->setBackgroundMusicVolume(std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
