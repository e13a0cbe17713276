#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/app_delegate.h"
#include "app/hello_world.h"
#include "bench_level.h"
#include "desktop/desktop_window.h"
#include "engine/backend/sdl/mixer_audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/audio.h"

namespace {

constexpr int kRight = 0;
constexpr int kUp = 1;
constexpr int kLines = 9;

// The fixed player of the play benchmarks: every cell right then up, in
// order, until the level's end is decided.
bool playToTheEnd(host::LevelPlayer& player) {
    for (int round = 0; round < 20; ++round)
        for (int col = 0; col < kLines; ++col)
            for (int row = 0; row < kLines; ++row)
                for (const int direction : {kRight, kUp}) {
                    if ((direction == kRight && row == kLines - 1) || (direction == kUp && col == kLines - 1)) continue;
                    player.swipe(row, col, direction);
                    const bool settled = player.settle();
                    if (player.ended() != host::LevelPlayer::Ended::No) return true;
                    if (!settled) return false;
                }
    return false;
}

// The running scene drawn into the window after every frame's updates, as
// the desktop game draws each frame it runs.
void drawEveryFrame(desktop::DesktopWindow& window) {
    engine::Director& director = engine::Director::instance();
    director.getRunningScene()->schedule(
        [&window, &director](float) { window.present(director.getRunningScene(), director.getWinSize()); }, 0,
        "bench_present");
}

bool preload(desktop::DesktopWindow& window) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(480, 800);
    AppDelegate(nullptr).applicationDidFinishLaunching();
    director.runWithScene(HelloWorld::createScene());
    for (int frame = 0; frame < 300; ++frame) {
        director.step(1);
        window.present(director.getRunningScene(), director.getWinSize());
        if (!dynamic_cast<HelloWorld*>(director.getRunningScene()->getChildren().empty()
                                           ? nullptr
                                           : director.getRunningScene()->getChildren().front()))
            return true;
    }
    return false;
}

// Peak resident memory of this process after the desktop game's window, with
// SDL's software renderer on the dummy video driver and SDL_mixer on the
// dummy audio driver, has shown the preloading scene (sheets and sounds) and
// a whole level played by the fixed player, drawing every frame. Run it in a
// process of its own (make bench does), as the figure is the process's.
void BM_PeakMemoryDesktopLevel(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    bench::BenchLevel level;
    engine::Audio::instance().setBackend(std::make_unique<engine::MixerAudio>());
    std::string error;
    std::unique_ptr<desktop::DesktopWindow> window = desktop::DesktopWindow::open("bench", engine::Size(480, 800), error);
    for (auto _ : state) {
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            break;
        }
        if (!preload(*window)) {
            state.SkipWithError("the preloading scene did not end");
            break;
        }
        const bool opened = level.openSettled(11, bench::kBombStripedBoard);
        if (opened) drawEveryFrame(*window);
        if (!opened || !playToTheEnd(level.player())) {
            state.SkipWithError("the level did not reach its end");
            break;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    bench::BenchLevel::close();
    window.reset();
    engine::Audio::instance().setBackend(nullptr);
    SDL_Quit();
}
BENCHMARK(BM_PeakMemoryDesktopLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
