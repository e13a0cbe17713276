/*
 * Runs particle effects from settings that are parsed from a file and cached, or handed over
 * directly. Each update emits new particles, then ages and moves the living ones, so a newborn
 * already moves in its first frame. Random variation is settled at birth and stored as rates per
 * second, leaving later frames only to add them up. A system whose file could not be read has
 * loaded_ unset and stays inactive even after a reset.
 */
#include "engine/widgets/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/widgets/asset_path.h"
#include "engine/widgets/named_cache.h"

namespace engine {

namespace {

// Slack for "the emission interval has passed", far below one frame.
constexpr double kEmitSlack = 1e-6;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// `life` must be above zero, which spawnParticle ensures. Red going from 1 to 0 over 2 seconds
// gives -0.5 per second.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return Color4F{(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

void addScaled(Color4F& color, const Color4F& rate, float dt) {
    color.r = clamp01(color.r + rate.r * dt);
    color.g = clamp01(color.g + rate.g * dt);
    color.b = clamp01(color.b + rate.b * dt);
    color.a = clamp01(color.a + rate.a * dt);
}

// A particle file as every system made from it starts: its settings and the
// picture they name, found beside the file or among the assets.
struct ParticleFile {
    ParticleConfig config;
    std::string textureAsset;
};

std::optional<ParticleFile> parseParticleFile(const std::string& file) {
    const std::string text = Files::instance().readText(file);
    if (text.empty()) {
        log("engine: particle file %s is missing or empty", file.c_str());
        return std::nullopt;
    }
    const std::optional<PlistValue> root = parsePropertyList(text);
    // This text is reported when parsing yields no root at all; otherwise particleConfigFromPlist
    // supplies the reason.
    std::string error = "not a property list";
    std::optional<ParticleConfig> config = root ? particleConfigFromPlist(*root, error) : std::nullopt;
    if (!config) {
        log("engine: particle file %s is malformed: %s", file.c_str(), error.c_str());
        return std::nullopt;
    }
    // Resolved before the return statement moves the config, and its file name with it, away.
    std::string asset = config->textureFileName.empty() ? "" : siblingAsset(file, config->textureFileName);
    return ParticleFile{std::move(*config), std::move(asset)};
}

// Crushes start systems many times a second from a handful of files.
const ParticleFile* readParticleFile(const std::string& file) {
    static NamedCache<ParticleFile> cache;
    // Failures are not cached: asking again for a bad file reads it and logs again.
    if (const ParticleFile* known = cache.find(file)) return known;
    std::optional<ParticleFile> parsed = parseParticleFile(file);
    if (!parsed) return nullptr;
    cache.add(file, std::move(*parsed));
    // Looked up again to return the address of the cached entry, since `parsed` ends with this
    // call.
    return cache.find(file);
}

Texture* textureNamedBy(const std::string& file, const ParticleFile& loaded) {
    const ParticleConfig& config = loaded.config;
    if (config.textureFileName.empty()) return nullptr;
    const std::string& asset = loaded.textureAsset;
    Texture* texture = asset.empty() ? nullptr : TextureCache::instance().addImage(asset);
    // An embedded picture keeps the log quiet, although null is still returned for it.
    if (!texture && !config.hasEmbeddedTexture)
        log("engine: particle file %s names texture %s, which is missing", file.c_str(), config.textureFileName.c_str());
    return texture;
}

}  // namespace

// --- creation ---

ParticleSystem* ParticleSystem::create(const std::string& plistFile) { return createWith<ParticleSystem>(plistFile); }

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createWith<ParticleSystem>(config);
}

bool ParticleSystem::init(const std::string& plistFile) {
    // Points into the cache and holds only until another file is added; the system keeps its own
    // copy of the config.
    const ParticleFile* const loaded = readParticleFile(plistFile);
    if (!loaded) return Node::init();  // the empty system: never active
    if (!init(loaded->config)) return false;
    setTexture(textureNamedBy(plistFile, *loaded));
    return true;
}

bool ParticleSystem::init(const ParticleConfig& config) {
    if (!Node::init()) return false;
    config_ = config;
    // A config built in code has not passed the file reader's range check, and a negative count
    // would become a huge size in the casts to size_t.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, ParticleConfig::kMaxParticles);
    // Room for the full count up front means that push_back never reallocates while the effect
    // runs.
    particles_.reserve(std::size_t(config_.maxParticles));
    loaded_ = true;
    active_ = true;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// --- running ---

void ParticleSystem::stopSystem() {
    // Ends emission only; update goes on ageing and moving the particles still alive.
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = loaded_;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        emit(dt);
        elapsed_ += dt;
        // The slack lets a sum of frame times that falls just short of the duration still count as
        // reaching it. A duration of 0 emits during one update and then stops; a negative one
        // never stops here.
        if (config_.duration >= 0 && elapsed_ >= double(config_.duration) - kEmitSlack) stopSystem();
    }
    advance(dt);
    // Kept last because removal may release this object, after which no member may be touched.
    if (autoRemove_ && isFinished()) removeFromParent();
}

void ParticleSystem::emit(double dt) {
    // Also guards the division below against a zero rate. While the system is full no time is
    // added to the counter, so the wait does not build up births.
    if (config_.emissionRate <= 0 || particles_.size() >= std::size_t(config_.maxParticles)) return;
    // A rate of 50 gives an interval of 0.02: a frame of 0.05 makes two births and carries 0.01
    // over to the next frame.
    const double interval = 1.0 / double(config_.emissionRate);
    emitCounter_ += dt;
    // At most one try per free place a frame: births that die unborn, or an
    // interval too small to lower the counter, would otherwise never end it.
    std::size_t tries = std::size_t(config_.maxParticles) - particles_.size();
    // Without the slack, a counter a rounding error below the interval would delay the birth by a
    // frame. Spending it may leave the counter slightly negative, which the next frame's time
    // makes up for.
    while (tries > 0 && particles_.size() < std::size_t(config_.maxParticles) && emitCounter_ + kEmitSlack >= interval) {
        spawnParticle();
        emitCounter_ -= interval;
        --tries;
    }
    // What the tries could not spend is dropped rather than owed for ever.
    if (tries == 0 && particles_.size() < std::size_t(config_.maxParticles))
        emitCounter_ = std::min(emitCounter_, interval);
}

