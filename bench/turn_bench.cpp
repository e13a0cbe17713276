#include <benchmark/benchmark.h>

#include "app/app_delegate.h"
#include "common/asset_folders.h"
#include "common/level_player.h"
#include "common/scene_catalog.h"
#include "engine/core/director.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "play/game_scene.h"

namespace {

// One frame of level 1-1 once its goal dialog is gone and the board is settled
// and touchable: the state machine, the swap driver, the labels and every
// candy's own update, with nothing to do.
void BM_SettledTouchableFrame(benchmark::State& state) {
    engine::setLogSink(engine::discardLogLine);  // nobody listens: lines are not even formatted
    engine::Files::instance().setSearchPaths(host::defaultAssetFolders());
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(480, 800);
    const host::SceneEntry* level = host::findScene("level");
    AppDelegate([level] { return level->make(host::SceneRequest{1, 1}); }).applicationDidFinishLaunching();
    director.step(2);
    host::LevelPlayer player;
    if (!director.getRunningScene() || !player.closeGoalDialog() || !player.settle()) {
        state.SkipWithError("level 1-1 did not reach a touchable board");
    } else {
        for (auto _ : state) director.step(1);
    }
    GameScene::clearBoard();
    director.reset();
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_SettledTouchableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
