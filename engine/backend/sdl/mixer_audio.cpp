/*
 * Plays effects and one music track through SDL_mixer, loading each file when it is first needed.
 * Effects stay cached in `effects_` until destruction, while `music` keeps a single track and
 * frees it before loading another. `open_` guards the mixer calls: it turns true once both SDL
 * audio and the mixer have started, and without it the music methods still update the volume and
 * playing state.
 */
#include "engine/backend/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;  // enough for a cascade of crush sounds

// Clamps first, so 0.5 gives 64 of 128 and anything above 1 gives 128.
int mixerVolume(float level) { return int(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Pan -1 (left) .. 1 (right): the far side fades, the near side stays whole.
void setPan(int channel, float pan) {
    // Pan 0.5 gives left 128 and right 255; pan 0 gives 255 on both sides.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = Uint8(std::lround(255 * std::min(1.0f, 1 - p)));
    const auto right = Uint8(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no audio device (%s); playing silently", Mix_GetError());
        // Undoes the init above, since the destructor skips its cleanup while `open_` is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Channels must stop before their chunks are freed, and chunks and music go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    releaseMusic();
    for (const auto& [file, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::reportMissing(const std::string& file, const char* why) {
    // `insert` reports true for a new name, so each file is logged once however often it is asked
    // for.
    if (reported_.insert(file).second) log("audio: cannot play %s: %s", file.c_str(), why);
}

// The cache owns the chunk, so callers must not free it. Failures are not cached and are tried
// again on the next request.
Mix_Chunk* MixerAudio::effect(const std::string& file) {
    if (const auto known = effects_.find(file); known != effects_.end()) return known->second;
    const std::string path = Files::instance().fullPath(file);
    if (path.empty()) {
        reportMissing(file, "no such file");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportMissing(file, Mix_GetError());
        return nullptr;
    }
    effects_[file] = chunk;
    return chunk;
}

void MixerAudio::preloadEffect(const std::string& file) {
    if (open_) effect(file);
}

// The mixer cannot change an effect's pitch without resampling it, which no
// sound of the game needs audibly: pitch is ignored.
int MixerAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = open_ ? effect(file) : nullptr;
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;  // every channel busy: this one is dropped
    // Set on every play, because a channel keeps the volume of the effect it played before.
    Mix_Volume(channel, mixerVolume(gain));
    setPan(channel, pan);
    return channel;
}

void MixerAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

Mix_Music* MixerAudio::music(const std::string& file) {
    if (music_ && musicFile_ == file) return music_;
    // The old track stops here even if the new file then turns out to be missing.
    releaseMusic();
    const std::string path = Files::instance().fullPath(file);
    if (path.empty()) {
        reportMissing(file, "no such file");
        return nullptr;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        reportMissing(file, Mix_GetError());
        return nullptr;
    }
    musicFile_ = file;
    return music_;
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Set before the device check, so it records that music was asked for, not that it is heard.
    musicPlaying_ = true;
    if (!open_) return;
    if (Mix_Music* track = music(file)) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        // Music counts plays, so once is 1, whereas Mix_PlayChannel counts repeats and uses 0.
        Mix_PlayMusic(track, loop ? -1 : 1);
    }
}

void MixerAudio::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    if (!open_) return;
    Mix_HaltMusic();
    // Without release the track stays loaded, and playing the same file again skips the load.
    if (releaseData) releaseMusic();
}

void MixerAudio::releaseMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
}

void MixerAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// Leaves `musicPlaying_` alone, so paused music still counts as playing.
void MixerAudio::pauseAll() {
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudio::resumeAll() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace engine
