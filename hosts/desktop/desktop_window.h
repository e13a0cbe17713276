#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/tree_renderer.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace desktop {

// The game's window: the device frame scaled down (never up) to fit the
// screen, drawn by a graphics card's renderer when there is one, else by SDL's
// software renderer into the window's pixels. Presents at its own pace, not
// the display's refresh, and only what changed.
class DesktopWindow {
public:
    // Null, with the reason in `error`, when no window can be made (no display).
    static std::unique_ptr<DesktopWindow> open(const std::string& title, engine::Size frame, std::string& error);
    // A window and renderer made elsewhere (a browser page's canvas), drawn
    // through a kept texture whose pixels, like the pictures', are in
    // `textureFormat`.
    static std::unique_ptr<DesktopWindow> adopt(SDL_Window* window, SDL_Renderer* renderer, engine::Size frame,
                                                Uint32 textureFormat);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Shows `root`'s tree, redrawing only the part of the window whose picture
    // changed since the last time; false (nothing drawn or shown) when none did.
    // `whole` redraws everything, for a window the system asks to repaint.
    bool present(const engine::Node* root, engine::Size designSize, bool whole = false);
    // A point in window coordinates as a pixel of the device frame.
    engine::Vec2 toFramePixels(int x, int y) const;
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // In window coordinates (what mouse events report).
    SDL_Point size() const;

private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, engine::Size frame,
                  Uint32 textureFormat);
    void presentOnSurface(const engine::Node* root, engine::Size designSize, const SDL_Rect& changed);
    void presentThroughTexture(const engine::Node* root, engine::Size designSize, const SDL_Rect& changed);
    // The picture kept between frames, the size of the renderer's output;
    // null when the renderer cannot draw into a texture.
    SDL_Texture* keptPicture();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // the window's own pixels when the software renderer draws them
    Uint32 textureFormat_;  // the kept picture's pixels; unknown: the renderer's first choice
    engine::Size frame_;
    std::unique_ptr<engine::TreeRenderer> tree_;
    engine::FrameSurvey shown_;  // what the window shows now
    bool shownValid_ = false;
    SDL_Texture* kept_ = nullptr;
    SDL_Point keptSize_{0, 0};
    bool keptFresh_ = false;  // just made: nothing drawn in it yet
};

}  // namespace desktop
