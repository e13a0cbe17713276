/*
 * Adds an opaque black layer to a scene, fades it out and then removes it; a null scene or a
 * cleared enabled flag adds nothing.
 */
#include "app/scene_fade.h"

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"

bool SceneFade::enabled = true;

void SceneFade::over(engine::Scene* scene) {
    if (!enabled || !scene) return;
    engine::LayerColor* veil = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255});
    if (!veil) return;
    veil->setName("scene_fade");
    scene->addChild(veil, kVeilZ);
    veil->runAction(engine::Sequence::create(engine::FadeOut::create(kTime), engine::RemoveSelf::create()));
}
