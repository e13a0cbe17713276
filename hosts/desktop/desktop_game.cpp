#include "desktop/desktop_game.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "common/asset_folders.h"
#include "common/scene_catalog.h"
#include "desktop/desktop_activity.h"
#include "desktop/first_scene.h"
#include "engine/backend/sdl/mixer_audio.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/director.h"
#include "engine/services/audio.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "play/game_scene.h"
#include "services/data_level.h"

namespace desktop {

namespace {

constexpr const char* kSettingsFile = "settings.db";

engine::Director& director() { return engine::Director::instance(); }

// The steady clock does not jump when the system time is changed. Its zero point is arbitrary, so
// only differences between two readings mean anything.
double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    // Eight digits, a dash and six digits make 15 characters, which fit with their terminator. The
    // stamp is only as fine as a second, so saveScreenshot() has to tell equal ones apart.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", std::localtime(&now));
    return text;
}

}  // namespace

AppDelegate::SceneFactory firstSceneFor(const DesktopOptions& options) {
    if (options.scene.empty()) {
        AppDelegate::SceneFactory first = firstSceneFactory();
        if (!first) engine::log("glimmora: the game's first scene (the preloading scene) is not available yet");
        return first;
    }
    const host::SceneEntry* entry = host::findScene(options.scene);
    // parseOptions() already refuses such a name; an empty factory covers options that were filled
    // in some other way.
    if (!entry || !entry->isAvailable()) return nullptr;
    const host::SceneRequest request{options.chapter, options.level};
    // The request is copied, so the factory does not depend on the options staying alive. The
    // entry is held by pointer and must outlive the factory.
    return [entry, request] { return entry->make(request); };
}

DesktopGame::DesktopGame(DesktopOptions options, AppDelegate::SceneFactory firstScene)
    : options_(std::move(options)), firstScene_(std::move(firstScene)) {}

// This also runs after a start() that failed partway, so shutDown() has to cope with a delegate,
// window or recorder that was never made.
DesktopGame::~DesktopGame() { shutDown(); }

int DesktopGame::run() {
    if (!start()) return 1;
    while (!quit_) turn();
    return 0;
}

bool DesktopGame::start() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("glimmora: no display found (%s)", SDL_GetError());
        return false;
    }
    // The order matters: services, frame size and seed are in place before
    // applicationDidFinishLaunching() runs. A random draw made ahead of the seeding would not come
    // out the same in a replay.
    prepareServices();
    director().setFrameSize(options_.frame.width, options_.frame.height);
    seedAndRecord();
    delegate_ = std::make_unique<AppDelegate>(firstScene_);
    delegate_->applicationDidFinishLaunching();

    std::string error;
    // The window is opened after the launch, so it gets the title the director holds by then.
    window_ = DesktopWindow::open(director().getViewTitle(), options_.frame, error);
    if (!window_) {
        engine::log("glimmora: no display found (%s)", error.c_str());
        return false;
    }
    // Both clocks start here, so the time spent on loading does not count as elapsed time in the
    // first turn.
    lastTurn_ = due_ = secondsNow();
    return true;
}

// --scene is for looking at a screen: the player's progress is read, and what
// the scene books goes to a scratch copy. The data folder is made as the store
// would make it, for the replays and shots that go there.
void DesktopGame::openForLooking() {
    std::error_code failed;
    std::filesystem::create_directories(dataDir_, failed);
    scratch_.open(dataDir_ + "/" + kSettingsFile);
}

void DesktopGame::prepareServices() {
    engine::Files::instance().setSearchPaths(host::assetFolders(options_.assets));
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    if (dataDir_.empty()) engine::log("glimmora: no home folder, so progress lasts until the window closes");
    else if (!options_.scene.empty()) openForLooking();
    else if (!engine::Settings::instance().open(dataDir_ + "/" + kSettingsFile))
        engine::log("glimmora: progress cannot be kept in %s; it lasts until the window closes", dataDir_.c_str());
    // The stored switches hold from the first sound on, whichever screen opens first.
    DataLevel::getEnMusic();
    DataLevel::getEnSound();

    engine::Audio::instance().setBackend(std::make_unique<engine::MixerAudio>());
    engine::Bridge::instance().setActivity(
        std::make_shared<DesktopActivity>(options_.offerVideo, [this] { quit_ = true; }));
}

