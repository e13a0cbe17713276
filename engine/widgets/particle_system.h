#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/texture.h"
#include "engine/widgets/particle_config.h"
#include "engine/widgets/particle_random.h"

namespace engine {

// One live particle, in the system's node space.
struct Particle {
    Vec2 position;
    Color4F color;
    float size = 0;
    float rotation = 0;  // degrees, clockwise
    float timeToLive = 0;

    Color4F colorPerSecond{0, 0, 0, 0};
    float sizePerSecond = 0;
    float rotationPerSecond = 0;

    // Gravity emitter.
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    // Radius emitter.
    float angle = 0;         // radians
    float angularSpeed = 0;  // radians per second
    float radius = 0;
    float radiusPerSecond = 0;
};

// Particles emitted around the node's origin with the frame's dt while the
// node is on stage. Bounded by the file's maximum; a finished system (its
// duration over and its last particle gone) can remove itself.
class ParticleSystem : public Node {
public:
    // Never null: a missing or malformed file logs one line and gives a
    // system that emits nothing and is not active.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    using Node::init;
    bool init(const std::string& plistFile);
    bool init(const ParticleConfig& config);

    void onEnter() override;
    void update(float dt) override;

    void stopSystem();   // no new particles; live ones play out
    void resetSystem();  // starts over: no particles, duration from the beginning
    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && particles_.empty(); }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }
    const std::vector<Particle>& getParticles() const { return particles_; }
    const ParticleConfig& getConfig() const { return config_; }

    void setTexture(Texture* texture) { texture_ = RefPtr<Texture>(texture); }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) { config_.blendAdditive = additive; }
    bool isBlendAdditive() const { return config_.blendAdditive; }
    // Restarts the random sequence; systems with equal seeds and inputs match.
    void setRandomSeed(std::uint32_t seed) { random_.seed(seed); }

private:
    void emit(double dt);
    void spawnParticle();
    void startMotion(Particle& particle);
    void advance(float dt);
    void move(Particle& particle, float dt) const;
    float spread(float value, float variance) { return value + variance * random_.minusOneToOne(); }
    Color4F spreadColor(const Color4F& value, const Color4F& variance);

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    bool loaded_ = false;  // false for the empty system of a bad file
    bool active_ = false;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
};

}  // namespace engine
