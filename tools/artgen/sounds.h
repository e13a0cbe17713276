#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace artgen {

struct SoundEffect {
    std::string file;  // asset name, e.g. "music/msc_star.mp3"
    SoundBuffer (*make)();
};

// Every effect the game plays, synthesised.
const std::vector<SoundEffect>& soundEffects();

}  // namespace artgen
