#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "app/app_delegate.h"
#include "common/scratch_store.h"
#include "desktop/desktop_options.h"
#include "desktop/mouse_finger.h"
#include "web/web_window.h"

namespace web {

// The game in the page: the desktop's engine services and activity, the
// progress store kept in the browser, and one turn of the loop for each of
// the browser's animation frames. The game's frames are fixed 1/60 s steps on
// the page's clock, as many as are due, exactly as in the desktop window.
class WebGame {
public:
    // `options` as the desktop takes them (the page passes its own), except
    // that progress is always the browser's.
    explicit WebGame(desktop::DesktopOptions options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Services, launch and canvas; false (logged, and told to the page) when there is no WebGL.
    bool start();
    // One animation frame: the waiting input, the frames now due, the picture.
    void turn(double nowSeconds);
    bool isOver() const { return quit_; }

    // What a benchmark page reads: game frames run, pictures shown, and the
    // time the turns took, since the start.
    unsigned long long framesRun() const;
    unsigned long long picturesShown() const { return shown_; }
    double busySeconds() const { return busy_; }

private:
    void prepareServices();
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void retryStore(double now);

    desktop::DesktopOptions options_;
    host::ScratchStore scratch_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<desktop::DesktopWindow> window_;
    desktop::MouseFinger finger_{[this](int x, int y) { return window_->toFramePixels(x, y); }};
    bool quit_ = false;
    bool hidden_ = false;
    bool started_ = false;
    double lastTurn_ = 0;
    double nextStoreRetry_ = 0;
    unsigned long long shown_ = 0;
    double busy_ = 0;
};

}  // namespace web
