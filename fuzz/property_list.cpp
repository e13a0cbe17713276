// A property list as the engine meets one: as a particle file, loaded and run
// for some frames and then drawn by the software renderer, and as a sprite sheet.
#include "engine/core/property_list.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/widgets/particle_config.h"
#include "engine/widgets/particle_system.h"
#include "fuzz_support.h"

namespace {

void runParticles(const engine::PlistValue& root) {
    std::string error;
    const std::optional<engine::ParticleConfig> config = engine::particleConfigFromPlist(root, error);
    if (!config) return;
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(*config);
    if (!system) return;
    system->setPosition(48, 80);
    scene->addChild(system);
    director.step(20);
    engine::renderPicture(scene, engine::Size(96, 160), 96, 160);
    director.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Scratch scratch("plist");
    const std::string text = fuzz::textOf(data, size);
    if (const std::optional<engine::PlistValue> root = engine::parsePropertyList(text)) runParticles(*root);
    scratch.write("sheet.plist", text);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist");
    engine::SpriteFrameCache::instance().removeAll();
    // The sheet's frames were made for the pool to let go; no frame runs after
    // the last input, so without this they are lost when the process ends.
    engine::AutoreleasePool::instance().drain();
    return 0;
}
