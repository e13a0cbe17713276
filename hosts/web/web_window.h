#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/frame_survey.h"
#include "engine/backend/sdl/tree_renderer.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace web {

// The page's canvas as the game's window. The page sizes the canvas (the
// phone's shape, as large as the browser window allows); its pixels follow
// that size times the screen's pixel ratio, so the picture stays sharp. WebGL
// does not keep the canvas's pixels from one present to the next, so the
// picture is drawn into a kept texture, only where it changed, and the whole
// texture is shown; a turn with nothing changed shows nothing new.
class WebWindow {
public:
    // Null, with the reason in `error`, when the page gives no WebGL canvas.
    static std::unique_ptr<WebWindow> open(const std::string& title, engine::Size frame, std::string& error);
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // False (nothing drawn) when the picture did not change; `whole` redraws all of it.
    bool present(const engine::Node* root, engine::Size designSize, bool whole = false);
    // A point in window coordinates (what mouse and touch events report) as a pixel of the device frame.
    engine::Vec2 toFramePixels(int x, int y) const;

private:
    WebWindow(SDL_Window* window, SDL_Renderer* renderer, engine::Size frame);
    SDL_Texture* keptPicture();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    engine::Size frame_;
    std::unique_ptr<engine::TreeRenderer> tree_;
    engine::FrameSurvey shown_;
    bool shownValid_ = false;
    SDL_Texture* kept_ = nullptr;
    SDL_Point keptSize_{0, 0};
    bool keptFresh_ = false;
};

}  // namespace web
