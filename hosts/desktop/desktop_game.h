#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "app/app_delegate.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_window.h"

namespace desktop {

// One run of the game in a window: it prepares the engine's services (assets,
// progress store, sound, the activity), launches the game, and runs the frame
// loop on a real clock until the window closes or the game exits.
class DesktopGame {
public:
    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // The process's exit status.
    int run();

private:
    bool prepareServices();
    AppDelegate::SceneFactory chosenFirstScene() const;
    void loop();
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void touch(int phase, int x, int y);
    void cancelTouch();
    void present();
    void saveScreenshot();
    void shutDown();

    DesktopOptions options_;
    std::string dataDir_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<DesktopWindow> window_;
    bool quit_ = false;
    bool touching_ = false;
    bool focused_ = true;
};

}  // namespace desktop
