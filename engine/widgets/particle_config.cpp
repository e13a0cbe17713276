/*
 * Fills a ParticleConfig from a property list, giving absent or non-finite numbers a fallback.
 * particleConfigFromPlist first checks the two things it cannot do without, a dict and a
 * maxParticles in range, and writes `error` only when one fails. Then three readers fill separate
 * parts of the config through a shared ConfigReader. maxParticles must be stored before readTiming
 * runs, since the default emission rate comes from it.
 */
#include "engine/widgets/particle_config.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The blend factor "one": a particle file asking for it as destination adds light.
constexpr int kBlendOne = 1;

// Holds a reference to the root, so it must not outlive the property list.
class ConfigReader {
public:
    explicit ConfigReader(const PlistValue& root) : root_(root) {}

    float number(const std::string& key, float fallback) const {
        const double value = root_.numberAt(key, fallback);
        return std::isfinite(value) ? float(value) : fallback;
    }
    Vec2 pair(const std::string& prefix) const { return Vec2(number(prefix + "x", 0), number(prefix + "y", 0)); }
    Color4F color(const std::string& prefix, float fallback) const {
        return Color4F{number(prefix + "Red", fallback), number(prefix + "Green", fallback),
                       number(prefix + "Blue", fallback), number(prefix + "Alpha", fallback)};
    }
    bool has(const std::string& key) const { return root_.find(key) != nullptr; }
    std::string text(const std::string& key) const { return root_.stringAt(key); }

private:
    const PlistValue& root_;
};

void readMotion(const ConfigReader& in, ParticleConfig& out) {
    // Exactly 1 picks Radius; a missing key or another number picks Gravity.
    out.emitter = in.number("emitterType", 0) == 1 ? ParticleConfig::Emitter::Radius : ParticleConfig::Emitter::Gravity;
    out.angle = in.number("angle", 0);
    out.angleVariance = in.number("angleVariance", 0);
    out.gravity = in.pair("gravity");
    out.speed = in.number("speed", 0);
    out.speedVariance = in.number("speedVariance", 0);
    out.radialAcceleration = in.number("radialAcceleration", 0);
    out.radialAccelerationVariance = in.number("radialAccelVariance", 0);
    out.tangentialAcceleration = in.number("tangentialAcceleration", 0);
    out.tangentialAccelerationVariance = in.number("tangentialAccelVariance", 0);
    // The file's maxRadius is where a particle starts and its minRadius where it ends. Without a
    // minRadius the marker kSameAsStart is stored in place of a length.
    out.startRadius = in.number("maxRadius", 0);
    out.startRadiusVariance = in.number("maxRadiusVariance", 0);
    out.endRadius = in.number("minRadius", ParticleConfig::kSameAsStart);
    out.endRadiusVariance = in.number("minRadiusVariance", 0);
    out.rotatePerSecond = in.number("rotatePerSecond", 0);
    out.rotatePerSecondVariance = in.number("rotatePerSecondVariance", 0);
    out.positionVariance = in.pair("sourcePositionVariance");
}

void readLooks(const ConfigReader& in, ParticleConfig& out) {
    out.startSize = in.number("startParticleSize", 0);
    out.startSizeVariance = in.number("startParticleSizeVariance", 0);
    out.finishSize = in.number("finishParticleSize", ParticleConfig::kSameAsStart);
    out.finishSizeVariance = in.number("finishParticleSizeVariance", 0);
    // Missing channels become 1, an opaque white, while missing variances become 0 and so add no
    // spread.
    out.startColor = in.color("startColor", 1);
    out.startColorVariance = in.color("startColorVariance", 0);
    out.finishColor = in.color("finishColor", 1);
    out.finishColorVariance = in.color("finishColorVariance", 0);
    out.rotationStart = in.number("rotationStart", 0);
    out.rotationStartVariance = in.number("rotationStartVariance", 0);
    out.rotationEnd = in.number("rotationEnd", 0);
    out.rotationEndVariance = in.number("rotationEndVariance", 0);
    out.blendAdditive = in.number("blendFuncDestination", 0) == kBlendOne;
    out.textureFileName = in.text("textureFileName");
    // Only whether image data is present is kept; the data itself stays in the property list.
    out.hasEmbeddedTexture = !in.text("textureImageData").empty();
}

void readTiming(const ConfigReader& in, ParticleConfig& out) {
    out.duration = in.number("duration", -1);
    out.life = std::max(0.0f, in.number("particleLifespan", 0));
    out.lifeVariance = in.number("particleLifespanVariance", 0);
    // The rate at which births make up for deaths: 100 particles with a life of 2 give 50. A zero
    // life would divide by zero, so it gives 0.
    const float steadyRate = out.life > 0 ? float(out.maxParticles) / out.life : 0;
    out.emissionRate = std::max(0.0f, in.number("emissionRate", steadyRate));
}

}  // namespace

std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& root, std::string& error) {
    if (!root.isDict()) {
        error = "the property list holds no dict";
        return std::nullopt;
    }
    const ConfigReader in(root);
    // The -1 stands for missing or non-finite and falls outside the range tested next.
    const float maxParticles = in.has("maxParticles") ? in.number("maxParticles", -1) : -1;
    if (!(maxParticles >= 0 && maxParticles <= float(ParticleConfig::kMaxParticles))) {
        error = "maxParticles is missing or out of range";
        return std::nullopt;
    }
    ParticleConfig config;
    // A fraction is cut off, so 10.7 becomes 10.
    config.maxParticles = int(maxParticles);
    readTiming(in, config);
    readMotion(in, config);
    readLooks(in, config);
    return config;
}

}  // namespace engine
