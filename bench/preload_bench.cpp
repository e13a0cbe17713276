#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <string>

#include "app/hello_world.h"
#include "bench_level.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"

namespace {

HelloWorld* preloadingLayer() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<HelloWorld*>(child)) return layer;
    }
    return nullptr;
}

// Frames of the preloading scene until the one before it loads sheet `index`
// (sheets load every fifth frame); nullptr when the schedule differs.
HelloWorld* stepToSheet(const int index) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(480, 800);
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    director.runWithScene(HelloWorld::createScene());
    HelloWorld* layer = nullptr;
    for (int frame = 0; frame < 200; ++frame) {
        director.step(1);
        layer = preloadingLayer();
        if (!layer) return nullptr;
        if (layer->loadedSheets() == index && (index == 0 ? frame >= 13 : true)) break;
    }
    if (index > 0) director.step(4);
    return layer;
}

// The preloading scene's frame that loads sheet `index` into the frame cache,
// plus the decoding of that sheet's picture as the renderer decodes it on
// first use (headless the frame reads only the picture's size).
void BM_PreloadSheetFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    bench::BenchLevel level;
    for (auto _ : state) {
        state.PauseTiming();
        HelloWorld* layer = stepToSheet(index);
        state.ResumeTiming();
        if (!layer || index >= static_cast<int>(layer->sheets().size())) {
            state.SkipWithError("no such sheet in the preloading scene");
            break;
        }
        engine::Director::instance().step(1);
        if (layer->loadedSheets() != index + 1) {
            state.SkipWithError("the frame did not load the sheet");
            break;
        }
        const std::string& sheet = layer->sheets()[static_cast<std::size_t>(index)];
        const std::string picture = engine::Files::instance().fullPath(sheet.substr(0, sheet.rfind('.')) + ".png");
        SDL_Surface* decoded = picture.empty() ? nullptr : IMG_Load(picture.c_str());
        if (!decoded) {
            state.SkipWithError("the sheet's picture did not decode");
            break;
        }
        SDL_FreeSurface(decoded);
    }
}
BENCHMARK(BM_PreloadSheetFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
