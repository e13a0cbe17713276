/*
 * Times the drawing of the play scene by itself. The scene is built and stepped twice before the
 * loop, and the loop never steps the director, so game updates stay out of the figure.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "app/app_delegate.h"
#include "common/asset_folders.h"
#include "common/scene_catalog.h"
#include "engine/backend/sdl/tree_renderer.h"
#include "engine/core/director.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "play/game_scene.h"

namespace {

// One frame of the play scene of level 1-1 drawn by SDL's software renderer
// at 480 × 800, textures already uploaded, as the window draws every frame.
void BM_RenderPlayScene(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    engine::Files::instance().setSearchPaths(host::defaultAssetFolders());
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(480, 800);
    const host::SceneEntry* level = host::findScene("level");
    AppDelegate([level] { return level->make(host::SceneRequest{1, 1}); }).applicationDidFinishLaunching();
    director.step(2);
    // Without a running scene there is nothing to draw, so the benchmark ends before any SDL
    // object is created.
    if (!director.getRunningScene()) {
        state.SkipWithError("no play scene for level 1-1 among the assets");
        return;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys the tree before the renderer it was built on, which must
        // outlive it. The texture count is therefore read inside the block too.
        engine::TreeRenderer tree(renderer, surface->format->format);
        for (auto _ : state) {
            tree.draw(director.getRunningScene(), director.getWinSize());
            SDL_RenderPresent(renderer);
        }
        state.counters["textures"] = double(tree.textures().size());
    }
    // The software renderer draws into the surface's pixels, so it goes first and the surface
    // after it.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    GameScene::clearBoard();
    director.reset();
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_RenderPlayScene)->Unit(benchmark::kMillisecond);

}  // namespace
