/*
 * Puts a fixed level on disk and drives the engine to the point where a benchmark can measure it.
 * The constructor writes the level text, puts its folder first on the search path and picks the
 * level through GameScene's statics. openSettled() then runs the whole chain from close() to a
 * touchable board, while open() and applyBoard() can be called alone once an instance exists.
 */
#include "bench_level.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include <unistd.h>

#include "app/app_delegate.h"
#include "app/hello_world.h"
#include "common/asset_folders.h"
#include "common/board_fixture.h"
#include "common/scene_catalog.h"
#include "engine/core/director.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "lab/level_session.h"
#include "play/game_scene.h"

namespace bench {

namespace {

const char* const kLevelText =
    "target       [(mode:M)__(num:25)__(score:5000000)__(color:4)__(brick:y)__(f0:0,f1:0,())__"
    "(c0:9999,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]\n"
    "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
    "invisible    [null]\n"
    "door         [null]\n"
    "stick        [null]\n"
    "distop       [null]\n"
    "timer        [null]\n";

std::filesystem::path scratchFolder() {
    // The process id keeps parallel runs apart, but instances within one process share the folder,
    // so keep one alive at a time.
    return std::filesystem::temp_directory_path() / ("glimmora-bench-" + std::to_string(getpid()));
}

void writeLevel(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "data1");
    // The temporary stream closes at the end of this statement, so the text is flushed before any
    // reader opens it.
    std::ofstream(folder / "data1" / "data6.txt") << kLevelText;
}

}  // namespace

BenchLevel::BenchLevel() : folder_(scratchFolder()) {
    writeLevel(folder_);
    std::vector<std::string> folders{folder_.string()};
    for (const std::string& folder : host::defaultAssetFolders()) folders.push_back(folder);
    engine::Files::instance().setSearchPaths(folders);
    engine::setLogSink(engine::discardLogLine);  // nobody listens: lines are not even formatted
    GameScene::GAME_CHARPTER = 1;
    GameScene::GAME_LEVEL = 6;
}

BenchLevel::~BenchLevel() {
    close();
    engine::setLogSink(nullptr);
    std::error_code ignored;
    // With an error_code, a file that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

void BenchLevel::startEngine() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(480, 800);
    AppDelegate(nullptr).applicationDidFinishLaunching();
    for (const std::string& sheet : HelloWorld::create()->sheets()) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
}

void BenchLevel::runPlayScene() {
    engine::Director& director = engine::Director::instance();
    director.runWithScene(GameScene::createScene());
    director.step(1);
}

bool BenchLevel::open(const unsigned seed) {
    startEngine();
    // Seeding after start-up keeps rand() calls made there from shifting the sequence the scene
    // draws from.
    std::srand(seed);
    runPlayScene();
    return GameScene::list_Cube.size() == static_cast<std::size_t>(GameScene::kLines * GameScene::kLines);
}

bool BenchLevel::applyBoard(const char* grid) {
    std::string error;
    const std::optional<host::BoardFixture> fixture = host::BoardFixture::parse(grid, error);
    return fixture && fixture->applyToBoard(error);
}

bool BenchLevel::openSettled(const unsigned seed, const char* grid) {
    // Also runs before the first opening, so close() must work with nothing open.
    close();
    player_ = host::LevelPlayer();
    // Order matters: each step needs the one before, and && stops at the first failure.
    return open(seed) && applyBoard(grid) && player_.closeGoalDialog() && player_.settle() &&
           host::LevelPlayer::isTouchable();
}

void BenchLevel::close() {
    GameScene::clearBoard();
    engine::Director::instance().reset();
}

}  // namespace bench
