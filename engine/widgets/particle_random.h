#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The particle systems' own random source. The generator's sequence is fixed
// by the language, and the conversion to floats is ours, so a seed gives the
// same particles on every machine and every headless run.
class ParticleRandom {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x9E3779B9u;

    explicit ParticleRandom(std::uint32_t seed = kDefaultSeed) : generator_(seed) {}
    void seed(std::uint32_t seed) { generator_.seed(seed); }

    // Evenly spread in [-1, 1).
    float minusOneToOne() { return float(generator_() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    std::mt19937 generator_;
};

}  // namespace engine
