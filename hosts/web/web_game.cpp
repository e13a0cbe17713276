#include "web/web_game.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "common/asset_folders.h"
#include "common/scene_catalog.h"
#include "desktop/desktop_activity.h"
#include "desktop/first_scene.h"
#include "engine/backend/sdl/mixer_audio.h"
#include "engine/backend/web/browser_store.h"
#include "engine/core/director.h"
#include "engine/services/audio.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "play/game_scene.h"
#include "services/data_level.h"

namespace web {

namespace {

// Where the page's packed files and its store live in its memory file system.
constexpr const char* kAssets = "/assets/art";
constexpr const char* kLevels = "/assets/levels";
constexpr const char* kStoreFile = "/progress/settings.db";
// The key of this origin's localStorage that holds the store.
constexpr const char* kStoreKey = "glimmora2/settings.db";

engine::Director& director() { return engine::Director::instance(); }

// clang-format off
EM_JS(void, tellPage, (const char* what), {
    if (Module.onGameEvent) Module.onGameEvent(UTF8ToString(what));
});
// clang-format on

// The game's preloading scene, or the scene a benchmark page names.
AppDelegate::SceneFactory firstSceneFor(const desktop::DesktopOptions& options) {
    if (options.scene.empty()) return desktop::firstSceneFactory();
    const host::SceneEntry* entry = host::findScene(options.scene);
    if (!entry || !entry->isAvailable()) return nullptr;
    const host::SceneRequest request{options.chapter, options.level};
    return [entry, request] { return entry->make(request); };
}

}  // namespace

WebGame::WebGame(desktop::DesktopOptions options) : options_(std::move(options)) {}

WebGame::~WebGame() {
    if (delegate_) {
        GameScene::clearBoard();
        director().reset();
    }
    window_.reset();
    engine::Bridge::instance().setActivity(nullptr);
    engine::Audio::instance().setBackend(nullptr);
    engine::Settings::instance().close();
    SDL_Quit();
}

bool WebGame::start() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("glimmora: no canvas (%s)", SDL_GetError());
        tellPage("no-canvas");
        return false;
    }
    prepareServices();
    director().setFrameSize(options_.frame.width, options_.frame.height);
    const unsigned seed = options_.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
    std::srand(seed);
    engine::log("glimmora: seed %u", seed);
    delegate_ = std::make_unique<AppDelegate>(firstSceneFor(options_));
    delegate_->applicationDidFinishLaunching();

    std::string error;
    window_ = openCanvas(director().getViewTitle(), options_.frame, error);
    if (!window_) {
        engine::log("glimmora: no WebGL canvas (%s)", error.c_str());
        tellPage("no-canvas");
        return false;
    }
    // SDL reports the new window hidden and shown; the page itself has not changed.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    tellPage("started");
    return true;
}

// The store is restored from the browser before it opens; a scene opened by
// name (a benchmark page) books into a scratch copy, as on the desktop.
void WebGame::prepareServices() {
    engine::Files::instance().setSearchPaths({kAssets, kLevels});
    const bool storage = engine::BrowserStore::restore(kStoreFile, kStoreKey);
    if (!storage) tellPage("no-storage");
    if (!options_.scene.empty()) scratch_.open(kStoreFile);
    else if (!engine::Settings::instance().open(kStoreFile))
        engine::log("glimmora: progress cannot be kept; it lasts until the page closes");
    DataLevel::getEnMusic();
    DataLevel::getEnSound();

    engine::Audio::instance().setBackend(std::make_unique<engine::MixerAudio>());
    // A page cannot close itself: the game's exit ends the loop and the page says so.
    engine::Bridge::instance().setActivity(std::make_shared<desktop::DesktopActivity>(options_.offerVideo, [this] {
        quit_ = true;
        tellPage("exit");
    }));
}

void WebGame::turn(const double now) {
    if (!started_) {
        started_ = true;
        lastTurn_ = now;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    const int frames = director().mainLoop(now - lastTurn_);
    lastTurn_ = now;
    if (frames > 0 && window_->present(director().getRunningScene(), director().getWinSize())) ++shown_;
    retryStore(now);
    busy_ += emscripten_get_now() / 1000.0 - now;
}

unsigned long long WebGame::framesRun() const { return director().getTotalFrames(); }

// A refused copy (the browser's quota) is tried again every few seconds, as a full disk is.
void WebGame::retryStore(const double now) {
    constexpr double kStoreRetryInterval = 3.0;
    engine::Settings& store = engine::Settings::instance();
    if (!store.hasPending() || now < nextStoreRetry_) return;
    nextStoreRetry_ = now + kStoreRetryInterval;
    store.retryPending();
}

void WebGame::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: finger_.handle(event); break;
        case SDL_KEYUP: handleKey(event.key); break;
        default: break;
    }
}

// A hidden page (another tab, a phone's home screen) is the game in the background.
void WebGame::handleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_HIDDEN && !hidden_) {
        hidden_ = true;
        finger_.cancel();
        delegate_->applicationDidEnterBackground();
        tellPage("background");
    } else if (event.event == SDL_WINDOWEVENT_SHOWN && hidden_) {
        hidden_ = false;
        delegate_->applicationWillEnterForeground();
        tellPage("foreground");
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        finger_.cancel();
    } else if (event.event == SDL_WINDOWEVENT_RESIZED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_->present(director().getRunningScene(), director().getWinSize(), true);
    }
}

// Escape (and the browser's Backspace) is the phone's back key.
void WebGame::handleKey(const SDL_KeyboardEvent& event) {
    if (desktop::isBackKey(event.keysym.sym)) director().injectKeyReleased(engine::Key::Back);
}

}  // namespace web
