#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/core/property_list.h"

namespace engine {

// What a particle file describes. Angles are in degrees (counter-clockwise
// from +x for emission, clockwise for a particle's own rotation), times in
// seconds, sizes and distances in design units. Each "Variance" spreads a
// value evenly over value ± variance.
struct ParticleConfig {
    enum class Emitter { Gravity, Radius };

    // A finish size (or end radius) of this value means "keep the start value".
    static constexpr float kSameAsStart = -1;
    // More particles than this in one system are a broken file, not an effect.
    static constexpr int kMaxParticles = 10000;

    int maxParticles = 0;
    float duration = -1;     // negative: emits until stopped
    float emissionRate = 0;  // particles per second
    Emitter emitter = Emitter::Gravity;

    float angle = 0, angleVariance = 0;
    float life = 0, lifeVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = kSameAsStart, finishSizeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    Vec2 positionVariance;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    // Gravity emitter: particles fly off and are pulled.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius emitter: particles circle the origin while their radius changes.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = kSameAsStart, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    bool blendAdditive = false;
    std::string textureFileName;
    bool hasEmbeddedTexture = false;  // "textureImageData", which we do not decode
};

// Reads the common particle property-list keys from a file's root dict.
// Absent keys keep their defaults; a number that is not one reads as absent.
// Null, with `error` set, when the root is no dict or "maxParticles" is
// missing or outside 0..kMaxParticles.
std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& root, std::string& error);

}  // namespace engine