// The game's draws follow from the seed and the frames' input, so the seed
// and the progress the game starts from are all a replay needs besides it.
void DesktopGame::seedAndRecord() {
    seed_ = options_.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
    std::srand(seed_);
    engine::log("glimmora: seed %u", seed_);
    if (options_.recordFile.empty()) return;
    host::Replay beginning;
    beginning.seed = seed_;
    beginning.frame = options_.frame;
    if (!options_.scene.empty())
        beginning.start = {host::ReplayStart::Where::Scene, options_.scene, options_.chapter, options_.level};
    beginning.store = host::storedProgress();
    recorder_ = std::make_unique<host::ReplayRecorder>(std::move(beginning), options_.recordFile);
    recorder_->attach();
}

void DesktopGame::finishRecording() {
    // The recorder is dropped after finishing, which makes a second call do nothing.
    if (!recorder_) return;
    if (recorder_->finish()) engine::log("glimmora: replay written to %s", recorder_->path().c_str());
    recorder_.reset();
}

// Frames run on the real clock at the game's interval; the loop sleeps
// between them instead of waiting for the display.
void DesktopGame::turn() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    const double now = secondsNow();
    const int frames = director().mainLoop(now - lastTurn_);
    lastTurn_ = now;
    if (frames > 0) present();
    retryStore(now);

    const double interval = director().getAnimationInterval();
    due_ = std::max(due_ + interval, now - interval);
    const double wait = due_ - secondsNow();
    // Input wakes the loop at once and is taken in; an unchanged picture costs
    // nothing meanwhile. In the background there is nothing to draw.
    const int waitMs = director().isAnimating() ? int(wait * 1000) : 100;
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) handle(event);
}

// Values the disk refused are tried again every few seconds, never in every frame.
void DesktopGame::retryStore(const double now) {
    constexpr double kStoreRetryInterval = 3.0;
    engine::Settings& store = engine::Settings::instance();
    if (!store.hasPending() || now < nextStoreRetry_) return;
    nextStoreRetry_ = now + kStoreRetryInterval;
    store.retryPending();
}

void DesktopGame::present() { window_->present(director().getRunningScene(), director().getWinSize()); }

void DesktopGame::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: finger_.handle(event); break;
        case SDL_KEYUP: handleKey(event.key); break;
        default: break;
    }
}

void DesktopGame::handleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
        focused_ = false;
        finger_.cancel();
        delegate_->applicationDidEnterBackground();
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
        focused_ = true;
        delegate_->applicationWillEnterForeground();
    } else if (event.event == SDL_WINDOWEVENT_EXPOSED) {
        window_->present(director().getRunningScene(), director().getWinSize(), true);
    }
}

void DesktopGame::handleKey(const SDL_KeyboardEvent& event) {
    if (isBackKey(event.keysym.sym)) director().injectKeyReleased(engine::Key::Back);
    else if (event.keysym.sym == SDLK_F12) saveScreenshot();
}

void DesktopGame::saveScreenshot() {
    const std::string folder = (dataDir_.empty() ? std::string(".") : dataDir_) + "/screenshots";
    std::error_code error;
    // The error_code overloads report a failure through `error` instead of throwing, so a folder
    // that cannot be made does not end the game.
    std::filesystem::create_directories(folder, error);
    std::string path = folder + "/glimmora-" + timeStamp() + ".png";
    // A second picture within the same second gets "-2" before the extension, the next one "-3",
    // so an existing file is not overwritten.
    for (int again = 2; std::filesystem::exists(path, error); ++again)
        path = folder + "/glimmora-" + timeStamp() + "-" + std::to_string(again) + ".png";
    const auto picture = engine::renderRunningScene();
    if (picture && engine::savePng(*picture, path)) engine::log("glimmora: screenshot saved to %s", path.c_str());
}

// Progress is on disk (every write goes through, and the close writes what the
// disk refused before); this leaves the scenes, the sound and SDL in order.
void DesktopGame::shutDown() {
    finishRecording();
    if (delegate_) {
        engine::log("glimmora: %llu frames in %.1f s of game time",
                    static_cast<unsigned long long>(director().getTotalFrames()), director().getTotalTime());
        GameScene::clearBoard();
        director().reset();
    }
    window_.reset();
    engine::Bridge::instance().setActivity(nullptr);
    engine::Audio::instance().setBackend(nullptr);
    engine::Settings::instance().close();
    SDL_Quit();
}

}  // namespace desktop
