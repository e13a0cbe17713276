#pragma once

#include <string>
#include <vector>

#include "color.h"

namespace artgen {

// One particle file as the engine reads it: sizes and distances in design
// units before the game's own scale, angles in degrees, times in seconds.
struct ParticleLook {
    std::string file;
    int maxParticles = 0;
    double duration = -1;  // negative: until stopped
    double emissionRate = 0;
    double life = 1, lifeVariance = 0;
    bool radiusEmitter = false;
    double angle = 90, angleVariance = 0;
    double spreadX = 0, spreadY = 0;
    double speed = 0, speedVariance = 0;
    double gravityY = 0;
    double radialAcceleration = 0;
    double tangentialAcceleration = 0;
    double startRadius = 0, startRadiusVariance = 0, endRadius = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    double startSize = 32, startSizeVariance = 0;
    double finishSize = 0, finishSizeVariance = 0;
    double spinStartVariance = 0, spinEnd = 0, spinEndVariance = 0;
    Rgba startColour = kWhite, startColourVariance{0, 0, 0, 0};
    Rgba finishColour = kWhite;
    bool additive = false;
    std::string texture;  // beside the file, or from the asset root
};

// Every particle file the game names.
const std::vector<ParticleLook>& particleLooks();

}  // namespace artgen
