/*
 * Plays a blocker's breaking sound, then throws particles from where it stood.
 */
#include "board/blocker_burst.h"

#include "engine/core/layer.h"
#include "engine/core/texture.h"
#include "engine/widgets/particle_system.h"
#include "state/flag.h"
#include "state/play_state.h"

namespace {

constexpr int kBurstZOrder = 2;
constexpr float kBurstScale = 0.5f;
const char* const kBurstParticles = "csb_effect1/particle_zhangaiwu_01.plist";

}  // namespace

void BlockerBurst::play(const int sound, const std::string& piecePicture, const engine::Vec2 position) {
    Flag::playSound(sound);
    // The sound has already started here, so a missing layer costs only the picture.
    if (!PlayState::layerAnimation) return;
    engine::ParticleSystem* particles = engine::ParticleSystem::create(kBurstParticles);
    if (!particles) return;
    // If the picture cannot be loaded, the particles keep the texture they were created with.
    if (engine::Texture* pieces = engine::TextureCache::instance().addImage(piecePicture)) particles->setTexture(pieces);
    particles->setPosition(position);
    particles->setScale(kBurstScale);
    // No pointer to the particles is kept, so they must remove themselves when done.
    particles->setAutoRemoveOnFinish(true);
    PlayState::layerAnimation->addChild(particles, kBurstZOrder);
}