void ParticleSystem::spawnParticle() {
    Particle particle;
    particle.timeToLive = spread(config_.life, config_.lifeVariance);
    // Leaving here also protects the divisions by life below from zero. The caller still spends an
    // interval and a try on it.
    if (particle.timeToLive <= 0) return;  // would die before it is ever seen
    const float life = particle.timeToLive;

    particle.position = Vec2(spread(0, config_.positionVariance.x), spread(0, config_.positionVariance.y));
    particle.color = spreadColor(config_.startColor, config_.startColorVariance);
    particle.colorPerSecond = perSecond(particle.color, spreadColor(config_.finishColor, config_.finishColorVariance),
                                        life);

    particle.size = std::max(0.0f, spread(config_.startSize, config_.startSizeVariance));
    // The marker takes the size already rolled for this particle, so its rate is exactly 0 and the
    // finish variance is ignored. Otherwise 30 shrinking to 10 over 2 seconds gives -10 per
    // second.
    const float finishSize = config_.finishSize == ParticleConfig::kSameAsStart
                                 ? particle.size
                                 : std::max(0.0f, spread(config_.finishSize, config_.finishSizeVariance));
    particle.sizePerSecond = (finishSize - particle.size) / life;

    particle.rotation = spread(config_.rotationStart, config_.rotationStartVariance);
    particle.rotationPerSecond = (spread(config_.rotationEnd, config_.rotationEndVariance) - particle.rotation) / life;

    // Comes after the lifetime and position are set: the radius rate divides by the lifetime, and
    // a radius emitter replaces the position.
    startMotion(particle);
    particles_.push_back(particle);
}

// Fills only the fields that move reads for the same emitter kind, so the two must change
// together.
void ParticleSystem::startMotion(Particle& particle) {
    const float angle = spread(config_.angle, config_.angleVariance) * kRadiansPerDegree;
    if (config_.emitter == ParticleConfig::Emitter::Gravity) {
        const float speed = spread(config_.speed, config_.speedVariance);
        particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        particle.radialAcceleration = spread(config_.radialAcceleration, config_.radialAccelerationVariance);
        particle.tangentialAcceleration = spread(config_.tangentialAcceleration, config_.tangentialAccelerationVariance);
        return;
    }
    particle.angle = angle;
    particle.angularSpeed = spread(config_.rotatePerSecond, config_.rotatePerSecondVariance) * kRadiansPerDegree;
    particle.radius = spread(config_.startRadius, config_.startRadiusVariance);
    const float endRadius = config_.endRadius == ParticleConfig::kSameAsStart
                                ? particle.radius
                                : spread(config_.endRadius, config_.endRadiusVariance);
    particle.radiusPerSecond = (endRadius - particle.radius) / particle.timeToLive;
    // Overwrites the position rolled in spawnParticle, so the position variance has no effect on
    // radius emitters.
    particle.position = Vec2(std::cos(angle), std::sin(angle)) * particle.radius;
}

Color4F ParticleSystem::spreadColor(const Color4F& value, const Color4F& variance) {
    const float r = clamp01(spread(value.r, variance.r));
    const float g = clamp01(spread(value.g, variance.g));
    const float b = clamp01(spread(value.b, variance.b));
    const float a = clamp01(spread(value.a, variance.a));
    return Color4F{r, g, b, a};
}

// Ages every particle by `dt`, dropping those whose time is up.
void ParticleSystem::advance(float dt) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive <= float(kEmitSlack)) {
            // Fills the gap with the last particle instead of shifting the rest, so order is not
            // kept. The index stays put because the particle moved here has not been aged yet.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        move(particle, dt);
        ++i;
    }
}

void ParticleSystem::move(Particle& particle, float dt) const {
    if (config_.emitter == ParticleConfig::Emitter::Gravity) {
        const float distance = particle.position.length();
        // A particle exactly at the origin has no outward direction, so it gets neither radial nor
        // tangential pull, and the division by zero is avoided.
        const Vec2 outward = distance > 0 ? particle.position / distance : Vec2();
        // Outward turned a quarter counter-clockwise: (1, 0) becomes (0, 1), so positive
        // tangential acceleration swings that way.
        const Vec2 around(-outward.y, outward.x);
        const Vec2 acceleration = outward * particle.radialAcceleration + around * particle.tangentialAcceleration +
                                  config_.gravity;
        // Velocity changes first and the position uses the new value: from rest, an acceleration
        // of 100 over 0.1 seconds gives a speed of 10 and a step of 1.
        particle.velocity += acceleration * dt;
        particle.position += particle.velocity * dt;
    } else {
        particle.angle += particle.angularSpeed * dt;
        particle.radius += particle.radiusPerSecond * dt;
        // Angle and radius hold the real state here; the position is derived from them afresh each
        // frame.
        particle.position = Vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.radius;
    }
    addScaled(particle.color, particle.colorPerSecond, dt);
    particle.size = std::max(0.0f, particle.size + particle.sizePerSecond * dt);
    particle.rotation += particle.rotationPerSecond * dt;
}

}  // namespace engine
