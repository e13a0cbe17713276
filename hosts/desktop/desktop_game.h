#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "app/app_delegate.h"
#include "common/replay_recorder.h"
#include "common/scratch_store.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_window.h"
#include "desktop/mouse_finger.h"

namespace desktop {

// The scene the options ask to open first: the one named by --scene, else
// the game's own first scene (empty while the game has none).
AppDelegate::SceneFactory firstSceneFor(const DesktopOptions& options);

// One run of the game in a window: it prepares the engine's services (assets,
// progress store, sound, the activity), launches the game, and runs the frame
// loop on a real clock until the window closes or the game exits.
class DesktopGame {
public:
    DesktopGame(DesktopOptions options, AppDelegate::SceneFactory firstScene);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Starts and loops until the end; the process's exit status.
    int run();

    // Services, launch and window; false (logged) when there is no display.
    bool start();
    // One turn of the loop: the waiting input, the frames now due, the
    // picture, then a sleep until the next frame is due.
    void turn();
    bool isOver() const { return quit_; }
    const DesktopWindow* window() const { return window_.get(); }
    const std::string& dataDir() const { return dataDir_; }
    // The seed the game's draws started from: --seed, else one from the clock.
    unsigned seed() const { return seed_; }
    // Null unless --record was given.
    const host::ReplayRecorder* recorder() const { return recorder_.get(); }

private:
    void openForLooking();
    void prepareServices();
    void seedAndRecord();
    void finishRecording();
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void present();
    void retryStore(double now);
    void saveScreenshot();
    void shutDown();

    DesktopOptions options_;
    AppDelegate::SceneFactory firstScene_;
    std::string dataDir_;
    host::ScratchStore scratch_;  // a scene opened by name books here, not into the player's store
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<DesktopWindow> window_;
    MouseFinger finger_{[this](int x, int y) { return window_->toFramePixels(x, y); }};
    std::unique_ptr<host::ReplayRecorder> recorder_;
    unsigned seed_ = 0;
    bool quit_ = false;
    bool focused_ = true;
    double lastTurn_ = 0;
    double due_ = 0;
    double nextStoreRetry_ = 0;
};

}  // namespace desktop
