/*
 * Turns each audio request into an event at the end of one list. record sets the kind and file,
 * then the calling method fills in the extra fields on that last event and updates the music or
 * pause state kept beside the list.
 */
#include "engine/backend/headless/recording_audio.h"

namespace engine {

void RecordingAudio::record(AudioEvent::Kind kind, const std::string& file) {
    AudioEvent event;
    event.kind = kind;
    event.file = file;
    events_.push_back(std::move(event));
}

void RecordingAudio::preloadEffect(const std::string& file) { record(AudioEvent::Kind::PreloadEffect, file); }

int RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record(AudioEvent::Kind::PlayEffect, file);
    AudioEvent& event = events_.back();
    event.loop = loop;
    event.pitch = pitch;
    event.pan = pan;
    event.gain = gain;
    // Ids count up from 1 and are not reused, even after stopAllEffects.
    return nextEffectId_++;
}

void RecordingAudio::stopAllEffects() { record(AudioEvent::Kind::StopAllEffects); }

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record(AudioEvent::Kind::PlayMusic, file);
    events_.back().loop = loop;
    musicFile_ = file;
    musicPlaying_ = true;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    // The stop event carries the track last started. The name is kept afterwards, so a second stop
    // records it again.
    record(AudioEvent::Kind::StopMusic, musicFile_);
    events_.back().releaseData = releaseData;
    musicPlaying_ = false;
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    record(AudioEvent::Kind::SetMusicVolume);
    events_.back().volume = volume;
    musicVolume_ = volume;
}

void RecordingAudio::pauseAll() {
    record(AudioEvent::Kind::PauseAll);
    // The playing flag is left alone, so music that is paused still counts as playing.
    paused_ = true;
}

void RecordingAudio::resumeAll() {
    record(AudioEvent::Kind::ResumeAll);
    paused_ = false;
}

}  // namespace engine
