#pragma once

#include "synth.h"

namespace artgen {

inline constexpr const char* kMusicFile = "music/msc_bg.mp3";

struct StereoTune {
    SoundBuffer left;
    SoundBuffer right;
};

// The level music: a light, bouncy tune of sixteen bars whose end flows into
// its start, so it loops without a seam.
StereoTune backgroundMusic();

}  // namespace artgen
