/*
 * Shows a still picture with particles and, after a fixed delay, builds the level scene and gives
 * way to it: init sets up what is seen, onEnter starts the clock, startLevel ends it.
 */
#include "app/loading_scene.h"

#include "app/scene_fade.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/widgets/particle_system.h"
#include "pieces/tools.h"
#include "play/game_scene.h"
#include "services/ad_util.h"
#include "state/flag.h"

namespace {
constexpr int kParticleZ = 2;
constexpr float kParticleHeight = 0.35f;
}  // namespace

engine::Scene* LoadingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingScene* layer = create()) scene->addChild(layer);
    SceneFade::over(scene);
    return scene;
}

LoadingScene* LoadingScene::create() { return engine::createWith<LoadingScene>(); }

bool LoadingScene::init() {
    if (!engine::Layer::init()) return false;
    addChild(engine::LayerColor::create());
    Flag::flag_has_native = ADUtil::ad_on_loading();
    Tools::makeSprite(this, "loading.jpg", engine::Vec2(0.5f * Flag::WIN_W, 0.5f * Flag::WIN_H), true, true);
    // The particles are optional: if they can't be created, the picture and the delay work just
    // the same.
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("play_effect_particle_loading.plist")) {
        particles->setPosition(0.5f * Flag::WIN_W, kParticleHeight * Flag::WIN_H);
        addChild(particles, kParticleZ);
    }
    return true;
}

void LoadingScene::onEnter() {
    engine::Layer::onEnter();
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kDelay), engine::CallFunc::create([this] { startLevel(); })));
}

void LoadingScene::startLevel() {
    // Built before native_hide and the scene change, so the work of creating the level falls while
    // this picture is still up.
    engine::Scene* level = GameScene::createScene();
    ADUtil::native_hide();
    engine::Director::instance().replaceScene(level);
}
