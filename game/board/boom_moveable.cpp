/*
 * Plays the burst sound and puts a particle effect on PlayState::layerAnimation, its pieces drawn
 * from a picture the caller chooses. boomAction picks the picture by the kind of cat and, for the
 * big one, raises a static flag that is not lowered here.
 */
#include "board/boom_moveable.h"

#include "engine/core/layer.h"
#include "engine/core/texture.h"
#include "engine/widgets/particle_system.h"
#include "state/flag.h"
#include "state/play_state.h"
#include "state/sound_id.h"

bool BoomMoveable::flag_crush_cat = false;

namespace {

constexpr int kBurstZOrder = 2;
constexpr float kBurstScale = 0.5f;
const char* const kBurstParticles = "csb_effect1/particle_zhangaiwu_01.plist";

}  // namespace

void BoomMoveable::boomAction(const int kind, const engine::Vec2 position) {
    burst(kind == kBigCat ? "csb_effect1/piece_moveableX.png" : "csb_effect1/piece_moveable.png", position);
    // Raised even when burst has returned early for want of a layer, so the turn's rule does not
    // depend on the effect being shown.
    if (kind == kBigCat) flag_crush_cat = true;
}

void BoomMoveable::burst(const std::string& piecePicture, const engine::Vec2 position) {
    Flag::playSound(Sound::kVirusBoom);
    if (!PlayState::layerAnimation) return;
    engine::ParticleSystem* particles = engine::ParticleSystem::create(kBurstParticles);
    particles->setTexture(engine::TextureCache::instance().addImage(piecePicture));
    particles->setPosition(position);
    particles->setScale(kBurstScale);
    // No pointer to the particles is kept, so they must leave the layer by themselves.
    particles->setAutoRemoveOnFinish(true);
    PlayState::layerAnimation->addChild(particles, kBurstZOrder);
}
