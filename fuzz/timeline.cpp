// A timeline file loaded, played on a scene for some frames and let go.
#include "engine/widgets/timeline.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Scratch scratch("timeline");
    scratch.write("effect.csb", fuzz::textOf(data, size));
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    const engine::LoadedTimeline loaded = engine::Timeline::load("effect.csb");
    scene->addChild(loaded.node);
    loaded.action->play(0, true);
    director.step(12);
    director.reset();
    return 0;
}
