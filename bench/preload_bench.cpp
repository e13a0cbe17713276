#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/hello_world.h"
#include "bench_level.h"
#include "engine/backend/sdl/tree_renderer.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"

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

// Until the renderer's decoding thread has a picture ready, at most five seconds.
bool waitForDecode(const engine::TextureStore& store) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!store.hasReadyPicture()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A window's renderer as the desktop game sets it up, drawing in software
// into a 480 × 800 picture.
struct SoftwareWindow {
    SoftwareWindow()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareWindow() {
        tree.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void freshTree() {
        tree = std::make_unique<engine::TreeRenderer>(renderer, surface->format->format);
        tree->decodeAhead();
    }
    void draw() const {
        const engine::Director& director = engine::Director::instance();
        tree->draw(director.getRunningScene(), director.getWinSize());
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<engine::TreeRenderer> tree;
};

// The render thread's work for sheet `index` as the desktop game does it: the
// preloading scene's frame that adds the sheet (which starts its decode on
// the renderer's decoding thread) drawn, plus the later frame that uploads the
// decoded picture, drawn. The two frames are summed, so the figure bounds the
// worse of them; the decode itself runs on the other thread, outside the
// timing.
void BM_PreloadSheetFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    bench::BenchLevel level;
    SoftwareWindow window;
    for (auto _ : state) {
        state.PauseTiming();
        HelloWorld* layer = stepToSheet(index);
        if (!layer || index >= static_cast<int>(layer->sheets().size())) {
            state.SkipWithError("no such sheet in the preloading scene");
            break;
        }
        window.freshTree();  // after the earlier sheets, so only this one decodes ahead
        window.draw();       // the loading picture, uploaded before the timing
        const std::size_t uploaded = window.tree->textures().size();
        state.ResumeTiming();

        engine::Director::instance().step(1);
        window.draw();  // a small sheet may be decoded and uploaded already
        if (window.tree->textures().size() > uploaded) continue;
        state.PauseTiming();
        const bool loaded = layer->loadedSheets() == index + 1;
        const bool decoded = waitForDecode(window.tree->textures());
        state.ResumeTiming();
        if (!loaded || !decoded) {
            state.SkipWithError(loaded ? "the sheet's picture did not decode" : "the frame did not load the sheet");
            break;
        }
        window.draw();
    }
    state.counters["textures"] = double(window.tree ? window.tree->textures().size() : 0);
}
BENCHMARK(BM_PreloadSheetFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
